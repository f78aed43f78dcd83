// Takes the input for a language file beside the program. It loads as the dictionary and is offered, checked,
// in the menu of languages; and its entries come back from the line form in which every text file is written.

#include "core/text.h"
#include "fuzz/demand.h"
#include "settings_app/languages.h"
#include "support/test_device.h"

namespace tarvesk::test {
namespace {

void demand_entries_survive_writing(const TestDevice& device, const KeyValueFile& dictionary)
{
    std::u16string text;
    for (const auto& [key, value] : dictionary.entries())
        text += make_text(key, "=", value, "\n");
    // Not beside the program, where it would be one more language.
    device.write_text("Temp/written.txt", text);
    demand(KeyValueFile(u"\\Temp\\written.txt").entries() == dictionary.entries(),
        "the entries written read back as they were");
}

void fuzz(const std::uint8_t* data, size_t size)
{
    static const TestDevice device;
    device.write_bytes("Windows/english.lng", { reinterpret_cast<const char*>(data), size });

    KeyValueFile dictionary;
    demand(load_language(dictionary, u"Tarvesk"), "a language file that is there loads");
    std::vector<MenuItem> items;
    on_language_command(dictionary, u"Tarvesk", u"Language", items, u"MenuElementRed");
    demand(items.size() == 2 && items.front().checked, "the one language is offered, checked");

    demand_entries_survive_writing(device, dictionary);
}

}
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    tarvesk::test::fuzz(data, size);
    return 0;
}
