#include "support/x_server.h"

#include <cstdlib>
#include <stdexcept>

namespace tarvesk::test {

// The server picks a free number itself, and writes it to its standard output when it is ready.
XServer::XServer(int width, int height, int depth)
    : process({ "Xvfb", "-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth) })
{
    const auto is_ready = [&] { return process.output().ends_with('\n'); };
    if (!wait_until([&] { return is_ready() || !process.is_running(); }) || !is_ready())
        throw std::runtime_error("Xvfb did not start: " + process.errors());
    display_ = ":" + std::to_string(std::stoi(process.output()));

    if (const char* previous = std::getenv("DISPLAY"))
        previous_display = previous;
    setenv("DISPLAY", display_.c_str(), 1);
}

XServer::~XServer()
{
    if (previous_display)
        setenv("DISPLAY", previous_display->c_str(), 1);
    else
        unsetenv("DISPLAY");
}

void XServer::stop()
{
    process.send_signal(SIGTERM);
    process.wait();
}

}
