// Finds, in the registry, the input method that the panel is to host.
#pragma once

#include "platform/com.h"

#include <optional>
#include <string>

namespace platform {

struct RegisteredInputMethod {
    CLSID class_id;
    std::u16string name;
    std::u16string library; // A device path.
};

// The user's "DefaultIM" when that class is a registered input method, otherwise the first one that is.
std::optional<RegisteredInputMethod> find_input_method();

}
