// The whole-number arithmetic inside "$(...)": + - * / and parentheses over numbers and names.
#pragma once

#include "skin_compiler/source_value.h"

#include <functional>
#include <string_view>

namespace tarvesk::tools {

using NumberLookUp = std::function<int(std::string_view name)>;

// Division rounds towards zero. Mistakes are reported at `origin`.
int calculate(std::string_view expression, const NumberLookUp& look_up, const SourceValue& origin);

// The length of the name or number with which the text starts.
std::size_t word_length(std::string_view text);

}
