// The shipped language files leave no raw key on the screen.

#include "core/product.h"
#include "keyboard/model/layout_settings.h"
#include "platform/utf8.h"
#include "support/test_device.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

// Looks up every available layout name and a fixed list of menu keys in three language files. A
// missing key falls back to the empty string, so an absent entry and an empty translation fail
// alike, and the message names the file and the key.
TEST(ShippedLanguages, TranslateEveryMenuKeyAndLayoutName)
{
    const TestDevice device;
    device.add_shipped_data();
    std::vector<std::u16string> keys = LayoutSettings::get_available_layouts();
    keys.insert(keys.end(),
        { u"MainMenu", u"Language", u"Layouts_List", u"Smart_Zoom", u"Zoom_Types", u"Close", u"flat_zoom",
            u"glass_zoom", u"i_zoom", u"simple", u"Cancel", u"Back", u"NoSkins" });

    for (const char16_t* file : { u"english.lng", u"german.lng", u"russian.lng" }) {
        const KeyValueFile language(install_path(file));
        for (const std::u16string& key : keys)
            EXPECT_NE(language.get(key, u""), u"") << platform::to_utf8(file + (u": " + key));
    }
}

}
}
