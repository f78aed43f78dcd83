// Takes the input for a layout and for the symbol layer, whose rows have the same keys. Shift finds a row
// wherever the plain board does, and a layout file too short to use is replaced by one that loads.

#include "core/product.h"
#include "core/text.h"
#include "fuzz/demand.h"
#include "keyboard/model/layout_settings.h"
#include "support/test_device.h"

namespace tarvesk::test {
namespace {

constexpr char16_t NAME[] = u"fuzzed";
constexpr size_t BUILT_IN_CHARACTERS = 33;

void load_both_ways(bool symbol_layer)
{
    KeyboardLayout plain;
    KeyboardLayout shifted;
    std::u16string plain_name;
    std::u16string shifted_name;
    const bool loads = LayoutSettings::load_layout(NAME, plain, plain_name, false, symbol_layer);
    const bool loads_shifted = LayoutSettings::load_layout(NAME, shifted, shifted_name, true, symbol_layer);
    demand(!loads || loads_shifted, "a layout that loads also loads with shift");
    if (loads && !symbol_layer)
        demand(plain_name == shifted_name, "shift keeps the short name", plain_name);
}

void fuzz(const std::uint8_t* data, size_t size)
{
    static const TestDevice device;
    device.write_text(PRODUCT / "layouts/layouts.ini", make_text("layout_0=", NAME, "\n"));
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    device.write_bytes(PRODUCT / "layouts/fuzzed.txt", bytes);
    device.write_bytes(PRODUCT / "layouts/symbolic_layout.xtr", bytes);

    load_both_ways(false);
    load_both_ways(true);

    const bool usable = LayoutSettings::is_valid_layout(NAME);
    LayoutSettings::ensure_layout_file(NAME);
    if (usable)
        return;
    KeyboardLayout layout;
    std::u16string short_name;
    demand(LayoutSettings::load_layout(NAME, layout, short_name, false, false)
            && layout.size() == BUILT_IN_CHARACTERS,
        "a layout too short to use is replaced by one that loads");
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}
