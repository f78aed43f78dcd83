#include "input_panel/input_panel.h"

#include "device_shell/panel_messages.h"
#include "platform/shell.h"

#include <cstring>

namespace platform {

namespace {

// A program that is killed says nothing, so the panel looks whether its window is still there.
constexpr UINT COVER_TIMER = 1;
constexpr UINT COVER_CHECK_MILLISECONDS = 100;

HWND window_named_by(const COPYDATASTRUCT& request)
{
    if (!request.lpData)
        return nullptr;
    std::u16string name(request.cbData / sizeof(WCHAR), u'\0');
    std::memcpy(name.data(), request.lpData, name.size() * sizeof(WCHAR));
    const std::size_t class_end = name.find(u'\0');
    return class_end == std::u16string::npos ? nullptr
                                             : FindWindow(name.c_str(), name.c_str() + class_end + 1);
}

BOOL post_panel_change(HWND window, LPARAM)
{
    PostMessage(window, WM_SETTINGCHANGE, SPI_SETSIPINFO, 0);
    return TRUE;
}

}

InputPanel::InputPanel(IInputMethod& method, std::u16string name)
    : method(method)
    , callback([this](const IMINFO& info) {
        take_info(info);
        announce_state();
    })
    , bar(std::move(name), { [this] { set_up(!up); }, [this] { this->method.UserOptionsDlg(handle()); } })
{
    create(PANEL_CLASS, u"Input panel", WS_EX_TOPMOST | WS_EX_NOACTIVATE, {});
    method.RegisterCallback(&callback);
    fetch_info();
    update();
}

InputPanel::~InputPanel()
{
    up = false;
    hide_keyboard();
    method.Deselect();
    announce_state();
}

void InputPanel::set_up(bool wanted)
{
    if (up == wanted)
        return;
    up = wanted;
    update();
}

std::optional<LRESULT> InputPanel::on_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case PANEL_ASK:
        return answer(wparam);
    case PANEL_SET_STATE:
        set_up(wparam == SIP_UP);
        return TRUE;
    case WM_COPYDATA:
        return lparam != 0 && on_cover_request(*reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    case WM_TIMER:
        drop_vanished_covers();
        return 0;
    case WM_SETTINGCHANGE:
        if (wparam == SETTINGCHANGE_RESET)
            fit_to_screen();
        return 0;
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    default:
        return std::nullopt;
    }
}

LRESULT InputPanel::answer(WPARAM question) const
{
    const SIPINFO info = state();
    switch (question) {
    case PANEL_FLAGS_AND_DESKTOP_BOTTOM:
        return MAKELONG(static_cast<int>(info.fdwFlags), info.rcVisibleDesktop.bottom);
    case PANEL_TOP_LEFT:
        return MAKELONG(info.rcSipRect.left, info.rcSipRect.top);
    case PANEL_BOTTOM_RIGHT:
        return MAKELONG(info.rcSipRect.right, info.rcSipRect.bottom);
    default:
        return 0;
    }
}

bool InputPanel::on_cover_request(const COPYDATASTRUCT& request)
{
    if (request.dwData == PANEL_UNCOVERED_BY) {
        if (!covers.empty() && covers.erase(window_named_by(request)) > 0)
            update();
        return true;
    }
    const HWND window = request.dwData == PANEL_COVERED_BY ? window_named_by(request) : nullptr;
    if (window && covers.insert(window).second)
        update();
    return window != nullptr;
}

void InputPanel::drop_vanished_covers()
{
    if (std::erase_if(covers, [](HWND window) { return !IsWindow(window); }) > 0)
        update();
}

// An input method fits itself to the screen when it is shown. The bar takes its width from that, so one
// that stays off the screen is shown in name only.
void InputPanel::fit_to_screen()
{
    if (selected && !showing && SUCCEEDED(method.Showing()))
        method.Hiding();
    hide_keyboard();
    fetch_info();
    update();
}

// Brings the screen in line with `up` and `covers`.
void InputPanel::update()
{
    const bool covered = !covers.empty();
    if (up && !covered)
        show_keyboard();
    else
        hide_keyboard();

    bar.set_panel_up(up);
    ShowWindow(bar.handle(), covered ? SW_HIDE : SW_SHOW);
    if (covered)
        SetTimer(handle(), COVER_TIMER, COVER_CHECK_MILLISECONDS, nullptr);
    else
        KillTimer(handle(), COVER_TIMER);
    announce_state();
}

void InputPanel::show_keyboard()
{
    if (showing)
        return;
    selected = selected || SUCCEEDED(method.Select(handle()));
    showing = selected && SUCCEEDED(method.Showing());
    if (!showing) {
        selected = false;
        up = false;
        return;
    }
    fetch_info();
    ShowWindow(handle(), SW_SHOW);
}

void InputPanel::hide_keyboard()
{
    if (!showing)
        return;
    showing = false;

    // A hidden window never learns that the stylus was lifted, and a held key would repeat for ever.
    ReleaseCapture();
    method.Hiding();
    ShowWindow(handle(), SW_HIDE);
}

void InputPanel::fetch_info()
{
    IMINFO info;
    info.cbSize = sizeof info;
    take_info(SUCCEEDED(method.GetInfo(&info)) ? info : IMINFO {});
}

void InputPanel::take_info(const IMINFO& info)
{
    keyboard_rect = info.rcSipRect;
    move_to(keyboard_rect);

    // On a desktop the bar is no wider than the keyboard, and leaves the rest of the screen alone.
    const RECT screen = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    const RECT on_screen = intersection(keyboard_rect, screen);
    const RECT columns = is_empty(on_screen) ? screen : on_screen;
    bar.place(columns.left, columns.right);
    if (info.hImageWide)
        bar.set_image(info.hImageWide, info.iWide);
    else
        bar.set_image(info.hImageNarrow, info.iNarrow);

    // The input method may reply with SetImInfo, which must not start the exchange again.
    if (!selected || telling_method)
        return;
    telling_method = true;
    SIPINFO told = state();
    method.ReceiveSipInfo(&told);
    if (told = state(); keyboard_rect != info.rcSipRect)
        method.ReceiveSipInfo(&told);
    telling_method = false;
}

SIPINFO InputPanel::state() const
{
    const int desktop_bottom = up ? keyboard_rect.top : GetSystemMetrics(SM_CYSCREEN) - bar.height();
    return { sizeof(SIPINFO), up ? SIPF_DOCKED | SIPF_ON : SIPF_DOCKED,
        { 0, 0, GetSystemMetrics(SM_CXSCREEN), desktop_bottom }, keyboard_rect };
}

// The news is posted, so a program that hangs cannot hold the panel up.
void InputPanel::announce_state()
{
    const SIPINFO now = state();
    if (now.fdwFlags == announced.fdwFlags && now.rcVisibleDesktop == announced.rcVisibleDesktop)
        return;
    announced = now;
    EnumWindows(post_panel_change, 0);
}

}
