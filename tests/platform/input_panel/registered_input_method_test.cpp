/*
 * Fills the registry of a test device with COM classes and checks which one is found as the input
 * method. The classes and the user's default are written first, since the search reads them afresh
 * at each call. The last test takes a found entry on to loading, where a library that does not
 * exist must give no object.
 */
#include "input_panel/registered_input_method.h"

#include "input_panel/loaded_input_method.h"
#include "platform/registry.h"
#include "support/test_device.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class RegisteredInputMethodTest : public testing::Test {
protected:
    static void write(HKEY root, const std::u16string& path, LPCWSTR name, const std::u16string& text)
    {
        HKEY key = nullptr;
        RegCreateKeyEx(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
            static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR)));
        RegCloseKey(key);
    }

    // The digit ends the first group, so '2' gives a class identifier whose Data1 is 2.
    static std::u16string class_id(char16_t digit)
    {
        return std::u16string(u"{0000000") + digit + u"-0000-0000-0000-000000000000}";
    }

    static void add_class(char16_t digit, const std::u16string& name, const std::u16string& is_input_method)
    {
        const std::u16string path = u"CLSID\\" + class_id(digit);
        write(HKEY_CLASSES_ROOT, path, u"", name);
        write(HKEY_CLASSES_ROOT, path + u"\\InprocServer32", u"", u"\\Windows\\" + name + u".dll");
        // Written for each class, since "0" here must rule a class out although it is otherwise
        // complete.
        write(HKEY_CLASSES_ROOT, path + u"\\IsSIPInputMethod", u"", is_input_method);
    }

    static std::u16string chosen_with_default(char16_t digit)
    {
        write(HKEY_CURRENT_USER, u"ControlPanel\\SIP", u"DefaultIM", class_id(digit));
        // An empty name stands for no result, so a failed search shows up as a plain mismatch.
        return find_input_method().value_or(RegisteredInputMethod {}).name;
    }

    tarvesk::test::TestDevice device;
};

TEST_F(RegisteredInputMethodTest, TheDefaultCountsOnlyWhenItIsARegisteredInputMethod)
{
    add_class('1', u"Clock", u"0");
    EXPECT_FALSE(find_input_method());

    add_class('2', u"First", u"1");
    add_class('3', u"Second", u"1");
    EXPECT_EQ(chosen_with_default('3'), u"Second");
    // Class 1 is registered but no input method, and class 9 is not registered at all. Both
    // defaults are passed over, and the search falls back to class 2.
    EXPECT_EQ(chosen_with_default('1'), u"First");
    EXPECT_EQ(chosen_with_default('9'), u"First");
}

TEST_F(RegisteredInputMethodTest, AMissingLibraryGivesNoObject)
{
    add_class('2', u"Gone", u"1");
    const RegisteredInputMethod found = find_input_method().value_or(RegisteredInputMethod {});
    EXPECT_EQ(found.class_id.Data1, 2u);
    EXPECT_EQ(found.library, u"\\Windows\\Gone.dll");
    EXPECT_EQ(LoadedInputMethod(found).get(), nullptr);
}

}
}
