// The program that hosts the registered input method until it is told to quit.
#include "device_shell/panel_messages.h"
#include "input_panel/input_panel.h"
#include "input_panel/loaded_input_method.h"
#include "platform/keys.h"
#include "platform/program.h"
#include "platform/utf8.h"

#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

void complain(const std::u16string& problem)
{
    std::fprintf(stderr, "input-panel: %s\n", to_utf8(problem).c_str());
}

}

int WinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    if (FindWindow(PANEL_CLASS, nullptr)) {
        complain(u"an input panel is already running on this display");
        return EXIT_FAILURE;
    }
    const std::optional<RegisteredInputMethod> registered = find_input_method();
    if (!registered) {
        complain(u"no input method is registered on this device");
        return EXIT_FAILURE;
    }
    const LoadedInputMethod method(*registered);
    if (!method.get()) {
        complain(u"cannot load the input method from " + registered->library);
        return EXIT_FAILURE;
    }

    // The keyboard still shows and takes taps, but they reach no program.
    if (const std::optional<std::u16string> obstacle = why_keys_cannot_be_sent())
        complain(u"no key can be sent, since " + *obstacle);

    const InputPanel panel(*method.get(), registered->name);
    if (!panel.is_up())
        complain(u"the input method has no keyboard to show");

    MSG message;
    while (GetMessage(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return EXIT_SUCCESS;
}
