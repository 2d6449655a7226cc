// The game at the display scales of today's laptops: run once for each of
// 125, 150 and 200 % on a screen of 2560 x 1600, in a prefix whose
// LogPixels says so (scales.sh); GLOMB_TEST_DPI names the scale of the run.
#include "../store/helpers.h"
#include "reader_client.h"
#include "window_fixture.h"
#include "window_session.h"

#include "engine/board.h"
#include "engine/game.h"
#include "engine/move.h"
#include "res/resource.h"
#include "ui/about.h"
#include "ui/mainwnd.h"
#include "ui/paint.h"
#include "ui/spritesheet.h"
#include "ui/wintools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

int RunDpi()
{
    const char *dpi = std::getenv("GLOMB_TEST_DPI");
    return dpi ? std::atoi(dpi) : 96;
}

int AtScale(int n)
{
    return MulDiv(n, RunDpi(), 96);
}

using ScaleTest = WindowSessionTest;

const char *const Rows[10] = {
    "BGRBGRBGRBGRBGR", "GRBGRBGRBGRBGRB", "RBGRBGRBGRBGRBG", "...............", "BBBBBBBBBBBBBBB",
    "GGGGGGGGGGGGGGG", "RRRRRRRRRRRRRRR", "...............", "R.............G", "BB...........RG"};

TEST_F(ScaleTest, TheBoardAndTheStatusLineGrowWithTheScale)
{
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSX), RunDpi())
        << "the prefix's LogPixels did not apply";
    ASSERT_EQ(GetDeviceCaps(screen, HORZRES), 2560);
    ReleaseDC(nullptr, screen);

    EXPECT_EQ(CellSize, AtScale(40));
    RECT client;
    GetClientRect(MainWindow, &client);
    EXPECT_GE(BoardLeft, 0);
    EXPECT_GE(BoardTop, 0);
    EXPECT_LE(BoardLeft + 15 * CellSize, client.right) << "the board is cut off at the right";
    EXPECT_LE(BoardTop + 10 * CellSize + AtScale(16), client.bottom)
        << "the board and the status strip do not fit the client area";
    TEXTMETRICA status;
    GetTextMetricsA(BackBuffer, &status);
    EXPECT_NEAR(status.tmHeight, AtScale(16), 1) << "the status line's text keeps its size";
}

// Where a reader is told each cell is, the painted picture shows the
// ball the reader is told of.
TEST_F(ScaleTest, ThePaintedBoardIsTheBoardAReaderIsTold)
{
    LoadBoard(Rows);
    RECT client;
    GetClientRect(MainWindow, &client);
    HDC window = GetDC(MainWindow), shot = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateCompatibleBitmap(window, client.right, client.bottom);
    HGDIOBJ old = SelectObject(shot, bitmap);
    PaintBoard(shot);
    IAccessible *board = ClientObject(MainWindow);
    ASSERT_TRUE(board);
    const std::string names[4] = {"Empty cell", "Blue", "Green", "Red"};
    int wrong = 0;
    for (int child = 1; child <= BOARD_CELLS; ++child) {
        LONG x, y, w, h;
        ASSERT_EQ(board->accLocation(&x, &y, &w, &h, Child(child)), S_OK);
        EXPECT_EQ(w, AtScale(40));
        EXPECT_EQ(h, AtScale(40));
        BSTR name = nullptr;
        board->get_accName(Child(child), &name);
        std::string told = Utf8(name);
        int value = 0;
        while (value < 3 && told.rfind(names[value] + ",", 0) != 0)
            ++value;
        POINT centre = {x + w / 2, y + h / 2};
        ScreenToClient(MainWindow, &centre);
        wrong += GetPixel(shot, centre.x, centre.y) !=
                 GetPixel(SpriteSheet, value * CellSize + w / 2, h / 2);
    }
    EXPECT_EQ(wrong, 0) << "cells whose picture is not what a reader is told";
    board->Release();
    SelectObject(shot, old);
    DeleteObject(bitmap);
    DeleteDC(shot);
    ReleaseDC(MainWindow, window);
}

TEST_F(ScaleTest, AClickAtTheCentreOfAScaledCellPlaysThatCell)
{
    const char *const empty = "...............";
    const char *const rows[10] = {empty,
                                  empty,
                                  empty,
                                  empty,
                                  empty,
                                  empty,
                                  empty,
                                  "..............R",
                                  "..............R",
                                  "BB...........GR"};
    LoadBoard(rows);
    int cell = AtScale(40);
    Send(WM_LBUTTONDOWN, MK_LBUTTON,
         MAKELPARAM(BoardLeft + 14 * cell + cell / 2, BoardTop + 8 * cell + cell / 2));
    EXPECT_EQ(Score, 1) << "the three reds in the last column were not played";
    EXPECT_EQ(Board[CellIndex(2, 9)], 2) << "the green did not close up to the left";
}

// What the game draws of the balls comes from the model at the cell's own
// size: a small picture enlarged would repeat its pixels, a row of them
// at a time.
TEST_F(ScaleTest, TheBallsAreDrawnAtTheCellsSizeNotEnlarged)
{
    HBITMAP sheet = static_cast<HBITMAP>(GetCurrentObject(SpriteSheet, OBJ_BITMAP));
    BITMAP size;
    ASSERT_TRUE(GetObjectA(sheet, sizeof size, &size));
    EXPECT_EQ(size.bmWidth, 4 * CellSize);
    EXPECT_EQ(size.bmHeight, 2 * CellSize);
    int repeated = 0, pixels = 0;
    double centre = CellSize / 2.0, radius = BallRadius(CellSize) - 2;
    for (int y = 0; y < CellSize; ++y)
        for (int x = 0; x < CellSize - 1; ++x) {
            double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            if (dx * dx + dy * dy > radius * radius)
                continue;
            ++pixels;
            repeated += GetPixel(SpriteSheet, CellSize + x, y) ==
                        GetPixel(SpriteSheet, CellSize + x + 1, y);
        }
    EXPECT_LT(repeated * 5, pixels)
        << repeated << " of " << pixels << " pixels of the blue ball repeat their left neighbour";
}

// The box grows with the scale even where its template's font does not:
// the balls, each as large as a cell, and the texts at their scaled sizes
// all fit inside it.
TEST_F(ScaleTest, TheAboutBoxGrowsWithItsBallsAndTexts)
{
    RECT client = {}, link = {};
    int ballWidth = 0;
    OnNextDialog({[&](HWND box) {
        UpdateWindow(box);
        GetClientRect(box, &client);
        link = LinkRect;
        AboutLayout at = LayOutAbout(client.right, client.bottom, CellSize, 0, RunDpi());
        HDC dc = GetDC(box);
        for (int x = 0; x < at.ball[1].x; ++x)
            ballWidth += GetPixel(dc, x, at.ball[0].y + CellSize / 2) != RGB(0, 0, 0);
        ReleaseDC(box, dc);
        PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    }});
    Send(WM_COMMAND, IDM_ABOUT);
    EXPECT_NEAR(ballWidth, 2 * BallRadius(CellSize), 2)
        << "the blue ball is not drawn a cell large";
    EXPECT_GE(link.bottom - link.top, AtScale(16) - 1) << "the link keeps its size";
    EXPECT_LE(link.right, client.right) << "the link runs out of the box";
    EXPECT_LE(link.bottom, client.bottom);
    EXPECT_GE(client.bottom, 2 * CellSize + AtScale(20)) << "the balls do not fit";
}

TEST_F(ScaleTest, HighScoreRowsGrowAndStayClearOfTheButtons)
{
    SetTable({{"Anna", 500}, {"Bruno", 400}, {"Carla", 300}, {"Dario", 200}, {"Elsa", 100}});
    RECT rows[5] = {}, ok = {};
    OnNextDialog({[&](HWND dialog) {
        IAccessible *table = ClientObject(dialog);
        for (int k = 0; k < 5; ++k) {
            LONG x, y, w, h;
            table->accLocation(&x, &y, &w, &h, Child(k + 1));
            rows[k] = {x, y, x + w, y + h};
        }
        table->Release();
        GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }});
    Send(WM_COMMAND, IDM_HIGHSCORES);
    for (const RECT &row : rows)
        EXPECT_EQ(row.bottom - row.top, AtScale(18));
    EXPECT_LE(rows[4].bottom, ok.top) << "the last row runs into the OK button";
}

// Dragged to a monitor of another scale: everything is built again for
// it in the rectangle that Windows suggests, and the game goes on.
TEST_F(ScaleTest, AChangeOfScaleRebuildsTheWindowAndKeepsTheGame)
{
    LoadBoard(Rows);
    Score = 42;
    RECT before, suggested, after;
    GetWindowRect(MainWindow, &before);
    for (int dpi : {96, RunDpi()}) {
        suggested = {100, 50, 100 + MulDiv(before.right - before.left, dpi, RunDpi()),
                     50 + MulDiv(before.bottom - before.top, dpi, RunDpi())};
        Send(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        GetWindowRect(MainWindow, &after);
        EXPECT_EQ(CellSize, MulDiv(40, dpi, 96));
        EXPECT_TRUE(EqualRect(&after, &suggested)) << "at " << dpi;
        BITMAP sheet;
        GetObjectA(GetCurrentObject(SpriteSheet, OBJ_BITMAP), sizeof sheet, &sheet);
        EXPECT_EQ(sheet.bmWidth, 4 * CellSize) << "at " << dpi;
    }
    EXPECT_EQ(Score, 42);
    EXPECT_EQ(Board[CellIndex(0, 9)], 1) << "the game did not go on as it was";
}

} // namespace
