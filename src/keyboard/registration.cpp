#include "keyboard/registration.h"

#include "core/paths.h"
#include "core/product.h"
#include "core/registry.h"
#include "core/text.h"

namespace tarvesk {

namespace {

constexpr char16_t LIBRARY_PATH[] = u"%program_files%/Orlent/tarvesk/tarvesk.dll";

std::u16string class_key(std::u16string_view class_id)
{
    return make_text("HKEY_CLASSES_ROOT\\CLSID\\", class_id);
}

// The helpers of core/registry.h would create the key by looking at it.
bool is_missing(std::u16string_view path)
{
    HKEY root = nullptr;
    const std::u16string sub_key = split_registry_path(path, root);
    HKEY key = nullptr;
    const LONG result = RegOpenKeyEx(root, sub_key.c_str(), 0, KEY_READ, &key);
    if (result == ERROR_SUCCESS)
        RegCloseKey(key);
    return result == ERROR_FILE_NOT_FOUND;
}

}

HRESULT register_input_method(std::u16string_view class_id)
{
    const std::u16string key = class_key(class_id);
    const std::u16string library = expand_path(LIBRARY_PATH);
    const bool written = write_registry_string(key + u"\\InprocServer32", u"", library)
        && write_registry_string(key + u"\\IsSIPInputMethod", u"", u"1")
        && write_registry_string(key + u"\\DefaultIcon", u"", library + u",0")
        && write_registry_string(key, u"", PRODUCT_NAME);
    // An installer that hears of success has no reason to look again, so a failed write is reported.
    return written ? S_OK : E_FAIL;
}

HRESULT unregister_input_method(std::u16string_view class_id)
{
    const std::u16string key = class_key(class_id);
    // Likewise a registration that is still there.
    return delete_registry_key(key) || is_missing(key) ? S_OK : E_FAIL;
}

}
