#include "platform/keys.h"
#include "platform/screen_x11/nested_keyboard.h"
#include "platform/utf8.h"
#include "support/child_process.h"
#include "support/line_receiver.h"
#include "support/random_text.h"
#include "support/x_server.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

// Xlib's macros would break GoogleTest's headers.
#include "platform/screen_x11/request_hook.h"
#include "screen_x11/key_injector.h"
#include "screen_x11/virtual_keys.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {
namespace {

using namespace tarvesk::test;
using namespace std::chrono_literals;

// Far more characters outside any one keymap than there are unused keycodes.
constexpr std::u16string_view ALPHABET = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                         u"abcmqwyzABCMQWYZ 1@#<>(^~`éÉüß€";

// Russian with capitals: more symbols than the unused keycodes of the server's keymap hold.
constexpr std::u16string_view RUSSIAN = u"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

constexpr std::chrono::milliseconds HUMAN_PACE(250);
constexpr std::chrono::milliseconds FIFTY_A_SECOND(20);

// The injector on a thread and a connection of its own, which waits on the server and the clock as the
// panel's message loop does. It ends when the object does, and its end sends what still waits.
class Typist {
public:
    Typist()
        : thread([this] { run(); })
    {
    }

    ~Typist()
    {
        order(nullptr);
        thread.join();
        close(wake_descriptor);
    }
    Typist(const Typist&) = delete;
    Typist& operator=(const Typist&) = delete;

    void send_character(char16_t character)
    {
        order([character](KeyInjector& injector) { injector.send_character(character); });
    }

    void send_key(BYTE virtual_key, bool down)
    {
        order([virtual_key, down](KeyInjector& injector) { injector.send_key(virtual_key, down); });
    }

    void hit(BYTE virtual_key)
    {
        send_key(virtual_key, true);
        send_key(virtual_key, false);
    }

    // Has the injector's thread call this as a request hook on its connection, until it is given none.
    // Returns once the thread has taken it.
    void after_each_request(std::function<void()> call)
    {
        std::promise<void> taken;
        order([&](KeyInjector&) {
            hook.reset();
            if (call)
                hook.emplace(display, std::move(call));
            taken.set_value();
        });
        taken.get_future().wait();
    }

    void type(std::u16string_view text, std::chrono::milliseconds pace)
    {
        for (const char16_t character : text) {
            send_character(character);
            std::this_thread::sleep_for(pace);
        }
    }

private:
    using Order = std::function<void(KeyInjector&)>;

    // An empty order ends the thread.
    void order(Order next)
    {
        const std::scoped_lock hold(lock);
        orders.push_back(std::move(next));
        eventfd_write(wake_descriptor, 1);
    }

    void run()
    {
        display = XOpenDisplay(nullptr);
        if (!display)
            return;
        {
            // Xlib's own handler ends the process when the connection is lost.
            KeyInjector injector(display, [] { return false; });
            for (;;) {
                while (XPending(display) > 0) {
                    XEvent event;
                    XNextEvent(display, &event);
                    injector.on_event(event);
                }
                if (!carry_out_orders(injector))
                    break;
                injector.resume();
                wait(injector.next_resumption());
            }
        }
        hook.reset();
        XCloseDisplay(display);
    }

    bool carry_out_orders(KeyInjector& injector)
    {
        std::deque<Order> taken;
        {
            const std::scoped_lock hold(lock);
            taken.swap(orders);
        }
        for (const Order& next : taken) {
            if (!next)
                return false;
            next(injector);
        }
        return true;
    }

    void wait(std::optional<KeyInjector::Clock::time_point> resumption) const
    {
        int timeout = -1;
        if (resumption) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(*resumption - KeyInjector::Clock::now());
            timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        }
        pollfd sources[] = { { ConnectionNumber(display), POLLIN, 0 }, { wake_descriptor, POLLIN, 0 } };
        poll(sources, std::size(sources), timeout);
        eventfd_t wakes = 0;
        if (sources[1].revents & POLLIN)
            eventfd_read(wake_descriptor, &wakes);
    }

    Display* display = nullptr; // The thread's own.
    std::optional<RequestHook> hook;
    int wake_descriptor = eventfd(0, EFD_NONBLOCK);
    std::mutex lock;
    std::deque<Order> orders;
    std::thread thread;
};

class KeyInjectorTest : public testing::Test {
protected:
    static void load_keymap(const std::string& layout)
    {
        ASSERT_EQ(ChildProcess({ "setxkbmap", "-layout", layout }).wait(), 0);
    }

    // Waiting for each line keeps a starved program from falling behind by more keys than can stay bound.
    void expect_line_arrives(const std::u16string& text, std::chrono::milliseconds pace = FIFTY_A_SECOND)
    {
        typist->type(text + u'\n', pace);
        EXPECT_EQ(receiver->next_line(), to_utf8(text));
    }

    TestDevice device;
    XServer server { 640, 480 };
    XUser user;
    std::unique_ptr<LineReceiver> receiver = start_receiver(Receiver::Terminal, user, device);
    std::optional<Typist> typist { std::in_place };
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
        XSync(user.connection(), False);
    }
};

TEST_P(AnyKeyboardTest, FourHundredCharactersAndAShortcutArrive)
{
    for (unsigned line = 0; line < 16; ++line)
        expect_line_arrives(RandomText(ALPHABET, line + 1).text(25));

    typist->send_key(VK_CONTROL, true);
    typist->hit('C');
    typist->send_key(VK_CONTROL, false);
    typist->hit(VK_LEFT);
    typist->hit(VK_RETURN);
    EXPECT_EQ(receiver->next_line(), "\x03\x1b[D");
}

INSTANTIATE_TEST_SUITE_P(Keyboards, AnyKeyboardTest,
    testing::Values(Keyboard { "American", "us", 0, 0 }, Keyboard { "FrenchWithCapsLock", "fr", 0, LockMask },
        Keyboard { "RussianAsSecondGroup", "us,ru", 1, 0 }),
    [](const auto& info) { return info.param.name; });

// What the injector keeps of the server's keyboard follows whatever anybody else does to it meanwhile.
TEST_F(KeyInjectorTest, FollowsAnotherKeymapAndTheModifiersOfOtherKeyboards)
{
    expect_line_arrives(u"yzж\U0001F600");
    load_keymap("de");
    expect_line_arrives(u"yzж");
    load_keymap("us,ru");
    expect_line_arrives(u"qЖ");

    Display* other = user.connection();
    XkbLockGroup(other, XkbUseCoreKbd, 1);
    XSync(other, False);
    expect_line_arrives(u"qwЖж");
    XkbLockModifiers(other, XkbUseCoreKbd, LockMask, LockMask);
    XSync(other, False);
    expect_line_arrives(u"aAжЖ");
    XkbLockModifiers(other, XkbUseCoreKbd, LockMask, 0);
    XkbLockGroup(other, XkbUseCoreKbd, 0);
    const KeyCode shift = XKeysymToKeycode(other, XK_Shift_L);
    XTestFakeKeyEvent(other, shift, True, CurrentTime);
    XSync(other, False);
    typist->type(u"aZж", FIFTY_A_SECOND);
    XTestFakeKeyEvent(other, shift, False, CurrentTime);
    XSync(other, False);
    typist->type(u"\n", FIFTY_A_SECOND);
    EXPECT_EQ(receiver->next_line(), "aZж");
}

// Another program may give a keycode a meaning of its own just as the injector lends it. The injector must
// see that before it presses the key, and lend one again.
TEST_F(KeyInjectorTest, AKeycodeTakenByAnotherProgramAsItIsLentIsNotPressed)
{
    // The injector lends a character's Unicode keysym.
    constexpr KeySym LENT = 0x01000000 | U'ж';
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    int first = 0;
    int last = 0;
    XDisplayKeycodes(other, &first, &last);
    bool taken = false;
    typist->after_each_request([&] {
        if (taken)
            return;
        int per_key = 0;
        const std::unique_ptr<KeySym, decltype(&XFree)> symbols(
            XGetKeyboardMapping(other, static_cast<KeyCode>(first), last - first + 1, &per_key), XFree);
        for (int code = first; code <= last && !taken; ++code) {
            const KeySym* key = symbols.get() + static_cast<std::ptrdiff_t>(code - first) * per_key;
            if (std::find(key, key + per_key, LENT) != key + per_key) {
                KeySym own = XK_Cyrillic_ya;
                XChangeKeyboardMapping(other, static_cast<KeyCode>(code), 1, &own, 1);
                XSync(other, False);
                taken = true;
            }
        }
    });
    typist->send_character(u'ж');
    typist->send_character(u'\n');
    EXPECT_EQ(receiver->next_line(), "ж");
    typist->after_each_request(nullptr);
    EXPECT_TRUE(taken);
    XCloseDisplay(other);
}

TEST_F(KeyInjectorTest, LeavesTheKeyboardAsItWas)
{
    const std::vector<XId> keymap = user.keymap();
    expect_line_arrives(u"Ёж");
    typist->send_key(VK_CONTROL, true);
    EXPECT_TRUE(wait_until([&] { return user.is_any_key_down(); }));
    EXPECT_NE(user.keymap(), keymap);

    typist.reset();
    EXPECT_FALSE(user.is_any_key_down());
    EXPECT_EQ(user.keymap(), keymap);
}

// Keys that come faster than keycodes can be lent again wait their turn, and the last of them are sent
// before the injector ends.
TEST_F(KeyInjectorTest, KeysThatWaitForAKeycodeKeepTheirOrder)
{
    const std::u16string text = RandomText(RUSSIAN, 7).text(150);
    typist->type(text, 0ms);
    typist->hit(VK_BACK);
    typist->send_character(u'\n');
    typist.reset();
    EXPECT_EQ(receiver->next_line(), to_utf8(text.substr(0, text.size() - 1)));
}

// The news of the injector's own Shift around a capital may come in halves, and the half that says Shift is
// down must not decide the next key. A hundred thousand characters sent back to back keep the server behind
// the injector, so that such halves come many times over.
TEST_F(KeyInjectorTest, ItsOwnShiftNeverSeemsHeld)
{
    constexpr std::u16string_view MIXED_CASE =
        u"abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ@#$%&*(";
    RandomText random(MIXED_CASE, 3);
    std::vector<std::u16string> lines(1000);
    for (std::u16string& line : lines) {
        line = random.text(100);
        typist->type(line + u'\n', 0ms);
    }
    for (const std::u16string& line : lines)
        EXPECT_EQ(receiver->next_line(), to_utf8(line));
}

// Far more symbols than keycodes can be lent for before the end gives up, and only their count is told: one
// for each key that did not arrive, though a space or an Enter goes as a press and a release, and a Shift
// held around a space as two more. A Ctrl tapped on its own is a key too, one that shows nothing.
TEST_F(KeyInjectorTest, TellsHowManyKeysItDroppedAtItsEnd)
{
    constexpr char16_t FIRST_IDEOGRAPH = u'\u4E00';
    constexpr int LINES = 50;
    constexpr int WORDS = 10;
    constexpr int WORD_LENGTH = 10;
    std::vector<std::u16string> keys; // What each key gives, in the order typed.
    for (int line = 0; line < LINES; ++line) {
        typist->hit(VK_CONTROL);
        keys.emplace_back();
        for (int word = 0; word < WORDS; ++word) {
            if (word % 3 == 2) {
                typist->send_key(VK_SHIFT, true);
                typist->hit(VK_SPACE);
                typist->send_key(VK_SHIFT, false);
                keys.emplace_back(u" ");
            } else if (word > 0) {
                typist->hit(VK_SPACE);
                keys.emplace_back(u" ");
            }
            for (int i = 0; i < WORD_LENGTH; ++i) {
                const auto ideograph =
                    static_cast<char16_t>(FIRST_IDEOGRAPH + (line * WORDS + word) * WORD_LENGTH + i);
                typist->send_character(ideograph);
                keys.emplace_back(1, ideograph);
            }
        }
        typist->hit(VK_RETURN);
        keys.emplace_back(u"\n");
    }
    testing::internal::CaptureStderr();
    typist.reset();
    const std::string log = testing::internal::GetCapturedStderr();

    std::size_t dropped = 0;
    ASSERT_EQ(std::sscanf(log.c_str(), "Dropped %zu waiting keys.\n", &dropped), 1) << log;
    EXPECT_EQ(log, "Dropped " + std::to_string(dropped) + " waiting keys.\n");
    ASSERT_GT(dropped, 0U);
    ASSERT_LE(dropped, keys.size());
    std::u16string arrived;
    for (auto key = keys.begin(); key != keys.end() - static_cast<std::ptrdiff_t>(dropped); ++key)
        arrived += *key;
    user.hit_key(XK_Return);
    for (std::size_t start = 0, end = 0; start <= arrived.size(); start = end + 1) {
        end = std::min(arrived.find(u'\n', start), arrived.size());
        EXPECT_EQ(receiver->next_line(), to_utf8(arrived.substr(start, end - start)));
    }
}

TEST_F(KeyInjectorTest, TakesOverTheKeycodesThatAKilledProcessLeftBound)
{
    const std::vector<XId> keymap = user.keymap();
    Keymap left_behind = Keymap::read(user.connection()).value();
    for (const Keymap::Stroke stroke : left_behind.lendable_strokes(true))
        left_behind.lend(stroke, XK_Greek_alpha);
    XSync(user.connection(), False);

    expect_line_arrives(u"да");
    typist.reset();
    EXPECT_EQ(user.keymap(), keymap);
}

// The injector beside a second keyboard, on a nested server.
class BesideAnotherKeyboard : public testing::Test {
protected:
    TestDevice device;
    XServer host { 640, 480 };
    XUser at_host;
    XServer nested { { "Xephyr", "-screen", "640x480" } };
    XUser user;
    NestedKeyboard other { at_host, user.connection() };
    std::unique_ptr<LineReceiver> receiver = start_receiver(Receiver::Terminal, user, device);
    Typist typist;
};

// When the server turns from one keyboard's map to another's, every client takes in the whole map again, and
// the injector must give them time for it before its next key. The server's own clock says when each client
// was told of a turn and when the next key went out.
TEST_F(BesideAnotherKeyboard, GivesClientsTimeToTakeInATurnFromIt)
{
    constexpr Time TIME_FOR_A_WHOLE_MAP = 50;
    Display* watcher = XOpenDisplay(nullptr);
    ASSERT_NE(watcher, nullptr);
    int xkb_events = 0;
    int unused = 0;
    int input_opcode = 0;
    ASSERT_TRUE(XkbQueryExtension(watcher, &unused, &xkb_events, &unused, nullptr, nullptr));
    XkbSelectEvents(watcher, XkbUseCoreKbd, XkbNewKeyboardNotifyMask, XkbNewKeyboardNotifyMask);
    ASSERT_TRUE(XQueryExtension(watcher, "XInputExtension", &input_opcode, &unused, &unused));
    unsigned char mask_bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask_bits, XI_RawKeyPress);
    XIEventMask mask { XIAllMasterDevices, sizeof mask_bits, mask_bits };
    XISelectEvents(watcher, DefaultRootWindow(watcher), &mask, 1);
    XSync(watcher, False);

    // The first key turns the server back to XTest's map, and so does the first after another use.
    for (const std::u16string text : { u"yz", u"zy" }) {
        other.use();
        typist.type(text + u'\n', FIFTY_A_SECOND);
        EXPECT_EQ(receiver->next_line(), to_utf8(text));
    }

    std::vector<Time> turns;
    std::vector<Time> presses;
    while (XPending(watcher) > 0) {
        XEvent event;
        XNextEvent(watcher, &event);
        if (event.type == xkb_events
            && reinterpret_cast<XkbEvent&>(event).any.xkb_type == XkbNewKeyboardNotify)
            turns.push_back(reinterpret_cast<XkbEvent&>(event).any.time);
        if (event.type == GenericEvent && event.xcookie.extension == input_opcode
            && XGetEventData(watcher, &event.xcookie)) {
            const auto& press = *static_cast<XIRawEvent*>(event.xcookie.data);
            if (press.sourceid != other.id())
                presses.push_back(press.time);
            XFreeEventData(watcher, &event.xcookie);
        }
    }
    XCloseDisplay(watcher);

    // To the other keyboard's map and back, twice.
    EXPECT_GE(turns.size(), 4U);
    ASSERT_FALSE(presses.empty());
    for (const Time turn : turns) {
        const auto next_press =
            std::find_if(presses.begin(), presses.end(), [&](Time press) { return press >= turn; });
        if (next_press != presses.end()) {
            EXPECT_GE(*next_press - turn, TIME_FOR_A_WHOLE_MAP)
                << "a key came " << *next_press - turn << " ms after a turn";
        }
    }
}

// Another keyboard in steady use turns the server from XTest's map again and again, more often than clients
// take in a whole map, as a key held down on it does. Each key gives them that time once and then goes out
// all the same, since its own press turns the server back.
TEST_F(BesideAnotherKeyboard, KeysDoNotWaitForAnotherKeyboardToRest)
{
    constexpr auto TAPPING_TIME = 2s;
    constexpr auto BETWEEN_TAPS = 30ms;
    const std::unique_ptr<Display, decltype(&XCloseDisplay)> hand(
        XOpenDisplay(host.display().c_str()), XCloseDisplay);
    ASSERT_NE(hand, nullptr);
    const KeyCode no_symbol = unused_keycode(hand.get());
    std::atomic<bool> tapping = true;
    const std::jthread tapper([&] {
        const auto end = std::chrono::steady_clock::now() + TAPPING_TIME;
        while (std::chrono::steady_clock::now() < end) {
            for (const Bool down : { True, False })
                XTestFakeKeyEvent(hand.get(), no_symbol, down, CurrentTime);
            XFlush(hand.get());
            std::this_thread::sleep_for(BETWEEN_TAPS);
        }
        tapping = false;
    });
    ASSERT_TRUE(wait_until([&] { return other.is_shown(); }));

    // Letters that both keyboards' maps have on the same keys.
    const std::u16string text = u"abcdefghijkl";
    typist.type(text + u'\n', 0ms);
    EXPECT_EQ(receiver->next_line(), to_utf8(text));
    EXPECT_TRUE(tapping) << "the line waited until the other keyboard rested";
}

struct Pace {
    const char* name;
    std::chrono::milliseconds between_keys;
};

class ProgramTest : public testing::TestWithParam<std::tuple<Receiver, Pace>> { };

// Every character reaches each of the programs that people type into, at the first use of each and later,
// at a human pace and in a burst.
TEST_P(ProgramTest, GetsEveryCharacterOfRussianWithCapitals)
{
    const auto [program, pace] = GetParam();
    TestDevice device;
    XServer server(640, 480);
    XUser user;
    const std::unique_ptr<LineReceiver> receiver = start_receiver(program, user, device, { 640, 200 });
    Typist typist;
    const int length = pace.between_keys >= HUMAN_PACE ? 20 : 100;
    for (unsigned line = 0; line < 3; ++line) {
        const std::u16string text = RandomText(RUSSIAN, line + 11).text(length);
        typist.type(text + u'\n', pace.between_keys);
        EXPECT_EQ(receiver->next_line(), to_utf8(text));
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest,
    testing::Combine(testing::Values(Receiver::Terminal, Receiver::Chromium, Receiver::Firefox,
                         Receiver::QtLineEdit, Receiver::GtkEntry),
        testing::Values(Pace { "HumanPace", HUMAN_PACE }, Pace { "FiftyASecond", FIFTY_A_SECOND })),
    [](const auto& info) {
        return std::string(name_of(std::get<0>(info.param))) + std::get<1>(info.param).name;
    });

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
