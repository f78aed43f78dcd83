// The registry entries by which the input panel finds the keyboard.
#pragma once

#include "platform/com.h"

#include <string_view>

namespace tarvesk {

HRESULT register_input_method(std::u16string_view class_id);

// Succeeds when the class is not registered afterwards, also when it never was.
HRESULT unregister_input_method(std::u16string_view class_id);

}
