#include "surfaces.h"

#include "mainwnd.h"
#include "res/resource.h"
#include "spritesheet.h"
#include "wintools.h"

HDC BackBuffer;
HDC SpriteSheet;

// What was made for the surfaces, and what the fresh device contexts held
// before, so that the originals can go back in and ours can be deleted: a
// device context deletes none of the objects selected into it.
static HBITMAP BackBitmap, SpriteBitmap;
static HBRUSH FaceBrush;
static HPEN FacePen;
static HFONT StatusFont;
static HGDIOBJ OriginalBitmap, OriginalBrush, OriginalPen, OriginalFont, OriginalSprite;

static void CreateBackBuffer(HDC screen, int width, int height)
{
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    BackBuffer = CreateCompatibleDC(screen);
    // Compatible with the screen, not with the new memory DC, which
    // would give a one-bit bitmap.
    BackBitmap = CreateCompatibleBitmap(screen, width, height);
    FaceBrush = CreateSolidBrush(face);
    FacePen = CreatePen(PS_SOLID, 1, face);
    StatusFont = CreateFontA(Scaled(16, Dpi), 0, 0, 0, 600, FALSE, FALSE, FALSE, 0,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    OriginalBitmap = SelectObject(BackBuffer, BackBitmap);
    OriginalBrush = SelectObject(BackBuffer, FaceBrush);
    OriginalPen = SelectObject(BackBuffer, FacePen);
    OriginalFont = SelectObject(BackBuffer, StatusFont);
    SetBkColor(BackBuffer, face);
}

// At 100 % the pictures come from the resources. At any other scale they
// are drawn at the cell's own size, not stretched, which would blur them
// as Windows' own enlarging does: shaded balls where 100 % has them, flat
// discs where it has those.
static HBITMAP CreateSprites(HDC screen)
{
    if (Dpi == 96)
        return LoadBitmapA(Instance, MAKEINTRESOURCEA(CellSize == 40 ? IDB_BALLS40 : IDB_BALLS32));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = SHEET_COLUMNS * CellSize;
    info.bmiHeader.biHeight = -SHEET_ROWS * CellSize; // top down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void *pixels = nullptr;
    HBITMAP sheet = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (pixels) {
        bool shaded = MulDiv(CellSize, 96, Dpi) > 32; // the cell at 100 %
        (shaded ? DrawShadedSheet : DrawFlatSheet)(static_cast<std::uint32_t *>(pixels), CellSize);
    }
    return sheet;
}

static void CreateSpriteSheet(HDC screen)
{
    SpriteSheet = CreateCompatibleDC(screen);
    SpriteBitmap = CreateSprites(screen);
    OriginalSprite = SelectObject(SpriteSheet, SpriteBitmap);
}

void CreateSurfaces(HDC screen, int clientWidth, int clientHeight)
{
    CreateBackBuffer(screen, clientWidth, clientHeight);
    CreateSpriteSheet(screen);
}

void ReleaseSurfaces()
{
    if (BackBuffer) {
        SelectObject(BackBuffer, OriginalBitmap);
        SelectObject(BackBuffer, OriginalBrush);
        SelectObject(BackBuffer, OriginalPen);
        SelectObject(BackBuffer, OriginalFont);
        DeleteDC(BackBuffer);
        DeleteObject(BackBitmap);
        DeleteObject(FaceBrush);
        DeleteObject(FacePen);
        DeleteObject(StatusFont);
        BackBuffer = nullptr;
    }
    if (SpriteSheet) {
        SelectObject(SpriteSheet, OriginalSprite);
        DeleteDC(SpriteSheet);
        DeleteObject(SpriteBitmap);
        SpriteSheet = nullptr;
    }
}
