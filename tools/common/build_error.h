// The one way in which the build tools fail: with a message that names the place of the mistake.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvesk::tools {

struct Location {
    std::string file;
    int line = 0; // From 1; 0 stands for the whole file.
};

// what() reads "file:line: message", which editors can follow.
class BuildError : public std::runtime_error {
public:
    BuildError(const Location& where, const std::string& message)
        : std::runtime_error(
            where.file + (where.line > 0 ? ":" + std::to_string(where.line) : "") + ": " + message)
    {
    }
};

}
