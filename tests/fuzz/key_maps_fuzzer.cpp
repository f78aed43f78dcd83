// Takes the input for the key maps: files of the maps' folder, joined as fuzz/bundle.h reads them. The first
// map of a layout ("vk_<name>.txt") is the current layout's, and vk_keys.ini serves the characters that it
// lacks. Some characters that the maps list are looked up, and so are their capitals, which share their keys.

#include "core/product.h"
#include "core/text.h"
#include "fuzz/bundle.h"
#include "fuzz/demand.h"
#include "keyboard/model/layout_settings.h"
#include "support/test_device.h"

namespace tarvesk::test {
namespace {

const std::filesystem::path MAPS = PRODUCT / "layouts/virtual_keys";
// A map is read again at a look-up when it may have changed, and one written less than two seconds before, as
// every map of an input is, may always have. So each look-up reads it, and a few a map are all that an input
// can afford.
constexpr size_t LOOK_UPS_A_MAP = 3;

std::u16string layout_of(const std::vector<BundledFile>& files)
{
    for (const BundledFile& file : files) {
        const std::string_view name = file.name;
        constexpr std::string_view PREFIX = "vk_";
        constexpr std::string_view EXTENSION = ".txt";
        std::u16string layout;
        if (name.starts_with(PREFIX) && name.ends_with(EXTENSION)
            && name.size() > PREFIX.size() + EXTENSION.size())
            widen(name.substr(PREFIX.size(), name.size() - PREFIX.size() - EXTENSION.size()), layout);
        if (!layout.empty())
            return layout;
    }
    return u"none";
}

std::vector<char16_t> listed_characters(const LayoutSettings& settings)
{
    std::vector<char16_t> characters;
    const std::u16string maps[] = { make_text("vk_", settings.current_layout(), ".txt"), u"vk_keys.ini" };
    for (const std::u16string& map : maps) {
        const VirtualKeyMap keys(install_path(u"layouts/virtual_keys/" + map));
        size_t taken = 0;
        for (auto entry = keys.entries().begin(); entry != keys.entries().end() && taken++ < LOOK_UPS_A_MAP;
             ++entry)
            characters.push_back(entry->first.front());
    }
    return characters;
}

void fuzz(const std::uint8_t* data, size_t size)
{
    static const TestDevice device;
    std::filesystem::remove_all(device.folder() / MAPS);
    const std::vector<BundledFile> files = unpack_bundle(data, size);
    for (const BundledFile& file : files)
        device.write_bytes(MAPS / file.name, file.bytes);
    device.write_text(PRODUCT / "layouts/layouts.ini", make_text("layout_0=", layout_of(files), "\n"));

    const LayoutSettings settings;
    for (const char16_t no_key : std::u16string_view(u" ="))
        demand(settings.char_to_vk(no_key) == 0, "what cannot be a key has none", std::u16string(1, no_key));
    for (const char16_t character : listed_characters(settings)) {
        const char16_t capital = to_upper({ character }).front();
        if (to_lower({ capital }) == to_lower({ character }))
            demand(settings.char_to_vk(capital) == settings.char_to_vk(character),
                "a character and its capital have one key", std::u16string(1, character));
    }
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}
