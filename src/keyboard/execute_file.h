// Starting other programs.
#pragma once

#include <string>

namespace tarvesk {

// The file's path may start with a macro.
bool execute_file(const std::u16string& file, const std::u16string& parameters);

void start_settings_program();

}
