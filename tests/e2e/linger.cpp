// Loaded into the game's process by screen_reader's message hook. The
// game ends a moment after its window, and a call into a process that
// has gone fails whatever the game did. So at the game's last message
// this keeps it running and taking calls from other processes until the
// reader has called (20 seconds at most): the reader then meets the cut-off
// that the game made at the end of its window, or the board itself.
#include <windows.h>

#include "linger.h"

static void AnswerUntilDone(HANDLE done)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 20000 &&
           MsgWaitForMultipleObjects(1, &done, FALSE, 1000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
}

extern "C" __declspec(dllexport) LRESULT CALLBACK Linger(int code, WPARAM removed, LPARAM lParam)
{
    const MSG *msg = reinterpret_cast<const MSG *>(lParam);
    if (code == HC_ACTION && removed == PM_REMOVE && msg->message == WM_QUIT) {
        HANDLE lingering = OpenEventA(EVENT_MODIFY_STATE, FALSE, LINGERING_NAME);
        HANDLE done = OpenEventA(SYNCHRONIZE, FALSE, LINGER_DONE_NAME);
        if (lingering && done && SetEvent(lingering))
            AnswerUntilDone(done);
        CloseHandle(lingering);
        CloseHandle(done);
    }
    return CallNextHookEx(nullptr, code, removed, lParam);
}
