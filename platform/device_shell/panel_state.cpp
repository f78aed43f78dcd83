// The calls through which a program reads and changes the state of the input panel.
#include "device_shell/panel_messages.h"
#include "platform/shell.h"
#include "platform/windows.h"
#include "windows/shell_support.h"

#include <array>
#include <string>

using namespace platform;

namespace {

// The panel is looked up anew for each call, as it may start or end at any time.
HWND running_panel()
{
    return FindWindow(PANEL_CLASS, nullptr);
}

POINT ask(HWND panel, PanelQuestion question)
{
    const LRESULT answer = SendMessage(panel, PANEL_ASK, question, 0);
    // Both halves are read as signed 16-bit numbers, so a coordinate may be negative.
    return { GET_X_LPARAM(answer), GET_Y_LPARAM(answer) };
}

std::u16string class_and_title(HWND window)
{
    std::array<WCHAR, MAX_PATH> class_name {};
    std::array<WCHAR, MAX_PATH> title {};
    GetClassName(window, class_name.data(), MAX_PATH);
    GetWindowText(window, title.data(), MAX_PATH);
    // Both buffers start zeroed, so a failed call gives an empty part. The string counts its
    // length, so the zero in the middle survives: "Edit" and "Ab" make 7 units, sent as 14 bytes.
    return std::u16string(class_name.data()) + u'\0' + title.data();
}

}

// The task bar is the desktop's, if there is one.
BOOL SHFullScreen(HWND window, DWORD state)
{
    if (!IsWindow(window))
        return FALSE;
    // If a caller passes both the show and the hide flag, hiding wins, here and for the button
    // below.
    if (state & (SHFS_SHOWTASKBAR | SHFS_HIDETASKBAR))
        set_full_screen(window, (state & SHFS_HIDETASKBAR) != 0);
    const HWND panel = running_panel();
    if (!panel || (state & (SHFS_SHOWSIPBUTTON | SHFS_HIDESIPBUTTON)) == 0)
        return TRUE;

    const std::u16string name = class_and_title(window);
    const COPYDATASTRUCT data = { (state & SHFS_HIDESIPBUTTON) ? PANEL_COVERED_BY : PANEL_UNCOVERED_BY,
        static_cast<DWORD>(name.size() * sizeof(WCHAR)), name.data() };
    // This must be sent and not posted, since the name and the structure live only until this
    // function returns.
    return SendMessage(panel, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)) != 0;
}

BOOL SHSipInfo(UINT action, UINT, void* data, UINT)
{
    if (action != SPI_GETSIPINFO || !data)
        return FALSE;
    const HWND panel = running_panel();
    if (!panel)
        return FALSE;
    const auto [flags, desktop_bottom] = ask(panel, PANEL_FLAGS_AND_DESKTOP_BOTTOM);
    // A panel that ended after it was found gives 0. The caller's structure is still untouched at
    // this point.
    if (flags == 0)
        return FALSE;

    const POINT top_left = ask(panel, PANEL_TOP_LEFT);
    const POINT bottom_right = ask(panel, PANEL_BOTTOM_RIGHT);
    auto& info = *static_cast<SIPINFO*>(data);
    info.fdwFlags = static_cast<DWORD>(flags);
    info.rcVisibleDesktop = { 0, 0, GetSystemMetrics(SM_CXSCREEN), desktop_bottom };
    info.rcSipRect = { top_left.x, top_left.y, bottom_right.x, bottom_right.y };
    return TRUE;
}

// The window is ignored: there is one panel for all, and without it the answer is FALSE.
BOOL SHSipPreference(HWND, SIPSTATE state)
{
    const HWND panel = running_panel();
    return panel && SendMessage(panel, PANEL_SET_STATE, state, 0) != 0;
}
