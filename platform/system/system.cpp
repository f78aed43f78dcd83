/*
 * Answers questions about the device: its system version, language and platform type. The language
 * comes from the host's locale variables by way of a table of codes, the platform type from a
 * variable of its own, and both have a fallback text.
 */
#include "platform/system.h"

#include "platform/utf8.h"
#include "system/failure.h"
#include "system/names.h"

#include <cstdlib>

using namespace platform;

namespace {

constexpr DWORD MAJOR_VERSION = 5;

constexpr LANGID NEUTRAL_LANGUAGE = 0;
constexpr LANGID DEFAULT_SUBLANGUAGE = 0x400;

struct Language {
    std::string_view code;
    WORD primary_id;
};

// The plain locales C and POSIX count as English, and nb, nn and no share one number.
constexpr Language LANGUAGES[] = { { "C", 0x09 }, { "POSIX", 0x09 }, { "af", 0x36 }, { "ar", 0x01 },
    { "as", 0x4D }, { "az", 0x2C }, { "be", 0x23 }, { "bg", 0x02 }, { "bn", 0x45 }, { "ca", 0x03 },
    { "cs", 0x05 }, { "da", 0x06 }, { "de", 0x07 }, { "el", 0x08 }, { "en", 0x09 }, { "es", 0x0A },
    { "et", 0x25 }, { "eu", 0x2D }, { "fa", 0x29 }, { "fi", 0x0B }, { "fo", 0x38 }, { "fr", 0x0C },
    { "gu", 0x47 }, { "he", 0x0D }, { "hi", 0x39 }, { "hr", 0x1A }, { "hu", 0x0E }, { "hy", 0x2B },
    { "id", 0x21 }, { "is", 0x0F }, { "it", 0x10 }, { "ja", 0x11 }, { "ka", 0x37 }, { "kk", 0x3F },
    { "kn", 0x4B }, { "ko", 0x12 }, { "ks", 0x60 }, { "lt", 0x27 }, { "lv", 0x26 }, { "mk", 0x2F },
    { "ml", 0x4C }, { "mr", 0x4E }, { "ms", 0x3E }, { "nb", 0x14 }, { "ne", 0x61 }, { "nl", 0x13 },
    { "nn", 0x14 }, { "no", 0x14 }, { "or", 0x48 }, { "pa", 0x46 }, { "pl", 0x15 }, { "pt", 0x16 },
    { "ro", 0x18 }, { "ru", 0x19 }, { "sa", 0x4F }, { "sd", 0x59 }, { "sk", 0x1B }, { "sl", 0x24 },
    { "sq", 0x1C }, { "sv", 0x1D }, { "sw", 0x41 }, { "ta", 0x49 }, { "te", 0x4A }, { "th", 0x1E },
    { "tr", 0x1F }, { "tt", 0x44 }, { "uk", 0x22 }, { "ur", 0x20 }, { "uz", 0x43 }, { "vi", 0x2A },
    { "zh", 0x04 } };

// The first of the variables that is set and not empty.
std::string_view setting(std::initializer_list<const char*> variables, std::string_view fallback)
{
    // The result points into the environment or at the fallback, so use it before the environment
    // is changed.
    for (const char* variable : variables) {
        if (const char* value = std::getenv(variable); value && *value)
            return value;
    }
    return fallback;
}

}

BOOL GetVersionEx(OSVERSIONINFO* version)
{
    // Fills in the major version alone; the other fields keep what the caller put there.
    version->dwMajorVersion = MAJOR_VERSION;
    return TRUE;
}

// Goes by the locale's name alone, which also works for one that the host has not installed.
LANGID GetSystemDefaultLangID()
{
    // The order of precedence is that of POSIX: LC_ALL overrides the category's own variable, and
    // LANG comes last.
    const std::string_view locale = setting({ "LC_ALL", "LC_MESSAGES", "LANG" }, "C");
    // Cuts off territory, code set and modifier: de_DE.UTF-8 becomes de, whose 0x07 with 0x400
    // gives 0x407. A name without these is kept whole, since npos as a length means all of it.
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const Language& language : LANGUAGES) {
        if (language.code == code)
            return DEFAULT_SUBLANGUAGE | language.primary_id;
    }
    return NEUTRAL_LANGUAGE;
}

BOOL SystemParametersInfo(UINT action, UINT size, void* data, UINT)
{
    if (action != SPI_GETPLATFORMTYPE || !data)
        return fail(ERROR_INVALID_PARAMETER);
    const std::u16string type = from_utf8(setting({ "TARVESK_PLATFORM_TYPE" }, "PocketPC"));
    // The size counts bytes but the copy counts units, so 64 bytes give a capacity of 32.
    return copy_name(type, static_cast<LPWSTR>(data), size / sizeof(WCHAR)) ? TRUE : fail(ERROR_MORE_DATA);
}
