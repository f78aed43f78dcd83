// A program that starts as the settings program does and prints what becomes of it. Given the command line
// "stall", it hangs before it has opened its window. Given "platform", it prints whether it runs on a
// Smartphone, asked before and after the platform's type has changed, and where its window may lie.

#include "platform/program.h"
#include "platform/synchronization.h"
#include "platform/system.h"
#include "platform/utf8.h"
#include "shell/skin_application.h"

#include <cstdlib>
#include <iostream>

namespace {

void print(std::u16string_view line)
{
    std::cout << platform::to_utf8(line) << std::endl;
}

struct Printer final : tarvesk::ApplicationListener {
    void on_command_line(const std::u16string& text) override { print(u"received <" + text + u">"); }
};

void print_platform()
{
    const bool at_first = tarvesk::is_smartphone();
    setenv("TARVESK_PLATFORM_TYPE", "PocketPC", 1);
    const tarvesk::SkinApplication application(u"Probe");
    const tarvesk::ScreenInfo area = application.work_area();
    print(tarvesk::make_text(
        int { at_first }, " ", int { tarvesk::is_smartphone() }, " ", area.work_top, " ", area.work_height));
}

}

int WinMain(HINSTANCE, HINSTANCE, LPWSTR command_line, int)
{
    if (std::u16string_view(command_line) == u"platform") {
        print_platform();
        return 0;
    }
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
