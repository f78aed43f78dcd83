// Measures the running panel of an installed device at 192 dpi: what it costs while idle, how much memory
// it keeps, and how soon a tap becomes a key event.
#include "end_to_end/handheld.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

using namespace tarvesk::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::chrono::seconds IDLE_TIME(10);
constexpr int WARM_UP_TAPS = 100;
constexpr int TAPS = 10000;
constexpr int TIMED_TAPS = 200;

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
    return figure(process, "status", "VmRSS:") / 1024;
}

// Takes the focus from the terminal, to see the key events themselves.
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

    void await_key() const
    {
        constexpr auto LIMIT = std::chrono::milliseconds(PATIENCE).count();
        pollfd connection = { ConnectionNumber(display), POLLIN, 0 };
        for (XEvent event = {}; event.type != KeyPress; XNextEvent(display, &event)) {
            if (XPending(display) == 0 && poll(&connection, 1, LIMIT) <= 0)
                throw std::runtime_error("a tap gave no key");
        }
    }

private:
    Display* display;
};

void measure_idling(pid_t panel)
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double nanoseconds = figure(panel, "schedstat");
    const double bytes = figure(panel, "io", "wchar:");
    std::this_thread::sleep_for(IDLE_TIME);
    const std::chrono::duration<double, std::nano> busy(figure(panel, "schedstat") - nanoseconds);
    std::printf("idle: share of a core            %8.2f %%\n", 100 * (busy / IDLE_TIME));
    std::printf("idle: sent to the X server       %8.0f bytes\n", figure(panel, "io", "wchar:") - bytes);
}

// The stylus rests on the key for a moment, as a real one does, and the time runs from its lifting.
void measure_latency(Handheld& handheld, const KeyCatcher& catcher)
{
    constexpr std::chrono::milliseconds REST(25);
    std::vector<double> milliseconds;
    for (int tap = 0; tap < TIMED_TAPS; ++tap) {
        handheld.hold(u"english", static_cast<char16_t>(u'a' + tap % 26));
        std::this_thread::sleep_for(REST);
        const Clock::time_point lifted = Clock::now();
        handheld.user().release();
        catcher.await_key();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - lifted).count());
        std::this_thread::sleep_for(REST);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("pen-up to key event, median      %8.2f ms\n", milliseconds[TIMED_TAPS / 2]);
    std::printf("pen-up to key event, 9 in 10     %8.2f ms\n", milliseconds[TIMED_TAPS * 9 / 10]);
}

void measure_memory(Handheld& handheld, const KeyCatcher& catcher)
{
    const auto tap = [&](int count) {
        for (int i = 0; i < count; ++i) {
            handheld.type(u"english", std::u16string(1, static_cast<char16_t>(u'a' + i % 26)));
            catcher.await_key();
        }
    };
    handheld.hold(u"english", u'g');
    handheld.await_magnifier();
    handheld.user().release();
    catcher.await_key();
    tap(WARM_UP_TAPS);
    std::printf("resident, after the first zoom   %8.2f MiB\n", resident_mebibytes(handheld.panel().pid()));
    tap(TAPS);
    std::printf(
        "resident, %d taps later       %8.2f MiB\n", TAPS, resident_mebibytes(handheld.panel().pid()));
}

}

int main(int count, char** arguments)
{
    if (count != 2) {
        std::fputs("usage: measure-panel DEVICE\n", stderr);
        return EXIT_FAILURE;
    }
    try {
        Handheld handheld(arguments[1], { { 480, 640 }, 192 });
        const KeyCatcher catcher(handheld.user());
        measure_idling(handheld.panel().pid());
        measure_latency(handheld, catcher);
        measure_memory(handheld, catcher);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "measure-panel: %s\n", failure.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
