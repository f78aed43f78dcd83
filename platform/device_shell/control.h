// A window that owns a C++ object: the form of the controls that programs create and destroy themselves.
#pragma once

#include "platform/windows.h"
#include "system/immortal.h"

#include <map>
#include <memory>
#include <optional>

namespace platform {

// A `Control` is built from its window and the window's creation data. Its `on_message` answers
// std::nullopt for the default handling.
template<typename Control>
std::map<HWND, std::shared_ptr<Control>>& live_controls()
{
    return immortal<std::map<HWND, std::shared_ptr<Control>>>();
}

// The object outlives a message during which its window is destroyed.
template<typename Control>
LRESULT control_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto& controls = live_controls<Control>();
    if (message == WM_CREATE) {
        controls[window] = std::make_shared<Control>(window, *reinterpret_cast<const CREATESTRUCT*>(lparam));
    } else if (message == WM_DESTROY) {
        controls.erase(window);
    } else if (const auto entry = controls.find(window); entry != controls.end()) {
        const std::shared_ptr<Control> control = entry->second;
        if (const std::optional<LRESULT> answer = control->on_message(message, wparam, lparam))
            return *answer;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

inline SIZE client_size(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return { client.right, client.bottom };
}

}
