// The name of the system's language.
#pragma once

#include <string>

namespace tarvesk {

// The English name and the two-letter code, in capitals: "RUSSIAN" and "RU". Empty when not known.
void get_system_language(std::u16string& name, std::u16string* code = nullptr);

}
