// Measures the running panel of an installed device at 192 dpi beside two small X keyboards,
// matchbox-keyboard and xvkbd as Debian ships them, and beside a bare client that only answers a button with
// an XTest key. They share one screen and take their turns round by round, so that a busy moment of the
// machine falls on all of them alike. The panel keeps itself above other windows, so the others lie over one
// rectangle of the board's size just above it, and the one whose turn it is is raised.
//
// A peer's keys are found by tapping a grid over the part of its window that holds the letters and noting
// which letter each point gives; the point nearest the middle of each letter's points is its key. The peer is
// started afresh after that search, so that any Shift or Caps Lock that the search hit is gone. Whether a
// keyboard types on the press or on the release is found by holding a key, and its time runs from that event.
#include "end_to_end/handheld.h"
#include "keyboard/model/layout_settings.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <span>

using namespace tarvesk;
using namespace tarvesk::test;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

namespace {

constexpr SIZE SCREEN = { 480, 640 };
constexpr int DPI = 192;

// Rounds of taps on each keyboard in turn; the first keyboard of a round moves on by one each round.
constexpr int ROUNDS = 10;
constexpr int TAPS_A_ROUND = 20;
// The stylus rests on the key for a moment, as a real one does, and again before the next tap.
constexpr std::chrono::milliseconds REST(25);
// A keyboard that has just come to the top repaints itself before its first tap.
constexpr std::chrono::milliseconds TIME_TO_SETTLE(200);
// A hold this long shows whether a keyboard types on the press.
constexpr std::chrono::milliseconds HOLD_TO_TELL(300);
constexpr int HOLDS_TO_TELL = 3;

constexpr std::chrono::seconds IDLE_TIME(10);
constexpr int WARM_UP_TAPS = 100;
constexpr int TAPS = 10000;

// The search for a peer's keys: how many points across and down the letters' part of its window, how long a
// point that hits no key is waited on, and how long after a key its events count as one tap's.
constexpr int SEARCH_COLUMNS = 48;
constexpr int SEARCH_ROWS = 12;
constexpr std::chrono::milliseconds MISS_LIMIT(40);
constexpr std::chrono::milliseconds QUIET_AFTER_KEY(4);
constexpr std::size_t FEWEST_KEYS = 10;

constexpr double LATENCY_TARGET = 1.0;
constexpr double MEMORY_TARGET = 2.0;
constexpr double IDLE_TARGET_PERCENT = 1.0;

constexpr double KIBIBYTES_A_MEBIBYTE = 1024;

// The number after a label in one of the kernel's files about the process; without a label, the first one.
double figure(pid_t process, const std::string& file, const std::string& label = {})
{
    std::ifstream stream("/proc/" + std::to_string(process) + "/" + file);
    for (std::string word; word != label && stream >> word;) { }
    double number = 0;
    if (!(stream >> number))
        throw std::runtime_error("cannot read the process's " + file);
    return number;
}

double resident_mebibytes(pid_t process)
{
    return figure(process, "smaps_rollup", "Rss:") / KIBIBYTES_A_MEBIBYTE;
}

double proportional_mebibytes(pid_t process)
{
    return figure(process, "smaps_rollup", "Pss:") / KIBIBYTES_A_MEBIBYTE;
}

double busy_nanoseconds(pid_t process)
{
    return figure(process, "schedstat");
}

double bytes_written(pid_t process)
{
    return figure(process, "io", "wchar:");
}

bool is_letter(KeySym keysym)
{
    return keysym >= XK_a && keysym <= XK_z;
}

// Takes the focus from the terminal, to see the key events themselves. A key is known by the symbol of its
// keycode without modifiers, so that a Shift that a keyboard sends along does not hide it.
class KeyCatcher {
public:
    explicit KeyCatcher(XUser& user)
        : display(user.connection())
    {
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display, window, KeyPressMask);
        XMapWindow(display, window);
        user.set_focus(window);
    }

    // Forgets the keys that have come so far.
    void forget() const
    {
        XSync(display, False);
        for (XEvent event; XPending(display) > 0;)
            XNextEvent(display, &event);
    }

    bool await(KeySym wanted, std::chrono::milliseconds limit) const
    {
        const Clock::time_point deadline = Clock::now() + limit;
        for (std::optional<KeySym> key; (key = next_key(deadline));) {
            if (*key == wanted)
                return true;
        }
        return false;
    }

    void await_or_throw(KeySym wanted, const std::string& keyboard) const
    {
        if (!await(wanted, PATIENCE))
            throw std::runtime_error(keyboard + " gave no " + XKeysymToString(wanted) + " for a tap");
    }

    // The keys of one tap: all that come until a short quiet after the first.
    std::vector<KeySym> keys_of_a_tap() const
    {
        std::vector<KeySym> keys;
        for (auto limit = MISS_LIMIT; const std::optional<KeySym> key = next_key(Clock::now() + limit);) {
            keys.push_back(*key);
            limit = QUIET_AFTER_KEY;
        }
        return keys;
    }

private:
    std::optional<KeySym> next_key(Clock::time_point deadline) const
    {
        pollfd connection = { ConnectionNumber(display), POLLIN, 0 };
        for (XEvent event;;) {
            while (XPending(display) > 0) {
                XNextEvent(display, &event);
                if (event.type == KeyPress)
                    return XLookupKeysym(&event.xkey, 0);
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || poll(&connection, 1, static_cast<int>(left)) <= 0)
                return std::nullopt;
        }
    }

    Display* display;
};

struct Key {
    KeySym keysym;
    POINT point;
};

enum class Trigger { Press, Release };

const char* name_of(Trigger trigger)
{
    return trigger == Trigger::Press ? "press" : "release";
}

struct Figures {
    Trigger trigger = Trigger::Release;
    double median = 0;
    double nine_in_ten = 0;
    double resident = 0;
    double proportional = 0;
    double idle_percent = 0;
    double idle_bytes = 0;
};

// One keyboard on the screen, with what is known and measured of it.
struct Contender {
    std::string name;
    pid_t pid = 0;
    XId window = 0; // Raised for its rounds.
    std::vector<Key> keys;
    std::vector<double> milliseconds;
    Figures figures;
};

XId top_level(Display* display, XId window)
{
    for (;;) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        XFree(children);
        if (parent == root || parent == None)
            return window;
        window = parent;
    }
}

XId await_window(XUser& user, const std::string& title)
{
    XId window = 0;
    await(title, [&] { return (window = user.visible_window(title)) != 0; });
    return top_level(user.connection(), window);
}

// A keyboard may resize itself after it has been placed; its own size is the one that counts.
RECT place_and_settle(XUser& user, XId window, const RECT& rect)
{
    constexpr std::chrono::milliseconds STEADY(300);
    user.place(window, rect);
    RECT settled = user.rect_of(window);
    Clock::time_point since = Clock::now();
    await("a steady window", [&] {
        const RECT now = user.rect_of(window);
        if (now != settled) {
            settled = now;
            since = Clock::now();
        }
        return Clock::now() - since >= STEADY;
    });
    return settled;
}

// The part of a peer's window that holds the letters and no key that would change what the next tap does
// beyond Shift, Control or Caps Lock, as fractions of the window.
struct Band {
    double left, top, right, bottom;
};

struct Peer {
    std::string name;
    std::vector<std::string> command;
    std::string title;
    Band letters;
};

// xvkbd has keys beside its letters that open a menu, compose, or ask for a window to type into.
const Peer PEERS[] = {
    { "matchbox-keyboard", { "matchbox-keyboard" }, "Keyboard", { 0, 0, 1, 1 } },
    { "xvkbd", { "xvkbd" }, "xvkbd - Virtual Keyboard", { 0, 0.36, 0.55, 0.81 } },
};
const Peer BARE = { "bare client", { BARE_KEYBOARD }, "Bare keyboard", { 0, 0, 1, 1 } };

POINT point_in(const RECT& rect, double x, double y)
{
    return { rect.left + static_cast<LONG>(std::lround(x * (rect.right - rect.left))),
        rect.top + static_cast<LONG>(std::lround(y * (rect.bottom - rect.top))) };
}

// The point of each letter nearest the middle of all the points that gave it, and so well inside its key.
std::vector<Key> central_points(const std::map<KeySym, std::vector<POINT>>& hits)
{
    std::vector<Key> keys;
    for (const auto& [keysym, points] : hits) {
        double x = 0;
        double y = 0;
        for (const POINT& point : points) {
            x += point.x;
            y += point.y;
        }
        x /= static_cast<double>(points.size());
        y /= static_cast<double>(points.size());
        const auto distance = [&](const POINT& point) { return std::hypot(point.x - x, point.y - y); };
        keys.push_back(
            { keysym, *std::min_element(points.begin(), points.end(), [&](const POINT& a, const POINT& b) {
                 return distance(a) < distance(b);
             }) });
    }
    return keys;
}

// The top-level window that the pointer would meet there.
XId topmost_at(Display* display, POINT point)
{
    const Window root = DefaultRootWindow(display);
    Window child = None;
    int x = 0;
    int y = 0;
    XTranslateCoordinates(display, root, root, point.x, point.y, &x, &y, &child);
    return child;
}

// A tap that met another keyboard would time that one instead.
void check_on_top(XUser& user, const std::string& name, XId window, const std::vector<POINT>& points)
{
    for (const POINT& point : points) {
        if (topmost_at(user.connection(), point) != window)
            throw std::runtime_error(name + " is not on top at (" + std::to_string(point.x) + ", "
                + std::to_string(point.y) + ")");
    }
}

std::vector<POINT> search_points(const RECT& window, const Band& band)
{
    std::vector<POINT> points;
    for (int row = 0; row < SEARCH_ROWS; ++row) {
        const double y = band.top + (band.bottom - band.top) * (row + 0.5) / SEARCH_ROWS;
        for (int column = 0; column < SEARCH_COLUMNS; ++column)
            points.push_back(
                point_in(window, band.left + (band.right - band.left) * (column + 0.5) / SEARCH_COLUMNS, y));
    }
    return points;
}

std::vector<Key> search_keys(
    XUser& user, const KeyCatcher& catcher, XId window, const RECT& rect, const Peer& peer)
{
    const std::vector<POINT> points = search_points(rect, peer.letters);
    check_on_top(user, peer.name, window, points);
    std::map<KeySym, std::vector<POINT>> hits;
    catcher.forget();
    for (const POINT& point : points) {
        user.tap(point);
        std::vector<KeySym> keys = catcher.keys_of_a_tap();
        std::erase_if(keys, [](KeySym keysym) { return !is_letter(keysym); });
        if (keys.size() == 1)
            hits[keys.front()].push_back(point);
    }
    std::vector<Key> keys = central_points(hits);
    if (keys.size() < FEWEST_KEYS)
        throw std::runtime_error("found only " + std::to_string(keys.size()) + " letters on " + peer.name);
    return keys;
}

// A peer and its process, in the given rectangle.
class RunningPeer {
public:
    RunningPeer(const Peer& peer, const std::filesystem::path& home, XUser& user, const KeyCatcher& catcher,
        const RECT& rect)
        : peer(peer)
        , home(home)
        , user(user)
    {
        std::filesystem::create_directories(home);
        start(rect);
        const RECT searched = settled;
        contender_.keys = search_keys(user, catcher, contender_.window, searched, peer);
        process.reset();
        start(rect);
        if (settled != searched)
            throw std::runtime_error(peer.name + " took another place when started again");
    }

    Contender& contender() { return contender_; }

private:
    void start(const RECT& rect)
    {
        process = std::make_unique<ChildProcess>(
            peer.command, ChildProcess::Environment { { "HOME", home }, { "LC_ALL", "C.UTF-8" } });
        contender_.name = peer.name;
        contender_.pid = process->pid();
        contender_.window = await_window(user, peer.title);
        settled = place_and_settle(user, contender_.window, rect);
        if (!process->is_running())
            throw std::runtime_error(peer.name + " has ended: " + process->errors());
    }

    const Peer& peer;
    std::filesystem::path home;
    XUser& user;
    std::unique_ptr<ChildProcess> process;
    Contender contender_;
    RECT settled {};
};

Contender our_panel(Handheld& handheld)
{
    KeyboardLayout characters;
    std::u16string short_name;
    LayoutSettings::load_layout(u"english", characters, short_name, false, false);
    const RECT board = handheld.keyboard_rect();
    Contender panel;
    panel.name = "tarvesk";
    panel.pid = handheld.panel().pid();
    panel.window = top_level(handheld.user().connection(), handheld.user().visible_window("Input panel"));
    for (KeySym keysym = XK_a; keysym <= XK_z; ++keysym) {
        const std::size_t index = characters.find(static_cast<char16_t>(keysym));
        if (index == KeyboardLayout::npos)
            continue;
        const POINT on_board = handheld.skin().character_key(index);
        panel.keys.push_back({ keysym, { board.left + on_board.x, board.top + on_board.y } });
    }
    return panel;
}

void bring_forward(XUser& user, const Contender& contender)
{
    XRaiseWindow(user.connection(), contender.window);
    XSync(user.connection(), False);
    std::this_thread::sleep_for(TIME_TO_SETTLE);
    std::vector<POINT> points;
    for (const Key& key : contender.keys)
        points.push_back(key.point);
    check_on_top(user, contender.name, contender.window, points);
}

Trigger tell_trigger(XUser& user, const KeyCatcher& catcher, const Contender& contender)
{
    std::optional<Trigger> found;
    for (int hold = 0; hold < HOLDS_TO_TELL; ++hold) {
        const Key& key = contender.keys[hold % contender.keys.size()];
        catcher.forget();
        user.press(key.point);
        const Trigger trigger = catcher.await(key.keysym, HOLD_TO_TELL) ? Trigger::Press : Trigger::Release;
        user.release();
        if (trigger == Trigger::Release)
            catcher.await_or_throw(key.keysym, contender.name);
        if (found && *found != trigger)
            throw std::runtime_error(contender.name + " types now on the press, now on the release");
        found = trigger;
        std::this_thread::sleep_for(REST);
    }
    return *found;
}

double time_tap(XUser& user, const KeyCatcher& catcher, const Contender& contender, const Key& key)
{
    catcher.forget();
    Clock::time_point start;
    if (contender.figures.trigger == Trigger::Press) {
        start = Clock::now();
        user.press(key.point);
        catcher.await_or_throw(key.keysym, contender.name);
    } else {
        user.press(key.point);
        std::this_thread::sleep_for(REST);
        start = Clock::now();
        user.release();
        catcher.await_or_throw(key.keysym, contender.name);
    }
    const double milliseconds = Milliseconds(Clock::now() - start).count();
    if (contender.figures.trigger == Trigger::Press) {
        std::this_thread::sleep_for(REST);
        user.release();
    }
    std::this_thread::sleep_for(REST);
    return milliseconds;
}

void measure_latency(XUser& user, const KeyCatcher& catcher, std::vector<Contender*>& contenders)
{
    for (Contender* contender : contenders) {
        bring_forward(user, *contender);
        contender->figures.trigger = tell_trigger(user, catcher, *contender);
    }
    for (int round = 0; round < ROUNDS; ++round) {
        for (std::size_t turn = 0; turn < contenders.size(); ++turn) {
            Contender& contender = *contenders[(round + turn) % contenders.size()];
            bring_forward(user, contender);
            for (int tap = 0; tap < TAPS_A_ROUND; ++tap) {
                const Key& key = contender.keys[(round * TAPS_A_ROUND + tap) % contender.keys.size()];
                contender.milliseconds.push_back(time_tap(user, catcher, contender, key));
            }
        }
    }
    for (Contender* contender : contenders) {
        std::vector<double>& times = contender->milliseconds;
        std::sort(times.begin(), times.end());
        contender->figures.median = times[times.size() / 2];
        contender->figures.nine_in_ten = times[times.size() * 9 / 10];
    }
}

void measure_memory(std::vector<Contender*>& contenders)
{
    for (Contender* contender : contenders) {
        contender->figures.resident = resident_mebibytes(contender->pid);
        contender->figures.proportional = proportional_mebibytes(contender->pid);
    }
}

// All at once, so that the same quiet moment counts for each.
void measure_idling(std::vector<Contender*>& contenders)
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::vector<double> nanoseconds;
    std::vector<double> bytes;
    for (const Contender* contender : contenders) {
        nanoseconds.push_back(busy_nanoseconds(contender->pid));
        bytes.push_back(bytes_written(contender->pid));
    }
    std::this_thread::sleep_for(IDLE_TIME);
    for (std::size_t i = 0; i < contenders.size(); ++i) {
        Figures& figures = contenders[i]->figures;
        const std::chrono::duration<double, std::nano> busy(
            busy_nanoseconds(contenders[i]->pid) - nanoseconds[i]);
        figures.idle_percent = 100 * (busy / IDLE_TIME);
        figures.idle_bytes = bytes_written(contenders[i]->pid) - bytes[i];
    }
}

struct Line {
    const char* label;
    double Figures::*figure;
    const char* format;
    std::optional<double> target; // The highest ratio to the best peer that counts as met.
};

const Line LINES[] = {
    { "tap to key, median, ms", &Figures::median, "%.2f", LATENCY_TARGET },
    { "tap to key, 9 in 10, ms", &Figures::nine_in_ten, "%.2f", std::nullopt },
    { "resident, MiB", &Figures::resident, "%.1f", MEMORY_TARGET },
    { "proportional, MiB", &Figures::proportional, "%.1f", MEMORY_TARGET },
    { "idle, % of a core", &Figures::idle_percent, "%.2f", std::nullopt },
    { "idle, bytes to the X server", &Figures::idle_bytes, "%.0f", std::nullopt },
};

constexpr int LABEL_WIDTH = 34;
constexpr int COLUMN_WIDTH = 18;

std::string formatted(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// Ours first, then the peers, then the bare client.
void print_table(const std::vector<Contender*>& contenders)
{
    const Figures& ours = contenders.front()->figures;
    const auto peers = std::span(contenders).subspan(1, std::size(PEERS));
    std::printf("%-*s", LABEL_WIDTH, "");
    for (const Contender* contender : contenders)
        std::printf("%*s", COLUMN_WIDTH, contender->name.c_str());
    std::printf("%10s %7s\n", "ratio", "target");

    std::printf("%-*s", LABEL_WIDTH, "timed from the");
    for (const Contender* contender : contenders)
        std::printf("%*s", COLUMN_WIDTH, name_of(contender->figures.trigger));
    std::printf("\n");

    for (const Line& line : LINES) {
        std::printf("%-*s", LABEL_WIDTH, line.label);
        for (const Contender* contender : contenders)
            std::printf("%*s", COLUMN_WIDTH, formatted(line.format, contender->figures.*line.figure).c_str());
        double best = peers.front()->figures.*line.figure;
        for (const Contender* peer : peers)
            best = std::min(best, peer->figures.*line.figure);
        const double mine = ours.*line.figure;
        if (best > 0)
            std::printf("%10.2f", mine / best);
        else
            std::printf("%10s", "-");
        if (line.target && best > 0)
            std::printf(" %7.2f  %s", *line.target, mine / best <= *line.target ? "met" : "MISSED");
        std::printf("\n");
    }

    const double bare = contenders.back()->figures.median;
    std::printf("%-*s", LABEL_WIDTH, "median above the bare client, ms");
    for (const Contender* contender : contenders)
        std::printf("%*s", COLUMN_WIDTH, formatted("%+.2f", contender->figures.median - bare).c_str());
    std::printf("\n");
    std::printf("idle share of a core, ours: %.2f %%, target under %.0f %%: %s\n", ours.idle_percent,
        IDLE_TARGET_PERCENT, ours.idle_percent < IDLE_TARGET_PERCENT ? "met" : "MISSED");
}

// The panel's own memory after its first zoom, and again after many taps, which would show a leak.
void measure_panel_memory(Handheld& handheld, const KeyCatcher& catcher)
{
    const auto tap = [&](int count) {
        for (int i = 0; i < count; ++i) {
            handheld.type(u"english", std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
            catcher.await_or_throw(XK_a + i % 26, "tarvesk");
        }
    };
    tap(WARM_UP_TAPS);
    const pid_t panel = handheld.panel().pid();
    std::printf("tarvesk resident, after the first zoom     %8.1f MiB\n", resident_mebibytes(panel));
    tap(TAPS);
    std::printf("tarvesk resident, %d taps later         %8.1f MiB\n", TAPS, resident_mebibytes(panel));
}

void zoom_once(Handheld& handheld, const KeyCatcher& catcher)
{
    catcher.forget();
    handheld.hold(u"english", u'g');
    handheld.await_magnifier();
    handheld.user().release();
    catcher.await_or_throw(XK_g, "tarvesk");
}

}

int main(int count, char** arguments)
{
    if (count != 2) {
        std::fputs("usage: measure-panel DEVICE\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        Handheld handheld(arguments[1], { SCREEN, DPI });
        XUser& user = handheld.user();
        const KeyCatcher catcher(user);
        const RECT board = handheld.keyboard_rect();
        const RECT above_board = { board.left, board.top - (board.bottom - board.top), board.right,
            board.top };
        const std::filesystem::path home = handheld.device().folder() / "Temp" / "peer home";

        Contender ours = our_panel(handheld);
        std::vector<std::unique_ptr<RunningPeer>> peers;
        for (const Peer& peer : PEERS)
            peers.push_back(std::make_unique<RunningPeer>(peer, home, user, catcher, above_board));
        RunningPeer bare(BARE, home, user, catcher, above_board);

        std::vector<Contender*> contenders = { &ours };
        for (const auto& peer : peers)
            contenders.push_back(&peer->contender());
        contenders.push_back(&bare.contender());

        measure_latency(user, catcher, contenders);
        bring_forward(user, ours);
        zoom_once(handheld, catcher);
        measure_memory(contenders);
        measure_idling(contenders);

        std::printf(
            "On Xvfb, %d x %d, the peers over a rectangle of the panel's board, %d x %d; %d taps each, "
            "in %d rounds.\n",
            SCREEN.cx, SCREEN.cy, board.right - board.left, board.bottom - board.top, ROUNDS * TAPS_A_ROUND,
            ROUNDS);
        std::printf("The ratio is ours to the better of matchbox-keyboard and xvkbd; the bare client answers "
                    "a button release with an XTest key.\n\n");
        print_table(contenders);
        std::printf("\n");
        measure_panel_memory(handheld, catcher);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "measure-panel: %s\n", failure.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
