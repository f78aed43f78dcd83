// The repository's texts are UTF-8; the device reads UTF-16.
#pragma once

#include "common/build_error.h"

#include <string>
#include <string_view>

namespace tarvesk::tools {

// Throws when the text is not UTF-8 or holds a zero, which would end it early on the device.
std::u16string widen(std::string_view text, const Location& where);

}
