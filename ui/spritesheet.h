// The cell pictures drawn at any size: a sheet of 4 columns (empty, blue,
// green, red) by 2 rows (normal, highlighted) of squares of one cell's
// side. No window-system header: the game draws into a bitmap, the
// artwork generator and the colour tests into plain memory.
#pragma once

#include <cstdint>

constexpr int SHEET_COLUMNS = 4;
constexpr int SHEET_ROWS = 2;

// A sheet for cells of side cell, rows top down, each pixel 0x00RRGGBB.
// Shaded balls, as the 40-pixel art has them, and flat discs with the
// highlighted ones crossed out, as the 32-pixel art has them.
void DrawShadedSheet(std::uint32_t *pixels, int cell);
void DrawFlatSheet(std::uint32_t *pixels, int cell);

// The ball's radius in a cell of the shaded sheet.
double BallRadius(int cell);

// The model behind the shaded balls, which the generator also draws the
// 40-pixel art from.
//
// A ball of one hue is drawn by one number per pixel, its tone, from 0
// (black) through FULL_TONE (the pure hue, fully lit) to 2 (white, the
// centre of the gleam).
constexpr double FULL_TONE = 1.3;

struct Rgb {
    double r, g, b;
};

// The balls differ in lightness as well as in hue, so that a player who
// confuses red with green, or blue with green, still tells all three
// apart: green the lightest, blue between, red the deepest. Lift sets how
// light the side away from the light stays: 2 keeps it bright, 1 darkens
// it in step with the light, less than 1 sinks it into a deep shadow.
struct BallPaint {
    Rgb colour;
    double lift;
};
extern const BallPaint BallPaints[3]; // blue, green, red

// The paint of a highlighted ball: paler and greyer.
BallPaint Highlighted(BallPaint ball);

// Tone in [0, 2] to colour: dark to the full hue, then on to white.
Rgb ToneColour(BallPaint ball, double tone);

// The mean tone over pixel (px, py) from samples x samples points, of a
// ball of the given radius about (centre, centre).
double PixelTone(int px, int py, double centre, double radius, int samples);

// The arithmetic the shading shares with the generator's icons.
double Clamp(double v, double lo, double hi);
double Power(double x, int n); // for a whole n, by squaring
double Dot(const double *a, const double *b);
void Normalise(double *v);
