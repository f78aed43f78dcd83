// A window that notes the messages it gets, for the tests of the window manager and its screens.
#pragma once

#include "platform/windows.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <ostream>
#include <vector>

namespace tarvesk::test {

struct Received {
    UINT message;
    WPARAM wparam = 0;
    LPARAM lparam = 0;

    bool operator==(const Received&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Received& received);

class TestWindow {
public:
    static constexpr LPCWSTR CLASS_NAME = u"TestWindow";

    using Handler = std::function<LRESULT(WPARAM, LPARAM)>;

    explicit TestWindow(const RECT& rect = { 0, 0, 100, 100 }, DWORD style = WS_VISIBLE,
        HWND parent = nullptr, DWORD extended_style = 0);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    operator HWND() const { return handle; }

    // The handler takes the place of the default handling.
    void on(UINT message, Handler handler) { handlers[message] = std::move(handler); }

    // The messages of these kinds that came since the last call. All others are forgotten.
    std::vector<Received> take(std::initializer_list<UINT> kinds);

    int count_of(UINT message) const;

    // Draws on the whole window.
    void fill(std::uint16_t color) const;

private:
    static LRESULT procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND handle = nullptr;
    std::map<UINT, Handler> handlers;
    std::vector<Received> received;
};

// Reads through the screen's device context.
std::vector<std::uint16_t> screen_pixels(const RECT& area);
std::uint16_t screen_pixel(int x, int y);

constexpr std::uint16_t RED = 0xF800;
constexpr std::uint16_t GREEN = 0x07E0;
constexpr std::uint16_t BLUE = 0x001F;

constexpr DWORD SHOWN_CHILD = WS_CHILD | WS_VISIBLE;

}
