#include "window_fixture.h"

#include "engine/game.h"
#include "res/resource.h"
#include "ui/keycursor.h"
#include "ui/mainwnd.h"
#include "ui/readout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

std::string Name(int col, int row)
{
    char text[80];
    FormatCellName(CellIndex(col, row), text);
    return text;
}

std::string Value(int col, int row)
{
    char text[80];
    return FormatCellValue(CellIndex(col, row), text) ? text : "(none)";
}

// A reader asks about any cell while the player looks at the highlight.
TEST(Readout, CellsTellTheirGroupAndLeaveTheHighlightShown)
{
    const char *const position[10] = {"...............", "...............", "...............",
                                      "...............", "...............", "...............",
                                      "...............", "...............", "RR.............",
                                      "GBBB..........."};
    EnsureMainWindow();
    LoadBoard(position);
    UpdatePreview(PackCell(1, 8));
    std::uint8_t shown[BOARD_CELLS];
    std::memcpy(shown, HighlightMap, sizeof shown);

    EXPECT_EQ(Name(2, 9), "Blue, column 3, row 1");
    EXPECT_EQ(Value(2, 9), "group of 3, 1 point");
    EXPECT_EQ(Value(0, 8), "group of 2, 0 points");
    EXPECT_EQ(Value(0, 9), "alone");
    EXPECT_EQ(Name(14, 0), "Empty cell, column 15, row 10");
    EXPECT_EQ(Value(14, 0), "(none)");
    EXPECT_EQ(std::memcmp(shown, HighlightMap, sizeof shown), 0) << "reading moved the highlight";
    for (int i = 0; i < BOARD_CELLS; ++i)
        ASSERT_GE(Board[i], 0) << "reading left cell " << i << " marked";
}

std::vector<LONG> FocusHeard; // the board's children, in order

void CALLBACK NoteFocus(HWINEVENTHOOK, DWORD, HWND hwnd, LONG objectId, LONG childId, DWORD, DWORD)
{
    if (hwnd == MainWindow && objectId == OBJID_CLIENT)
        FocusHeard.push_back(childId);
}

void DispatchWaiting()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// What a reader hears of the board's focus while the window handles the
// message; the system's own events from before are left out.
std::vector<LONG> FocusHeardAt(UINT message, WPARAM wParam, LPARAM lParam = 0)
{
    DispatchWaiting();
    FocusHeard.clear();
    Send(message, wParam, lParam);
    DispatchWaiting();
    return FocusHeard;
}

std::vector<LONG> Frame()
{
    return {CellChild(IndexOfCell(KeyCursorCell))};
}

// A game in the background still gets the pointer's moves, and a reader
// that does not check which window is in front would jump to it.
TEST(Readout, FocusEventsComeOnlyWhileTheBoardHasTheFocus)
{
    EnsureMainWindow();
    HWND other = CreateWindowA("STATIC", "another program", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
    HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, NoteFocus,
                        GetCurrentProcessId(), GetCurrentThreadId(), WINEVENT_OUTOFCONTEXT);
    ASSERT_TRUE(hook);
    SetFocus(MainWindow);
    KeyCursorShown = 0;
    EXPECT_EQ(FocusHeardAt(WM_KEYDOWN, VK_RIGHT), Frame()) << "the frame came out unheard";
    EXPECT_EQ(FocusHeardAt(WM_COMMAND, IDM_NEW), Frame()) << "after New the frame was not heard";
    EXPECT_EQ(FocusHeardAt(WM_MOUSEMOVE, 0, CellCentre(5, 5)), std::vector<LONG>{CHILDID_SELF})
        << "the pointer took the board unheard";

    FocusHeardAt(WM_KEYDOWN, VK_RIGHT);
    SetFocus(other);
    EXPECT_EQ(FocusHeardAt(WM_COMMAND, IDM_NEW), std::vector<LONG>{})
        << "New drew a reader to the game in the background";
    EXPECT_EQ(FocusHeardAt(WM_MOUSEMOVE, 0, CellCentre(6, 6)), std::vector<LONG>{})
        << "the pointer drew a reader to the game in the background";
    EXPECT_EQ(KeyCursorShown, 0) << "the pointer did not take the board";

    UnhookWinEvent(hook);
    SetFocus(MainWindow);
    DestroyWindow(other);
}

} // namespace
