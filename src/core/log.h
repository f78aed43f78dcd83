// The log, which the registry value "Log" switches on and off while a program runs, and the stop on a
// broken invariant.
#pragma once

#include "core/output_stream.h"

namespace tarvesk {

// Reads the switch and answers the sink: the file /Temp/<program>.txt, started anew each time the switch
// goes on, or one that discards. Call it for every statement.
OutputStream& get_log();

// The state of the switch at the last get_log.
bool is_log_enabled();

// Logs the failure and ends the process with a non-zero exit code. No destructor runs.
[[noreturn]] void fatal_error(std::u16string_view where, std::u16string_view what);

}
