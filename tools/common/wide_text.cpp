#include "common/wide_text.h"

#include <glib.h>
#include <memory>

namespace tarvesk::tools {

std::u16string widen(std::string_view text, const Location& where)
{
    if (text.empty())
        return {};
    const auto size = static_cast<glong>(text.size());
    if (!g_utf8_validate(text.data(), size, nullptr))
        throw BuildError(where, "the text is not UTF-8, or holds a zero character");
    glong length = 0;
    const std::unique_ptr<gunichar2, decltype(&g_free)> wide(
        g_utf8_to_utf16(text.data(), size, nullptr, &length, nullptr), g_free);
    return { wide.get(), wide.get() + length };
}

}
