// What screen_reader and the linger hook inside the game share: two
// named events, set when the game starts lingering and when the reader
// has made its calls.
#pragma once

#define LINGERING_NAME "GlombLingering"
#define LINGER_DONE_NAME "GlombLingerDone"
