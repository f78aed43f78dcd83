#include "graphics/transition.h"
#include "platform/utf8.h"
#include "skin/properties.h"
#include "support/fixture_skin.h"
#include "ui/root_widget.h"
#include "ui/widget_factory.h"
#include "ui/widget_types.h"

#include <gmock/gmock.h>

#include <functional>

namespace tarvesk {
namespace {

using enum AnchorMode;

constexpr Pixel BLACK = 0;
constexpr Pixel BLUE = 0x001F;

TEST(Anchor, EachModePlacesAndAsksByItsOwnRule)
{
    struct Case {
        AnchorMode mode;
        int room;
        int size;
        int offset;
        int need;
    };
    // A child that prefers 31, between borders of 10 and 20.
    const Case cases[] = {
        { MIN_SIDE, 100, 31, 10, 41 },
        { MIN_SIDE, 40, 30, 10, 41 },
        { MIN_SIDE, 5, 0, 10, 41 },
        { BOTH_SIDE, 100, 70, 10, 61 },
        { MAX_SIDE, 100, 31, 49, 51 },
        { MAX_SIDE, 40, 20, 0, 51 },
        { RATIO, 50, 20, 10, 61 },
        { CENTER, 130, 31, 45, 61 },
        { CENTER, 10, 0, 10, 61 },
        { MIN_SIDE_NO_SIZE, 5, 31, 10, 0 },
        { MAX_SIDE_NO_SIZE, 100, 31, 49, 0 },
        { MAX_SIDE_NO_SIZE, 5, 31, 0, 0 },
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(&row - cases);
        const Anchor anchor = { row.mode, 10, 20 };
        EXPECT_EQ(anchored_size(anchor, 31, row.room), row.size);
        EXPECT_EQ(anchored_offset(anchor, row.size, row.room), row.offset);
        EXPECT_EQ(anchored_need(anchor, 31), row.need);
    }
}

// Paints its left half blue and counts how often.
struct Swatch final : Widget {
    explicit Swatch(Widget& parent)
        : Widget(parent)
    {
    }

    void paint(SurfaceRegion& region, IntPair origin) override
    {
        fill_rect(region, origin, { size().x / 2, size().y }, { 0, 0, 255 });
        ++paints;
    }

    int paints = 0;
};

// Listens to itself, as a widget may that wants to hear of its own size.
struct SelfListener final : Widget, WidgetListener {
    explicit SelfListener(Widget& parent)
        : Widget(parent)
    {
        set_listener(this);
    }
};

struct WidgetTree : testing::Test {
    WidgetTree()
    {
        register_node_type(u"swatch", [](Widget& parent) -> Widget& { return parent.make_child<Swatch>(); });
        register_node_type(
            u"self_listener", [](Widget& parent) -> Widget& { return parent.make_child<SelfListener>(); });
    }
    ~WidgetTree() override
    {
        unregister_node_type(u"self_listener");
        unregister_node_type(u"swatch");
    }

    void build(const std::string& source)
    {
        ASSERT_TRUE(skin.load_skin(test::compile_fixture_skin(device, source), {}));
        ASSERT_TRUE(root.reload(skin, u"Root"));
        root.set_visible(true);
        root.lay_out({}, { 100, 50 });
    }

    // The pixel in a fresh drawing over black.
    Pixel drawn_at(IntPair point)
    {
        RenderSurface surface(root.size());
        root.lay_out({}, root.size());
        root.draw(surface, {});
        return surface.surface()->row(point.y)[point.x];
    }

    test::TestDevice device;
    WidgetTypes types;
    Properties skin;
    RootWidget root;
};

TEST_F(WidgetTree, ChildrenAreMeasuredAndPlacedInTheRootsCoordinates)
{
    build(R"(
Root:
  design_size: [5, 40]
  children:
    - type: node
      anchor_x: MAX_SIDE
      anchor_y: sideways
      border_min: [0, 3]
      border_max: [4, 0]
      children:
        - {type: node, id: inner, anchor_y: MIN_SIDE, design_size: [20, 6], border_min: [1, 2]}
    - {type: node, anchor_x: MIN_SIDE_NO_SIZE, design_size: [500, 0]}
)");
    Widget& inner = *root.find(u"inner");
    inner.set_visible(false);
    EXPECT_EQ(root.measured_x(), (Measure { 25, 25 }));
    EXPECT_EQ(root.measured_y(), (Measure { 40, 40 }));
    EXPECT_EQ(inner.position(), (IntPair { 76, 5 }));
    EXPECT_EQ(inner.size(), (IntPair { 20, 6 }));
    EXPECT_EQ(inner.parent()->size(), (IntPair { 21, 47 }));

    device.switch_log(true);
    inner.parent()->dump(1);
    EXPECT_EQ(device.log(),
        "\t{} position=75 3 size=21 47 design_size=0 0 rs.size=0 0\n"
        "\t\t{inner} position=76 5 size=20 6 design_size=20 6 rs.size=0 0\n");
}

TEST_F(WidgetTree, OnlyTheDirtyChainIsLaidOutAgain)
{
    build("Root: {children: [{type: node, id: a}, {type: node, id: b}]}");
    struct : WidgetListener {
        void on_width_changed(Widget& widget, int) override { heard += u"x" + widget.id(); }
        void on_height_changed(Widget& widget, int) override { heard += u"y" + widget.id(); }
        std::u16string heard;
    } listener;
    for (const auto& child : root.children())
        child->set_listener(&listener);

    root.lay_out({}, root.size());
    EXPECT_EQ(listener.heard, u"");
    root.find(u"b")->invalidate_layout();
    root.lay_out({}, root.size());
    EXPECT_EQ(listener.heard, u"xbyb");
    EXPECT_FALSE(root.layout_dirty());
}

// Tells of its geometry, its text and its ticks, and then does what the test has in store.
struct Teller final : Widget, WidgetListener {
    explicit Teller(Widget& parent)
        : Widget(parent)
    {
        set_listener(this);
    }

    void on_width_changed(Widget&, int) override { hear("x"); }
    void on_height_changed(Widget&, int) override { hear("y"); }
    void apply_text(std::u16string_view, const std::u16string&) override { hear("text"); }
    void tick(double) override { hear("tick"); }
    void on_visible_changed(bool) override { hear("visible"); }
    void on_enabled_changed(bool) override { hear("enabled"); }

    void hear(const std::string& what) const { report(what)(); }

    std::function<std::function<void()>(const std::string&)> report;
};

// Three tellers under one node. The reaction goes off at the event of the trigger, such as "x" at "b".
struct WidgetWalks : testing::Test {
    void rebuild()
    {
        trigger = {};
        tellers.clear();
        root = std::make_unique<RootWidget>();
        Widget& node = root->make_child<Widget>();
        for (const std::string name : { "a", "b", "c" }) {
            Teller& teller = node.make_child<Teller>();
            teller.report = [this, name](const std::string& what) -> std::function<void()> {
                heard.push_back({ name, what });
                if (trigger == std::pair { name, what })
                    return std::exchange(reaction, [] {});
                return [] {};
            };
            tellers.push_back(&teller);
        }
        root->set_visible(true);
        root->lay_out({}, { 10, 10 });
        heard.clear();
    }

    // The tellers that heard an event of that kind.
    std::string names_that_heard(const std::string& what) const
    {
        std::string names;
        for (const auto& [name, event] : heard)
            names += event == what ? name : "";
        return names;
    }

    std::unique_ptr<RootWidget> root;
    std::vector<Teller*> tellers;
    std::vector<std::pair<std::string, std::string>> heard;
    std::pair<std::string, std::string> trigger;
    std::function<void()> reaction;
};

TEST_F(WidgetWalks, WhatAListenerOrAChildTakesAwayIsNotTouchedAgain)
{
    const auto lay_out_anew = [&] { root->lay_out({}, { 20, 20 }); };
    const std::pair<std::string, std::function<void()>> walks[] = {
        { "x", lay_out_anew },
        { "y", lay_out_anew },
        { "text", [&] { root->apply_text(u"any", u"text"); } },
        { "tick", [&] { root->tick(0.1); } },
        { "visible", [&] { tellers[0]->parent()->set_visible(false); } },
        { "enabled", [&] { tellers[0]->parent()->set_enabled(false); } },
        { "visible", [&] { root->set_visible(false); } },
    };
    const std::pair<std::function<void()>, std::string> reactions[] = {
        { [&] { tellers[1]->parent()->remove_child(*tellers[1]); }, "abc" },
        { [&] { tellers[1]->parent()->remove_child(*tellers[2]); }, "ab" },
        { [&] { tellers[1]->parent()->remove_child(*tellers[0]); }, "abc" },
        { [&] { root->delete_children(); }, "ab" },
        { [&] { root.reset(); }, "ab" },
    };
    for (const auto& [what, walk] : walks) {
        for (const auto& [taking_away, reached] : reactions) {
            SCOPED_TRACE(testing::Message() << what << " " << reached);
            rebuild();
            trigger = { "b", what };
            reaction = taking_away;
            walk();
            EXPECT_EQ(names_that_heard(what), reached);
        }
    }
}

TEST_F(WidgetTree, FindPrefersADirectChildAndNeverItself)
{
    build("Root: {id: r, children: [{type: node, children: [{type: swatch, id: a}]}, {type: node, id: a}]}");
    EXPECT_EQ(root.find(u"a"), root.children()[1].get());
    EXPECT_EQ(root.find_as<Swatch>(u"a"), nullptr);
    EXPECT_EQ(root.find(u"r"), nullptr);
    EXPECT_THROW(find_required<Swatch>(root, u"a"), nodrex::NodeNotFound);
}

TEST_F(WidgetTree, ReloadKeepsWhatTheNodeDoesNotSpeakOf)
{
    build(R"(
Root: {design_size: [7, 8], children: [{type: node}]}
Bare: {id: bare}
Bad: {children: [{type: node, id: kept}, {type: node, children: [{type: Node}]}]}
)");
    EXPECT_FALSE(root.reload(skin, u"Missing"));
    EXPECT_EQ(root.children().size(), 1U);

    EXPECT_TRUE(root.reload(skin, u"Bare"));
    EXPECT_EQ(root.design_size(), (IntPair { 7, 8 }));
    EXPECT_TRUE(root.children().empty());

    EXPECT_THROW(root.reload(skin, u"Bad"), nodrex::NodeNotRegistered);
    ASSERT_EQ(root.children().size(), 1U);
    EXPECT_EQ(root.children()[0]->id(), u"kept");
}

// A button alone shows and hides its state children, and a progress alone sizes its line.
TEST_F(WidgetTree, ButtonsAndProgressesTakeTheirPartsFromWhoeverListenedToThem)
{
    build(R"(
Root:
  children:
    - type: button
      children:
        - {type: self_listener, id: "#normal"}
        - {type: node, children: [{type: self_listener, id: "#pressed"}]}
        - {type: self_listener, id: "#disabled"}
        - {type: self_listener, id: other}
    - {type: progress, children: [{type: self_listener, id: "#line"}, {type: self_listener, id: spare}]}
)");
    for (const std::u16string_view id : { u"#normal", u"#pressed", u"#disabled", u"#line" })
        EXPECT_EQ(root.find(id)->listener(), nullptr) << platform::to_utf8(id);
    for (const std::u16string_view id : { u"other", u"spare" })
        EXPECT_NE(root.find(id)->listener(), nullptr) << platform::to_utf8(id);
}

TEST_F(WidgetTree, StatesReachDescendantsButKeepTheirOwn)
{
    build("Root: {children: [{type: node, id: outer, children: [{type: node, id: inner}]}]}");
    Widget& outer = *root.find(u"outer");
    Widget& inner = *root.find(u"inner");
    outer.set_enabled(false);
    root.set_enabled(false);
    root.set_enabled(true);
    root.set_visible(false);
    EXPECT_FALSE(inner.effectively_enabled());
    EXPECT_FALSE(inner.effectively_visible());

    outer.set_enabled(true);
    root.set_visible(true);
    EXPECT_TRUE(inner.takes_input());

    outer.set_enabled(false);
    Widget& late = outer.make_child<Widget>();
    EXPECT_TRUE(late.effectively_enabled()) << "until the parent's state changes again";
    EXPECT_TRUE(late.effectively_visible());
    outer.set_enabled(true);
    outer.set_enabled(false);
    EXPECT_FALSE(late.effectively_enabled());
}

TEST_F(WidgetTree, ACacheIsPaintedOnlyAfterAChangeAndKeyedOnlyWithAnAlpha)
{
    build("Root: {children: [{type: swatch, id: s, cache: 1, cache_alpha: 0}]}");
    Swatch& swatch = *root.find_as<Swatch>(u"s");
    EXPECT_EQ(drawn_at({ 0, 0 }), BLUE);
    EXPECT_EQ(drawn_at({ 99, 0 }), BLACK);
    EXPECT_EQ(swatch.paints, 1);
    swatch.mark_redraw();
    EXPECT_EQ(drawn_at({ 0, 0 }), BLUE);
    EXPECT_EQ(swatch.paints, 2);

    build("Root: {children: [{type: swatch, cache: 1}]}");
    EXPECT_EQ(drawn_at({ 99, 0 }), COLOR_KEY);
}

TEST_F(WidgetTree, AHiddenWidgetSlidesOutAndTurnsRoundWhenShownAgain)
{
    build("Root: {children: [{type: swatch, id: s, visibility_animation: left}]}");
    Widget& swatch = *root.find(u"s");
    swatch.show(false);
    root.tick(0.05);
    EXPECT_FALSE(swatch.visible());
    EXPECT_EQ(drawn_at({ 24, 0 }), BLUE);
    EXPECT_EQ(drawn_at({ 25, 0 }), BLACK);

    swatch.show(true);
    root.tick(0.025);
    EXPECT_DOUBLE_EQ(swatch.visibility_transition()->progress(), 0.875);
    root.tick(0.1);
    EXPECT_EQ(drawn_at({ 49, 0 }), BLUE);
}

TEST(WidgetFactory, AFailedRegistrationLeavesTheFactoryAsItWas)
{
    register_node_type(u"clip", create_node_widget);
    EXPECT_THROW(WidgetTypes(), nodrex::NodeAlreadyRegistered);

    RootWidget root;
    EXPECT_THROW(create_node(u"node", root), nodrex::NodeNotRegistered);
    EXPECT_EQ(create_node(u"clip", root).parent(), &root);
    EXPECT_EQ(unregister_node_type(u"clip"), 1);
    EXPECT_EQ(unregister_node_type(u"clip"), 0);
}

}
}
