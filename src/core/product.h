// The names and places that the keyboard and the settings program agree on.
#pragma once

#include <string>
#include <string_view>

namespace tarvesk {

inline constexpr char16_t PRODUCT_NAME[] = u"Tarvesk";
inline constexpr char16_t VENDOR_KEY[] = u"HKEY_CURRENT_USER\\Software\\Orlent";
inline constexpr char16_t INPUT_METHOD_CLASS_ID[] = u"{5B1C7D20-4E93-4A6F-8C21-0D4E7A9B3F15}";

// The path of something in the install folder, ready for expand_path.
inline std::u16string install_path(std::u16string_view name)
{
    return std::u16string(u"%program_files%/Orlent/Tarvesk/").append(name);
}

}
