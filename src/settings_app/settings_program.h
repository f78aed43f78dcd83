// The settings program from its start to its end.
#pragma once

#include <string_view>

namespace tarvesk {

// Answers -1 when the installation lacks a usable skin or any language, and otherwise 0, also when a
// running copy has taken over.
int run_settings_program(std::u16string_view command_line);

}
