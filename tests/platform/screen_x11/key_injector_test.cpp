#include "platform/keys.h"
#include "platform/utf8.h"
#include "support/x_server.h"
#include "support/x_terminal.h"

#include <gtest/gtest.h>

#include <random>

// Xlib's macros would break GoogleTest's headers.
#include "screen_x11/key_injector.h"
#include "screen_x11/virtual_keys.h"

#include <X11/keysym.h>

namespace platform {
namespace {

using namespace tarvesk::test;

// Far more characters outside any one keymap than there are unused keycodes.
constexpr std::u16string_view ALPHABET = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                         u"abcmqwyzABCMQWYZ 1@#<>(^~`éÉüß€";

class KeyInjectorTest : public testing::Test {
protected:
    static void load_keymap(const std::string& layout)
    {
        ASSERT_EQ(ChildProcess({ "setxkbmap", "-layout", layout }).wait(), 0);
    }

    void type(std::u16string_view text)
    {
        constexpr std::chrono::milliseconds FIFTY_A_SECOND(20);
        for (const char16_t character : text) {
            injector->send_character(character);
            std::this_thread::sleep_for(FIFTY_A_SECOND);
        }
    }

    // Waiting for each line keeps a starved terminal from falling behind by more keys than can stay bound.
    void expect_line_arrives(const std::u16string& text)
    {
        type(text + u'\n');
        EXPECT_EQ(terminal.next_line(), to_utf8(text));
    }

    void hit(BYTE virtual_key)
    {
        injector->send_key(virtual_key, true);
        injector->send_key(virtual_key, false);
    }

    TestDevice device;
    XServer server;
    XUser user;
    XTerminal terminal { user, device };
    std::optional<KeyInjector> injector { user.connection() };
};

struct Keyboard {
    const char* name;
    const char* layout;
    unsigned group;
    unsigned locks;
};

class AnyKeyboardTest : public KeyInjectorTest, public testing::WithParamInterface<Keyboard> {
protected:
    void SetUp() override
    {
        load_keymap(GetParam().layout);
        XkbLockGroup(user.connection(), XkbUseCoreKbd, GetParam().group);
        XkbLockModifiers(user.connection(), XkbUseCoreKbd, LockMask, GetParam().locks);
    }
};

TEST_P(AnyKeyboardTest, FourHundredCharactersAndAShortcutArrive)
{
    std::mt19937 random(1);
    for (int line = 0; line < 16; ++line) {
        std::u16string text(25, u' ');
        for (char16_t& character : text)
            character = ALPHABET[random() % ALPHABET.size()];
        expect_line_arrives(text);
    }

    injector->send_key(VK_CONTROL, true);
    hit('C');
    injector->send_key(VK_CONTROL, false);
    hit(VK_LEFT);
    hit(VK_RETURN);
    EXPECT_EQ(terminal.next_line(), "\x03\x1b[D");
}

INSTANTIATE_TEST_SUITE_P(Keyboards, AnyKeyboardTest,
    testing::Values(Keyboard { "American", "us", 0, 0 }, Keyboard { "FrenchWithCapsLock", "fr", 0, LockMask },
        Keyboard { "RussianAsSecondGroup", "us,ru", 1, 0 }),
    [](const auto& info) { return info.param.name; });

TEST_F(KeyInjectorTest, NoticesAnotherKeymap)
{
    expect_line_arrives(u"yzж\U0001F600");
    load_keymap("de");
    expect_line_arrives(u"yzж");
}

TEST_F(KeyInjectorTest, LeavesTheKeyboardAsItWas)
{
    const std::vector<XId> keymap = user.keymap();
    expect_line_arrives(u"Ёж");
    injector->send_key(VK_CONTROL, true);
    EXPECT_TRUE(user.is_any_key_down());
    EXPECT_NE(user.keymap(), keymap);

    injector.reset();
    EXPECT_FALSE(user.is_any_key_down());
    EXPECT_EQ(user.keymap(), keymap);
}

TEST_F(KeyInjectorTest, TakesOverTheKeycodesThatAKilledProcessLeftBound)
{
    const std::vector<XId> keymap = user.keymap();
    Keymap left_behind = Keymap::read(user.connection()).value();
    for (const Keymap::Stroke stroke : left_behind.lendable_strokes(true))
        left_behind.lend(stroke, XK_Greek_alpha);

    expect_line_arrives(u"да");
    injector.reset();
    EXPECT_EQ(user.keymap(), keymap);
}

TEST(VirtualKeysTest, EveryKeyComesBackAsItself)
{
    for (int key = 1; key <= 0xFF; ++key) {
        const KeySym keysym = keysym_of(static_cast<BYTE>(key));
        EXPECT_EQ(virtual_key_of(keysym), keysym == NoSymbol ? 0 : key);
    }
    EXPECT_EQ(keysym_of(VK_END), XK_End);
    EXPECT_EQ(keysym_of(VK_DOWN), XK_Down);
    EXPECT_EQ(keysym_of(VK_F9), XK_F9);
    EXPECT_EQ(virtual_key_of(XK_Q), 'Q');
}

}
}
