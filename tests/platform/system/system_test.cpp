/*
 * Checks what a program learns about its system: the default language, the platform type, and
 * class identifiers read from text. The first two depend on environment variables.
 */
#include "forked_process.h"
#include "platform/com.h"
#include "platform/system.h"

#include <gtest/gtest.h>

namespace tarvesk::test {
namespace {

TEST(System, TheLanguageFollowsTheLocalesNameEvenIfItIsNotInstalled)
{
    // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG. So
    // de_DE@euro gives German, 0x07, although LANG says fr. C and no name at all give English,
    // 0x09, while fil gives 0.
    const struct {
        const char *all, *messages, *lang;
        int language;
    } cases[] = {
        { "ru_RU.UTF-8", "de_DE", "fr", 0x19 },
        { "", "de_DE@euro", "fr", 0x07 },
        { "", "", "fr", 0x0C },
        { "", "", "C.UTF-8", 0x09 },
        { "", "", "", 0x09 },
        { "", "", "fil_PH", 0 },
    };
    for (const auto& locale : cases) {
        // Each case has its own process, so its environment ends with it. These language numbers
        // are small enough for an exit code.
        ForkedProcess program([&] {
            setenv("LC_ALL", locale.all, 1);
            setenv("LC_MESSAGES", locale.messages, 1);
            setenv("LANG", locale.lang, 1);
            _exit(PRIMARYLANGID(GetSystemDefaultLangID()));
        });
        EXPECT_EQ(program.wait(), locale.language)
            << locale.all << '/' << locale.messages << '/' << locale.lang;
    }
}

TEST(System, ThePlatformTypeIsASetting)
{
    // Nine units just hold PocketPC with its terminator. Smartphone would need eleven, so the call
    // has to fail.
    WCHAR type[9] = {};
    setenv("TARVESK_PLATFORM_TYPE", "Smartphone", 1);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETPLATFORMTYPE, sizeof(type), type, 0));
    unsetenv("TARVESK_PLATFORM_TYPE");
    EXPECT_TRUE(SystemParametersInfo(SPI_GETPLATFORMTYPE, sizeof(type), type, 0));
    EXPECT_EQ(std::u16string(type), u"PocketPC");
}

TEST(System, ClassIdentifiersAreReadInTheRegistrysFormOnly)
{
    CLSID id;
    // Letter case may be mixed, but the braces are required. The texts refused below are empty,
    // lack the braces, hold a G among the digits or go on after the closing brace.
    EXPECT_EQ(CLSIDFromString(u"{5B1C7D20-4e93-4A6F-8C21-0D4E7A9B3F15}", &id), S_OK);
    EXPECT_EQ(id, (CLSID { 0x5B1C7D20, 0x4E93, 0x4A6F, { 0x8C, 0x21, 0x0D, 0x4E, 0x7A, 0x9B, 0x3F, 0x15 } }));
    for (const LPCWSTR text : { u"", u"5B1C7D20-4E93-4A6F-8C21-0D4E7A9B3F15",
             u"{5B1C7D20-4E93-4A6F-8C21-0D4E7A9B3F1G}", u"{5B1C7D20-4E93-4A6F-8C21-0D4E7A9B3F15}x" })
        EXPECT_EQ(CLSIDFromString(text, &id), E_INVALIDARG);
}

}
}
