#include "core/system_language.h"

#include "core/text.h"
#include "platform/system.h"

namespace tarvesk {

namespace {

struct Language {
    WORD primary_id;
    const char* code;
    const char* name;
};

constexpr Language LANGUAGE_TABLE[] = {
    { 0x01, "AR", "ARABIC" },
    { 0x02, "BG", "BULGARIAN" },
    { 0x03, "CA", "CATALAN" },
    { 0x04, "ZH", "CHINESE" },
    { 0x05, "CS", "CZECH" },
    { 0x06, "DA", "DANISH" },
    { 0x07, "DE", "GERMAN" },
    { 0x08, "EL", "GREEK" },
    { 0x09, "EN", "ENGLISH" },
    { 0x0A, "ES", "SPANISH" },
    { 0x0B, "FI", "FINNISH" },
    { 0x0C, "FR", "FRENCH" },
    { 0x0D, "HE", "HEBREW" },
    { 0x0E, "HU", "HUNGARIAN" },
    { 0x0F, "IS", "ICELANDIC" },
    { 0x10, "IT", "ITALIAN" },
    { 0x11, "JA", "JAPANESE" },
    { 0x12, "KO", "KOREAN" },
    { 0x13, "NL", "DUTCH" },
    { 0x14, "NO", "NORWEGIAN" },
    { 0x15, "PL", "POLISH" },
    { 0x16, "PT", "PORTUGUESE" },
    { 0x18, "RO", "ROMANIAN" },
    { 0x19, "RU", "RUSSIAN" },
    { 0x1A, "HR", "CROATIAN" },
    { 0x1B, "SK", "SLOVAK" },
    { 0x1C, "SQ", "ALBANIAN" },
    { 0x1D, "SV", "SWEDISH" },
    { 0x1E, "TH", "THAI" },
    { 0x1F, "TR", "TURKISH" },
    { 0x20, "UR", "URDU" },
    { 0x21, "ID", "INDONESIAN" },
    { 0x22, "UK", "UKRAINIAN" },
    { 0x23, "BE", "BYELORUSSIAN" },
    { 0x24, "SL", "SLOVENIAN" },
    { 0x25, "ET", "ESTONIAN" },
    { 0x26, "", "LATVIAN" },
    { 0x27, "LT", "LITHUANIAN" },
    { 0x29, "FA", "PERSIAN" },
    { 0x2A, "VI", "VIETNAMESE" },
    { 0x2B, "HY", "ARMENIAN" },
    { 0x2C, "AZ", "AZERBAIJANI" },
    { 0x2D, "EU", "BASQUE" },
    { 0x2F, "MK", "MACEDONIAN" },
    { 0x36, "AF", "AFRIKAANS" },
    { 0x37, "KA", "GEORGIAN" },
    { 0x38, "FO", "FAROESE" },
    { 0x39, "HI", "HINDI" },
    { 0x3E, "MS", "MALAY" },
    { 0x3F, "KK", "KAZAKH" },
    { 0x41, "SW", "SWAHILI" },
    { 0x43, "UZ", "UZBEK" },
    { 0x44, "TT", "TATAR" },
    { 0x45, "", "BENGALI" },
    { 0x46, "PA", "PUNJABI" },
    { 0x47, "GU", "GUJARATI" },
    { 0x48, "OR", "ORIYA" },
    { 0x49, "TA", "TAMIL" },
    { 0x4A, "TE", "TELUGU" },
    { 0x4B, "KN", "KANNADA" },
    { 0x4C, "ML", "MALAYALAM" },
    { 0x4D, "AS", "ASSAMESE" },
    { 0x4E, "MR", "MARATHI" },
    { 0x4F, "SA", "SANSKRIT" },
    { 0x59, "SD", "SINDHI" },
    { 0x60, "KS", "KASHMIRI" },
    { 0x61, "NE", "NEPALI" },
};

}

void get_system_language(std::u16string& name, std::u16string* code)
{
    const WORD id = PRIMARYLANGID(GetSystemDefaultLangID());
    const Language* row = std::ranges::find(LANGUAGE_TABLE, id, &Language::primary_id);
    const bool known = row != std::end(LANGUAGE_TABLE);
    widen(known ? row->name : "", name);
    if (code)
        widen(known ? row->code : "", *code);
}

}
