// A program that starts as the settings program does and prints what becomes of it. Given the command line
// "stall", it hangs before it has opened its window.

#include "platform/program.h"
#include "platform/synchronization.h"
#include "platform/system.h"
#include "platform/utf8.h"
#include "shell/skin_application.h"

#include <iostream>

namespace {

void print(std::u16string_view line)
{
    std::cout << platform::to_utf8(line) << std::endl;
}

struct Printer final : tarvesk::ApplicationListener {
    void on_command_line(const std::u16string& text) override { print(u"received <" + text + u">"); }
};

}

int WinMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int)
{
    if (tarvesk::Application::show_running_instance_open_bracket(command_line, u"Probe")) {
        print(u"handed over");
        return 0;
    }
    if (std::u16string_view(command_line) == u"stall") {
        print(u"stalled");
        Sleep(INFINITE);
    }

    Printer printer;
    tarvesk::SkinApplication application(u"Probe");
    application.set_listener(&printer);
    print(u"running");
    application.run();
    return 0;
}
