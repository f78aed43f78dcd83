// What a fuzzer asks of the code under it beyond not crashing. A demand that fails ends the run, so that
// libFuzzer keeps the input and the fuzzer can show the failure again from it.
#pragma once

#include "platform/utf8.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarvesk::test {

inline void demand(bool holds, std::string_view what, std::u16string_view detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "Failed: %.*s", static_cast<int>(what.size()), what.data());
    if (!detail.empty())
        std::fprintf(stderr, " (%s)", platform::to_utf8(detail).c_str());
    std::fputc('\n', stderr);
    std::abort();
}

}
