// The main() of every program for the device.

#include "platform/modules.h"
#include "platform/program.h"
#include "platform/utf8.h"
#include "platform/windows.h"
#include "screen_x11/x11_session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>

namespace {

std::u16string command_line_from(std::span<char*> arguments)
{
    std::string line;
    for (const std::string argument : arguments) {
        const bool needs_quotes = argument.empty() || argument.find(' ') != std::string::npos;
        line += line.empty() ? "" : " ";
        line += needs_quotes ? '"' + argument + '"' : argument;
    }
    return platform::from_utf8(line);
}

}

int main(int argc, char** argv)
{
    // Static, so that it also ends in order when the program calls exit().
    static std::optional<platform::X11Session> session;
    try {
        session.emplace();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s: %s\n", std::filesystem::path(argv[0]).filename().c_str(), error.what());
        return EXIT_FAILURE;
    }
    std::u16string command_line = command_line_from({ argv + 1, argv + argc });
    return WinMain(GetModuleHandle(nullptr), nullptr, command_line.data(), SW_SHOWNORMAL);
}
