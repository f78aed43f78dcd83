// Conversion between the device's wide text and the host's UTF-8. Malformed input becomes U+FFFD.
#pragma once

#include "platform/types.h"

#include <string>
#include <string_view>

namespace platform {

PLATFORM_API std::string to_utf8(std::u16string_view text);
PLATFORM_API std::u16string from_utf8(std::string_view text);

}
