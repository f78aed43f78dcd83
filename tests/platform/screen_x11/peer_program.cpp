// A second process for the tests of the X11 screen.

#include "platform/drawing.h"
#include "platform/keys.h"
#include "platform/program.h"
#include "platform/screen_x11/peer_messages.h"
#include "platform/system.h"
#include "platform/utf8.h"
#include "platform/windows.h"

#include <cstdlib>
#include <functional>
#include <iostream>

using namespace tarvesk::test;

namespace {

HWND main_window = nullptr;
std::u16string typed;

void print(std::string_view line)
{
    // Flushed per line, since a test waits for these words while the program runs on, and
    // std::_Exit would drop what is still buffered.
    std::cout << line << '\n' << std::flush;
}

// Uses the layer after the screen has closed.
const struct Farewell {
    // Runs during static destruction, after WinMain has returned. The word is printed only if a
    // window was created and both calls on its handle fail; a post that succeeds skips
    // DestroyWindow and prints nothing.
    ~Farewell()
    {
        if (main_window && !PostMessage(main_window, WM_USER, 0, 0) && !DestroyWindow(main_window))
            print("ended");
    }
} farewell;

// Until WM_QUIT, or until the condition holds.
void run_message_loop(const std::function<bool()>& done = [] { return false; })
{
    // The condition is tested before each GetMessage, so one that already holds takes no message
    // from the queue, and one that becomes true is noticed only after a dispatch.
    for (MSG message; !done() && GetMessage(&message, nullptr, 0, 0);) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
}

void type(WPARAM count)
{
    constexpr std::u16string_view LETTERS =
        u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    const UINT no_shift = 0;
    for (WPARAM i = 0; i < count; ++i) {
        // The 66 letters repeat: a count of 300 gives four full rounds and then the first 36
        // again.
        const UINT character = LETTERS[i % LETTERS.size()];
        PostKeybdMessage(nullptr, 0, KeyStateDownFlag, 1, &no_shift, &character);
    }
}

void draw(HWND window)
{
    const RECT all = { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    HDC context = GetDC(window);
    // The colour follows the clock, so frames drawn at different ticks differ.
    HBRUSH brush = CreateSolidBrush(GetTickCount() << 3);
    FillRect(context, &all, brush);
    DeleteObject(brush);
    ReleaseDC(window, context);
}

LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COPYDATA: {
        const auto& copy = *reinterpret_cast<const COPYDATASTRUCT*>(lparam);
        // cbData counts bytes: 12 bytes make 6 characters. The length comes from it alone, so the
        // text needs no terminator and may be empty.
        print(platform::to_utf8({ static_cast<LPCWSTR>(copy.lpData), copy.cbData / sizeof(WCHAR) }));
        return copy.dwData + copy.cbData;
    }
    case PEER_SUBTRACT:
        print("subtracting");
        // The cast keeps the subtraction signed, so 2 - 5 answers -3.
        return static_cast<LRESULT>(wparam) - lparam;
    case PEER_ASK_BACK:
        // Without a TestWindow the inner send gives 0 and the answer is 1, which still tells the
        // sender that this procedure ran.
        return SendMessage(FindWindow(u"TestWindow", nullptr), message, wparam, lparam) + 1;
    case PEER_POST_BACK:
        return PostMessage(FindWindow(u"TestWindow", nullptr), message, wparam, lparam);
    case PEER_DIE:
        // Leaves without an answer and without static destructors, so "ended" is not printed.
        std::_Exit(EXIT_FAILURE);
    case PEER_RUN_NESTED_LOOP:
        print("nested");
        run_message_loop();
        return 0;
    case PEER_SHOW:
        ShowWindow(window, SW_SHOW);
        return SetTimer(window, 1, 1, nullptr);
    case PEER_AWAIT_TEXT:
        // This loop runs inside the procedure, and the WM_CHAR messages it dispatches enter the
        // procedure again and extend the global text. The text is never cleared, so the count
        // includes characters that came before the request.
        run_message_loop([&] { return typed.size() >= wparam; });
        print(platform::to_utf8(typed));
        return 1;
    case WM_CHAR:
        typed += static_cast<char16_t>(wparam);
        return 0;
    case PEER_TYPE:
        type(wparam);
        return 0;
    case WM_TIMER:
        draw(window);
        return 0;
    default:
        return DefWindowProc(window, message, wparam, lparam);
    }
}

}

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int)
{
    const WNDCLASS window_class = { .lpfnWndProc = procedure, .lpszClassName = PEER_CLASS };
    RegisterClass(&window_class);
    // Without WS_VISIBLE the window stays hidden until PEER_SHOW. "ready" is printed after this
    // call, so whoever reads it can already look for the window.
    main_window = CreateWindowEx(
        0, PEER_CLASS, command_line, WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, instance, nullptr);
    print("ready");
    run_message_loop();
    return 0;
}
