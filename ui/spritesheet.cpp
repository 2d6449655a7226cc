#include "spritesheet.h"

#include <cmath>

const BallPaint BallPaints[3] = {
    {{40, 80, 237}, 1.5}, // blue
    {{60, 245, 40}, 2.0}, // green
    {{207, 15, 12}, 0.5}, // red
};

// Pulled most of the way toward a light grey, so that the group under
// the pointer looks paler and washed out. Each ball has a grey of its own
// lightness: a grey shared by all would bring the three together, and
// for many players lightness is what tells them apart.
BallPaint Highlighted(BallPaint ball)
{
    const double keep = 0.3, pale = 0.6;
    const Rgb &c = ball.colour;
    double grey = (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) * (1 - pale) + 255 * pale;
    Rgb washed = {grey + (c.r - grey) * keep, grey + (c.g - grey) * keep,
                  grey + (c.b - grey) * keep};
    return {washed, ball.lift};
}

double Clamp(double v, double lo, double hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

Rgb ToneColour(BallPaint ball, double tone)
{
    const Rgb &hue = ball.colour;
    if (tone <= FULL_TONE) {
        double u = tone / FULL_TONE;
        double k = u * (ball.lift + (1 - ball.lift) * u);
        return {hue.r * k, hue.g * k, hue.b * k};
    }
    double u = (tone - FULL_TONE) / (2 - FULL_TONE);
    u = u * u * (3 - 2 * u); // a soft shoulder into the white
    return {hue.r + (255 - hue.r) * u, hue.g + (255 - hue.g) * u, hue.b + (255 - hue.b) * u};
}

double Power(double x, int n)
{
    double result = 1;
    while (n > 0) {
        if (n & 1)
            result *= x;
        x *= x;
        n >>= 1;
    }
    return result;
}

double Dot(const double *a, const double *b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Normalise(double *v)
{
    double length = std::sqrt(Dot(v, v));
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

// The light comes from the upper left and in front; a faint second light
// from the lower right gives the rim a reflection, as on a glossy ball
// standing on a table.
struct Lighting {
    double light[3], bounce[3], half[3];
};

static Lighting MakeLighting()
{
    Lighting l = {{-0.5, -0.62, 0.6}, {0.55, 0.75, 0.25}, {-0.5, -0.62, 0.6}};
    Normalise(l.light);
    Normalise(l.bounce);
    l.half[2] += std::sqrt(Dot(l.half, l.half)); // halfway between light and eye
    Normalise(l.half);
    return l;
}

// The tone of one point of a ball of radius 1 seen from the front, with x
// to the right and y down; 0 outside the ball.
static double BallTone(const Lighting &l, double x, double y)
{
    double r2 = x * x + y * y;
    if (r2 >= 1)
        return 0;
    double n[3] = {x, y, std::sqrt(1 - r2)};
    double diffuse = Clamp(Dot(n, l.light), 0, 1);
    double rim = Clamp(Dot(n, l.bounce), 0, 1);
    double gloss = Clamp(Dot(n, l.half), 0, 1);
    double tone = 0.16 + 1.12 * diffuse + 0.32 * rim * rim * rim;
    tone = Clamp(tone, 0, FULL_TONE);
    tone += 0.9 * Power(gloss, 64) + 0.22 * Power(gloss, 8);
    return Clamp(tone, 0, 2);
}

// Averaging tones rather than colours is near enough: at the edge every
// tone lies on the dark part of the ramp, where colour grows almost in
// step with tone.
double PixelTone(int px, int py, double centre, double radius, int samples)
{
    Lighting lighting = MakeLighting();
    double sum = 0;
    for (int sy = 0; sy < samples; sy++)
        for (int sx = 0; sx < samples; sx++) {
            double x = px + (sx + 0.5) / samples - centre;
            double y = py + (sy + 0.5) / samples - centre;
            sum += BallTone(lighting, x / radius, y / radius);
        }
    return sum / (samples * samples);
}

double BallRadius(int cell)
{
    return cell * (18.6 / 40);
}

static std::uint32_t Channel(double v)
{
    return static_cast<std::uint32_t>(Clamp(v, 0, 255) + 0.5);
}

// Every ball has the same shape, so each pixel's tone is worked out once.
// The 40-pixel art takes 6 x 6 samples a pixel; larger cells need fewer
// for edges as smooth, and start-up stays quick.
void DrawShadedSheet(std::uint32_t *pixels, int cell)
{
    BallPaint paints[6]; // blue, green, red, then the same highlighted
    for (int k = 0; k < 6; k++)
        paints[k] = k < 3 ? BallPaints[k] : Highlighted(BallPaints[k - 3]);
    int width = cell * SHEET_COLUMNS, samples = (240 + cell - 1) / cell;
    double centre = cell / 2.0, radius = BallRadius(cell);
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++) {
            double tone = PixelTone(x, y, centre, radius, samples < 2 ? 2 : samples);
            for (int k = 0; k < 6; k++) {
                Rgb c = ToneColour(paints[k], tone);
                std::uint32_t *row = pixels + ((k / 3) * cell + y) * width;
                row[x] = 0; // the empty cell
                row[(k % 3 + 1) * cell + x] = Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
            }
        }
}

// Discs of one pure colour, a scaled pixel in from the cell's edge; the
// highlighted ones crossed out by both diagonals, a scaled pixel wide.
void DrawFlatSheet(std::uint32_t *pixels, int cell)
{
    static const std::uint32_t colours[SHEET_COLUMNS] = {0, 0x0000FF, 0x00FF00, 0xFF0000};
    int width = cell * SHEET_COLUMNS, line = (cell + 16) / 32;
    double c = cell / 2.0, r = c - cell / 32.0;
    for (int y = 0; y < cell; y++)
        for (int x = 0; x < cell; x++) {
            double dx = x + 0.5 - c, dy = y + 0.5 - c;
            int d1 = x - y, d2 = x + y - (cell - 1);
            bool inDisc = dx * dx + dy * dy <= r * r;
            bool onCross = 2 * d1 * d1 < line * line || 2 * d2 * d2 < line * line;
            for (int row = 0; row < SHEET_ROWS; row++)
                for (int column = 0; column < SHEET_COLUMNS; column++)
                    pixels[(row * cell + y) * width + column * cell + x] =
                        inDisc && !(row && onCross) ? colours[column] : 0;
        }
}
