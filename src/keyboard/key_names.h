// The ids that the function keys have in the skin.
#pragma once

#include <string_view>

namespace tarvesk::key_name {

constexpr std::u16string_view BACKSPACE = u"backspace";
constexpr std::u16string_view CTRL = u"ctrl";
constexpr std::u16string_view ENTER = u"enter";
constexpr std::u16string_view EXTRA = u"extra"; // The symbol layer.
constexpr std::u16string_view LAYOUT = u"layout";
constexpr std::u16string_view SHIFT = u"shift";
constexpr std::u16string_view SPACE = u"space";

}
