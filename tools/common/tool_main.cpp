#include "common/tool_main.h"

#include <cstdlib>
#include <iostream>

// What the SVG libraries keep until exit must not fail a sanitized build. The tests check the tools' own
// code for leaks.
extern "C" [[gnu::visibility("default")]] int __lsan_is_turned_off() // NOLINT(bugprone-reserved-identifier)
{
    return 1;
}

int main(int argc, char** argv)
{
    try {
        tarvesk::tools::tool_main({ argv + 1, argv + argc });
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
