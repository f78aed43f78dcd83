#include "input_panel/registered_input_method.h"

#include "platform/registry.h"

#include <array>
#include <memory>

namespace platform {

namespace {

using Key = std::unique_ptr<RegistryKeyHandle, decltype(&RegCloseKey)>;

Key open_key(HKEY root, const std::u16string& path)
{
    HKEY key = nullptr;
    const bool opened = RegOpenKeyEx(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    return { opened ? key : nullptr, RegCloseKey };
}

// Empty when there is no such text.
std::u16string read_text(HKEY root, const std::u16string& path, LPCWSTR name = u"")
{
    std::array<WCHAR, MAX_PATH + 1> text {};
    DWORD type = 0;
    DWORD size = MAX_PATH * sizeof(WCHAR);
    const LONG result = RegQueryValueEx(
        open_key(root, path).get(), name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    return result == ERROR_SUCCESS && type == REG_SZ ? text.data() : u"";
}

std::optional<RegisteredInputMethod> input_method_of_class(const std::u16string& class_text)
{
    const std::u16string path = u"CLSID\\" + class_text;
    RegisteredInputMethod method = { {}, read_text(HKEY_CLASSES_ROOT, path),
        read_text(HKEY_CLASSES_ROOT, path + u"\\InprocServer32") };
    if (FAILED(CLSIDFromString(class_text.c_str(), &method.class_id)) || method.library.empty()
        || read_text(HKEY_CLASSES_ROOT, path + u"\\IsSIPInputMethod") != u"1")
        return std::nullopt;
    return method;
}

}

std::optional<RegisteredInputMethod> find_input_method()
{
    if (auto preferred =
            input_method_of_class(read_text(HKEY_CURRENT_USER, u"ControlPanel\\SIP", u"DefaultIM")))
        return preferred;

    const Key classes = open_key(HKEY_CLASSES_ROOT, u"CLSID");
    for (DWORD index = 0;; ++index) {
        std::array<WCHAR, MAX_PATH> name {};
        DWORD length = MAX_PATH;
        const LONG result =
            RegEnumKeyEx(classes.get(), index, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS && result != ERROR_MORE_DATA)
            return std::nullopt;
        if (auto method = input_method_of_class(name.data()))
            return method;
    }
}

}
