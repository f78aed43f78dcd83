#include "platform/keys.h"
#include "ui/root_widget.h"
#include "ui/velocity_tracker.h"

#include <gtest/gtest.h>

#include <functional>

namespace tarvesk {
namespace {

constexpr PointerEvent PRESS = { .x = 5, .y = 5, .down = true };
constexpr PointerEvent INSIDE = { .x = 6, .y = 6 };
constexpr PointerEvent OUTSIDE = { .x = 50, .y = 50 };

struct Probe final : Widget {
    explicit Probe(Widget& parent)
        : Widget(parent)
    {
        root().register_input(*this);
    }
    ~Probe() override { root().unregister_input(*this); }

    bool on_pointer_button(const PointerEvent& event) override
    {
        return hear(event.down ? "down" : event.cancel ? "cancel" : "up");
    }
    void on_pointer_move(const PointerEvent&) override { hear("move"); }
    bool on_key(const KeyEvent&) override { return hear("key"); }
    bool on_text(std::u16string_view) override { return hear("text"); }

    // The reaction may destroy this widget.
    bool hear(const std::string& what) const
    {
        const bool answer = consumes;
        const std::function<void()> reaction = report(what);
        if (reaction)
            reaction();
        return answer;
    }

    bool consumes = false;
    std::function<std::function<void()>(const std::string&)> report;
};

// Three probes on top of each other; the last registered, c, is asked first.
struct Routing : testing::Test {
    Routing() { rebuild(); }

    void rebuild()
    {
        root = std::make_unique<RootWidget>();
        a = &add("a");
        b = &add("b");
        c = &add("c");
        root->set_visible(true);
        root->lay_out({}, { 10, 10 });
    }

    Probe& add(const std::string& name)
    {
        Probe& probe = root->make_child<Probe>();
        probe.report = [this, name](const std::string& what) {
            heard += name + ":" + what + " ";
            return std::exchange(next_reaction, {});
        };
        return probe;
    }

    std::string take_heard() { return std::exchange(heard, ""); }

    std::unique_ptr<RootWidget> root;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* c = nullptr;
    std::string heard;
    std::function<void()> next_reaction;
};

TEST_F(Routing, APressCapturesEveryWidgetUpToTheOneThatConsumesIt)
{
    b->consumes = true;
    EXPECT_FALSE(root->on_pointer_button(INSIDE));
    EXPECT_TRUE(root->on_pointer_button(PRESS));
    EXPECT_TRUE(root->on_pointer_button(PRESS));
    root->on_pointer_move(OUTSIDE);
    EXPECT_FALSE(root->on_pointer_button(OUTSIDE));
    EXPECT_EQ(take_heard(), "c:down b:down c:move b:move c:up b:up ");

    root->on_pointer_move(OUTSIDE);
    root->on_pointer_move(INSIDE);
    EXPECT_EQ(take_heard(), "c:move b:move a:move ");
}

TEST_F(Routing, AWidgetThatStopsTakingInputDropsOutSilently)
{
    root->on_pointer_button(PRESS);
    take_heard();
    c->set_enabled(false);
    root->on_pointer_move(INSIDE);
    c->set_enabled(true);
    b->set_visible(false);
    root->on_pointer_button(INSIDE);
    EXPECT_EQ(take_heard(), "b:move a:move a:up ");
}

TEST_F(Routing, HidingTheRootCancelsThePress)
{
    c->consumes = true;
    root->on_pointer_button(PRESS);
    root->set_visible(false);
    EXPECT_EQ(take_heard(), "c:down c:cancel ");
    EXPECT_FALSE(root->has_capture());
}

TEST_F(Routing, KeysAndTextGoByRegistrationUntilConsumed)
{
    EXPECT_FALSE(root->on_key({}));
    c->set_enabled(false);
    b->consumes = true;
    EXPECT_TRUE(root->on_text(u"x"));
    EXPECT_EQ(take_heard(), "c:key b:key a:key b:text ");
}

TEST_F(Routing, WhatAHandlerTakesAwayIsNotTouchedAgain)
{
    const std::function<void()> passes[] = {
        [&] { root->on_pointer_button(PRESS); },
        [&] { root->on_pointer_move(INSIDE); },
        [&] { root->on_key({}); },
        [&] { root->on_pointer_button(INSIDE); },
        [&] { root->on_pointer_move(INSIDE); },
        [&] { root->set_visible(false); },
    };
    constexpr size_t FIRST_PASS_WITH_CAPTURE = 3;
    const std::pair<std::function<void()>, std::string> reactions[] = {
        { [&] { root->remove_child(*b); }, "ca" },
        { [&] { root->unregister_input(*b); }, "ca" },
        { [&] { root->remove_child(*c); }, "cba" },
        { [&] { root->delete_children(); }, "c" },
        { [&] { root.reset(); }, "c" },
    };
    for (size_t pass = 0; pass < std::size(passes); ++pass) {
        for (const auto& [reaction, reached] : reactions) {
            rebuild();
            if (pass >= FIRST_PASS_WITH_CAPTURE)
                root->on_pointer_button(PRESS);
            take_heard();
            next_reaction = reaction;
            passes[pass]();

            std::string names;
            for (size_t colon = heard.find(':'); colon != heard.npos; colon = heard.find(':', colon + 1))
                names += heard[colon - 1];
            EXPECT_EQ(names, reached) << "pass " << pass;
            if (root)
                root->on_pointer_button(INSIDE);
        }
    }
}

TEST(KeyCodes, VirtualKeysAndNames)
{
    const std::tuple<unsigned, int, const char*> cases[] = {
        { VK_ESCAPE, 11, "Backspace" },
        { VK_BACK, 11, "Backspace" },
        { VK_APPS, 19, "ContextMenu" },
        { 'Z', 45, "Z" },
        { '0', 46, "0" },
        { VK_F8, 56, "*" },
        { VK_F3, 58, "CALL_MAKE" },
        { VK_F1, 61, "SOFT_LEFT" },
        { VK_F7, 64, "VOLUME_DOWN" },
        { VK_F4 + 1, 0, "None" },
        { 0, 0, "None" },
    };
    for (const auto& [virtual_key, number, name] : cases) {
        const KeyCode code = key_code_from_virtual_key(virtual_key);
        EXPECT_EQ(static_cast<int>(code), number);
        EXPECT_EQ(find_key_name(code), name);
        KeyCode named = KeyCode::Esc;
        EXPECT_TRUE(key_code_from_name(make_text(name), named));
        EXPECT_EQ(named, code);
    }
    KeyCode untouched = KeyCode::Esc;
    EXPECT_FALSE(key_code_from_name(u"backspace", untouched));
    EXPECT_EQ(untouched, KeyCode::Esc);
    EXPECT_EQ(find_key_name(KeyCode { 65 }), std::nullopt);
}

TEST(KeyCodes, ANameIsWrittenInOneGoAndAnUnknownCodeWritesNothing)
{
    struct Recorder final : OutputStream {
        void write(const char16_t* begin, const char16_t* end) override { writes.emplace_back(begin, end); }
        void flush() override { }
        std::vector<std::u16string> writes;
    } out;
    EXPECT_EQ(&write_key_name(out, KeyCode::SLIDE), &out);
    write_key_name(out, KeyCode { 65 });
    write_key_name(out, KeyCode { -1 });
    write_key_name(out, KeyCode::Pound);
    EXPECT_EQ(out.writes, (std::vector<std::u16string> { u"SLIDE", u"#" }));

    KeyCode untouched = KeyCode::Esc;
    EXPECT_FALSE(key_code_from_name(u"", untouched));
    EXPECT_FALSE(key_code_from_name(u"Back", untouched));
    EXPECT_EQ(untouched, KeyCode::Esc);
    for (unsigned virtual_key = 0; virtual_key < 256; ++virtual_key) {
        const KeyCode code = key_code_from_virtual_key(virtual_key);
        EXPECT_TRUE(code != KeyCode::Esc && code != KeyCode::SLIDE) << virtual_key;
    }
    EXPECT_EQ(key_code_from_virtual_key(VK_F9 + 1), KeyCode::None);
}

TEST(VelocityTracker, MeasuresOnceTheStylusHasLeftThePlaceOfThePress)
{
    constexpr unsigned START = -40U; // The tick counter wraps on the way.
    VelocityTracker tracker;
    tracker.on_pointer({ .x = 100, .y = 100, .time = START, .down = true });
    tracker.add_sample({ 105, 109, START + 30 });
    tracker.tick(0.5);
    EXPECT_EQ(tracker.hold_time(), 0.5);
    EXPECT_EQ(tracker.last_delta(), IntPair {});

    tracker.add_sample({ 100, 110, START + 49 });
    EXPECT_LT(tracker.hold_time(), 0);
    EXPECT_EQ(tracker.vy(), 0);
    tracker.add_sample({ 98, 125, START + 80 });
    EXPECT_EQ(tracker.vy(), -312);
    EXPECT_EQ(tracker.last_delta(), (IntPair { -2, 15 }));

    tracker.on_pointer({ 48, 125, START + 330 });
    EXPECT_EQ(tracker.vx(), 200);
    EXPECT_FALSE(tracker.held());
}

}
}
