#include "settings_app/languages.h"

#include "core/find_files.h"
#include "core/paths.h"
#include "core/product.h"
#include "core/registry.h"
#include "core/system_language.h"
#include "core/text.h"

namespace tarvesk {

namespace {

constexpr char16_t LANGUAGE_VALUE[] = u"Language";
constexpr char16_t LANGUAGE_KEY_PREFIX[] = u"Language#";

std::u16string registry_key_of(std::u16string_view application_name)
{
    return make_text(VENDOR_KEY, u"\\", application_name);
}

std::u16string path_of(std::u16string_view language)
{
    return make_text(u"%app_path%/", language, u".lng");
}

std::vector<std::u16string> find_language_files()
{
    return list_files(u"%app_path%", u"*.lng");
}

bool load_named(KeyValueFile& dictionary, std::u16string_view language)
{
    // The name comes from the registry, and a separator in it would lead out of the program's folder.
    return !has_separator(language) && dictionary.load(path_of(language));
}

void list_languages(const KeyValueFile& dictionary, std::vector<MenuItem>& items, const std::u16string& style)
{
    std::vector<std::u16string> paths = find_language_files();
    std::ranges::stable_sort(paths);

    const std::u16string current = to_upper(get_base_name(dictionary.path()));
    for (const std::u16string& path : paths) {
        const std::u16string language = get_base_name(path);
        const std::u16string key = LANGUAGE_KEY_PREFIX + language;
        items.emplace_back(key, language).checked = to_upper(language) == current;
    }
    items.emplace_back(u"Cancel", u"").style = style;
}

}

bool load_language(KeyValueFile& dictionary, std::u16string_view application_name)
{
    std::u16string chosen;
    read_registry_string(registry_key_of(application_name), LANGUAGE_VALUE, chosen);
    std::u16string of_system;
    get_system_language(of_system);

    return load_named(dictionary, chosen) || load_named(dictionary, of_system)
        || load_named(dictionary, u"english")
        || std::ranges::any_of(
            find_language_files(), [&](const std::u16string& path) { return dictionary.load(path); });
}

bool has_several_languages()
{
    return find_language_files().size() > 1;
}

bool on_language_command(KeyValueFile& dictionary, std::u16string_view application_name,
    std::u16string_view key, std::vector<MenuItem>& items, const std::u16string& style)
{
    if (key == u"Language")
        list_languages(dictionary, items, style);

    std::u16string language;
    if (!strip_prefix(key, LANGUAGE_KEY_PREFIX, language) || path_of(language) == dictionary.path()
        || !load_named(dictionary, language))
        return false;
    write_registry_string(registry_key_of(application_name), LANGUAGE_VALUE, language);
    return true;
}

}
