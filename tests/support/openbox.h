// A window manager with its default settings, on the X server that DISPLAY names.
#pragma once

#include "support/child_process.h"

#include <filesystem>
#include <stdexcept>

namespace tarvesk::test {

class Openbox {
public:
    // Returns once it manages windows, which is when it runs its start-up command.
    Openbox()
        : process({ "openbox", "--sm-disable", "--startup", "echo ready" },
            { { "XDG_CONFIG_HOME", "/nonexistent" },
                { "XDG_CACHE_HOME", std::filesystem::temp_directory_path() } })
    {
        if (!wait_until([&] { return process.output().find("ready") != std::string::npos; }))
            throw std::runtime_error("openbox did not start: " + process.errors());
    }

private:
    ChildProcess process;
};

}
