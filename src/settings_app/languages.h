// The language of the program's texts. A language is a file <name>.lng beside the program, loaded into the
// skin's dictionary; the user's choice is kept in the registry under the application's name.
#pragma once

#include "core/key_value_file.h"
#include "ui/menu_item.h"

#include <vector>

namespace tarvesk {

// Tries the user's choice, the system's language, English, and then any. False when there is none.
bool load_language(KeyValueFile& dictionary, std::u16string_view application_name);

bool has_several_languages();

// The key "Language" fills in the menu of languages, whose closing entry gets the style. The key of one
// of its entries switches to that language; only then is the answer true.
bool on_language_command(KeyValueFile& dictionary, std::u16string_view application_name,
    std::u16string_view key, std::vector<MenuItem>& items, const std::u16string& style);

}
