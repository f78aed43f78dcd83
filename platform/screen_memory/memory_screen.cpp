#include "platform/memory_screen.h"

#include "platform/keys.h"
#include "screen_memory/framebuffer.h"
#include "screen_memory/simulated_clock.h"
#include "windows/screen_events.h"

#include <set>

namespace platform {

namespace {

constexpr int MOST_MESSAGES_AT_ONE_TIME = 1'000'000;

}

class MemoryScreen::Port final : public Screen {
public:
    Port(SIZE size, int dpi)
        : framebuffer(size)
        , dpi_(dpi)
    {
    }

    SIZE size() const override { return framebuffer.size(); }
    int dpi() const override { return dpi_; }

    std::unique_ptr<Frame> create_frame(const FrameDescription& description) override
    {
        return framebuffer.create_frame(description.picture);
    }

    void read(const RECT& area, std::uint16_t* pixels, std::ptrdiff_t stride) override
    {
        framebuffer.read(area, pixels, stride);
    }

    // Input is reported as it is injected.
    void report_events() override { }

    void wait(std::optional<DWORD> milliseconds) override { clock.wait(milliseconds); }
    void wake() override { clock.wake(); }

    void send_key(BYTE virtual_key, bool down) override
    {
        sent_keys.push_back({ virtual_key, down });
        if (down)
            press(virtual_key, character_of(virtual_key));
        else
            release(virtual_key);
    }

    void send_character(char16_t character) override
    {
        sent_characters += character;
        report_character(nullptr, character);
    }

    std::optional<std::u16string> why_keys_cannot_be_sent() override { return std::nullopt; }
    Peers* peers() override { return nullptr; }

    void press(BYTE virtual_key, char16_t character)
    {
        const bool repeated = !held_keys.insert(virtual_key).second;
        report_key_down(nullptr, virtual_key, character, repeated);
    }

    void release(BYTE virtual_key)
    {
        held_keys.erase(virtual_key);
        report_key_up(nullptr, virtual_key);
    }

private:
    friend MemoryScreen;

    // What a plain keymap makes of the key. For these keys the code is the character.
    char16_t character_of(BYTE key) const
    {
        if (held_keys.contains(VK_CONTROL))
            return 0;
        if (key >= 'A' && key <= 'Z')
            return held_keys.contains(VK_SHIFT) ? key : static_cast<char16_t>(key - 'A' + 'a');
        const bool types = (key >= '0' && key <= '9') || key == VK_BACK || key == VK_TAB || key == VK_RETURN
            || key == VK_ESCAPE || key == VK_SPACE;
        return types ? key : 0;
    }

    Framebuffer framebuffer;
    SimulatedClock clock;
    int dpi_;
    std::set<BYTE> held_keys;
    std::vector<SentKey> sent_keys;
    std::u16string sent_characters;
};

MemoryScreen::MemoryScreen(int width, int height, int dpi)
    : port(std::make_unique<Port>(SIZE { width, height }, dpi))
{
    attach_screen(*port);
    use_clock(&port->clock);
}

MemoryScreen::~MemoryScreen()
{
    detach_screen();
    use_clock(nullptr);
}

void MemoryScreen::resize(int width, int height)
{
    port->framebuffer.resize({ width, height });
    report_new_size();
}

void MemoryScreen::fill_desktop(const RECT& area, std::uint16_t color)
{
    port->framebuffer.fill_desktop(area, color);
}

std::uint16_t MemoryScreen::pixel(int x, int y) const
{
    std::uint16_t color = 0;
    port->read({ x, y, x + 1, y + 1 }, &color, 1);
    return color;
}

std::vector<std::uint16_t> MemoryScreen::pixels() const
{
    const SIZE size = port->size();
    std::vector<std::uint16_t> colors(static_cast<std::size_t>(size.cx) * size.cy);
    port->read({ 0, 0, size.cx, size.cy }, colors.data(), size.cx);
    return colors;
}

void MemoryScreen::stylus_down(POINT point)
{
    report_stylus(nullptr, WM_LBUTTONDOWN, point);
}

void MemoryScreen::stylus_move(POINT point)
{
    report_stylus(nullptr, WM_MOUSEMOVE, point);
}

void MemoryScreen::stylus_up(POINT point)
{
    report_stylus(nullptr, WM_LBUTTONUP, point);
}

void MemoryScreen::key_down(BYTE virtual_key, WCHAR character)
{
    port->press(virtual_key, character);
}

void MemoryScreen::key_up(BYTE virtual_key)
{
    port->release(virtual_key);
}

void MemoryScreen::dispatch_messages()
{
    for (int count = 0; dispatch_next_message(); ++count) {
        if (count == MOST_MESSAGES_AT_ONE_TIME)
            fail_endless_test("the queue never empties; is there a WM_PAINT that nobody ends?");
    }
}

void MemoryScreen::advance(DWORD milliseconds)
{
    SimulatedClock& clock = port->clock;
    const std::uint64_t end = clock.elapsed() + milliseconds;
    dispatch_messages();
    bool action_ran = false;
    do {
        const std::optional<DWORD> to_timer = time_to_next_timer();
        action_ran = clock.step_towards(to_timer ? std::min(end, clock.elapsed() + *to_timer) : end);
        dispatch_messages();
    } while (action_ran || clock.elapsed() < end);
}

void MemoryScreen::schedule(DWORD milliseconds, std::function<void()> action)
{
    port->clock.schedule(milliseconds, std::move(action));
}

void MemoryScreen::set_tick_count(DWORD ticks)
{
    port->clock.set_ticks(ticks);
}

const std::vector<MemoryScreen::SentKey>& MemoryScreen::sent_keys() const
{
    return port->sent_keys;
}

const std::u16string& MemoryScreen::sent_characters() const
{
    return port->sent_characters;
}

}
