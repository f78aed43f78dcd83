// Answers the shell's calls as a running input panel would.
#pragma once

#include "device_shell/panel_messages.h"
#include "device_shell/shell_window.h"
#include "platform/shell.h"

namespace tarvesk::test {

class FakePanel final : public platform::ShellWindow {
public:
    FakePanel() { create(platform::PANEL_CLASS, u"", WS_EX_NOACTIVATE, {}); }

    bool up = false;
    int requests = 0;

private:
    std::optional<LRESULT> on_message(UINT message, WPARAM wparam, LPARAM) override
    {
        if (message == platform::PANEL_ASK)
            return SIPF_DOCKED | (up ? SIPF_ON : 0);
        if (message != platform::PANEL_SET_STATE)
            return std::nullopt;
        up = wparam == SIP_UP;
        ++requests;
        return TRUE;
    }
};

}
