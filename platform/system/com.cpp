/*
 * Counts nested COM initialisations per thread, and parses class identifiers by checking the whole
 * text against a form before reading it field by field from the front.
 */
#include "platform/com.h"

#include "platform/utf8.h"
#include "system/names.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace platform;

namespace {

// Every object lives in its caller's process and thread; all that is left to track is the nesting.
thread_local int initialisations = 0;

constexpr std::string_view GUID_FORM = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";

bool has_guid_form(std::string_view text)
{
    return std::equal(text.begin(), text.end(), GUID_FORM.begin(), GUID_FORM.end(),
        [](unsigned char given, unsigned char wanted) {
            return wanted == 'x' ? std::isxdigit(given) != 0 : given == wanted;
        });
}

// Takes the field's digits off the front of the text.
template<typename Field>
void read_field(std::string_view& text, Field& field)
{
    // Two hexadecimal digits a byte: 8 for a four-byte field, 2 for a single BYTE of Data4.
    constexpr std::size_t DIGITS = 2 * sizeof(Field);
    // Skips the brace or dash before the field. The form must have been checked, since text
    // without a digit left would give npos here.
    text.remove_prefix(text.find_first_not_of("{-"));
    field = static_cast<Field>(from_hex(text.substr(0, DIGITS)).value_or(0));
    text.remove_prefix(DIGITS);
}

}

HRESULT CoInitializeEx(void*, DWORD)
{
    // Nested calls answer S_FALSE but count too, so each needs its own CoUninitialize.
    return initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (initialisations > 0)
        --initialisations;
}

void CoTaskMemFree(void* memory)
{
    std::free(memory);
}

HRESULT CLSIDFromString(LPCWSTR text, CLSID* class_id)
{
    const std::string narrow = to_utf8(name_view(text));
    if (!has_guid_form(narrow))
        return E_INVALIDARG;
    std::string_view rest = narrow;
    read_field(rest, class_id->Data1);
    read_field(rest, class_id->Data2);
    read_field(rest, class_id->Data3);
    for (BYTE& byte : class_id->Data4)
        read_field(rest, byte);
    return S_OK;
}
