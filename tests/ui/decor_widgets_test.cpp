// The widgets that only show something: image, colour, clip and progress.

#include "ui/image_widget.h"
#include "ui/progress_widget.h"
#include "ui/screen_fixture.h"

#include <cmath>

namespace tarvesk {
namespace {

constexpr auto SKIN = R"yaml(
artwork:
  flag: <svg width="8" height="6"><rect width="4" height="6" fill="#00f"/></svg>
  wide: <svg width="20" height="10"><rect width="20" height="10" fill="#0f0"/></svg>
Images:
  children:
    - {type: color, color: "#ff0000"}
    - {type: image, id: copied, src: flag, border_max: [0, 20]}
    - {type: image, id: keyed, src: flag, alpha: 0, border_min: [0, 20]}
    - {type: image, id: growing, src: wide, grow: 1, anchor_x: MAX_SIDE, anchor_y: MAX_SIDE, design_size: [0, 12]}
Clipped:
  children:
    - type: clip
      border_min: [10, 10]
      border_max: [10, 10]
      children:
        - type: color
          color: "#00ff00"
          border_min: [-10, -10]
          border_max: [-10, -10]
          children: [{type: color, color: "#ff0000"}]
    - {type: color, color: "#0000ff", border_min: [35, 35]}
Bars:
  children:
    - {type: progress, id: from_left, children: [{type: color, id: "#line"}]}
    - type: progress
      id: from_right
      children: [{type: color, id: "#line", anchor_x: MAX_SIDE, design_size: [60, 0], border_max: [5, 0]}]
    - {type: progress, id: without_line, children: [{type: color, id: other}]}
)yaml";

struct Decor : test::ScreenFixture {
    void SetUp() override { load_skin(SKIN); }
};

TEST_F(Decor, AnImageIsStretchedAndOnlyWithAnAlphaLetsTheBackgroundThrough)
{
    show(u"Images", { 80, 40 });
    draw();
    EXPECT_EQ(pixel(35, 10), BLUE);
    EXPECT_EQ(pixel(45, 10), COLOR_KEY);
    EXPECT_EQ(pixel(35, 25), BLUE);
    EXPECT_EQ(pixel(45, 25), RED);
}

TEST_F(Decor, OnlyAGrowingImageIsMeasuredByItsPicture)
{
    show(u"Images", { 80, 40 });
    auto& fixed = child<ImageWidget>(u"copied");
    auto& growing = child<ImageWidget>(u"growing");
    const PictureValue flag = fixed.picture();
    EXPECT_EQ(fixed.measured_x(), (Measure { 0, 0 }));
    EXPECT_EQ(growing.measured_x(), (Measure { 20, 20 }));
    EXPECT_EQ(growing.measured_y(), (Measure { 12, 12 }));

    draw();
    fixed.set_picture(flag);
    EXPECT_FALSE(root.needs_redraw());
    fixed.set_picture(growing.picture());
    EXPECT_TRUE(root.needs_redraw());
    EXPECT_FALSE(root.layout_dirty());

    growing.set_picture(flag);
    lay_out();
    EXPECT_EQ(growing.size(), (IntPair { 8, 12 }));
}

TEST_F(Decor, AClipHoldsInItsOwnChildrenAndAColourHidesItsOwn)
{
    show(u"Clipped", { 40, 40 });
    draw();
    EXPECT_EQ(pixel(10, 10), GREEN);
    EXPECT_EQ(pixel(29, 29), GREEN);
    EXPECT_EQ(pixel(9, 10), BLACK);
    EXPECT_EQ(pixel(29, 30), BLACK);
    EXPECT_EQ(pixel(37, 37), BLUE);
}

TEST_F(Decor, ProgressScalesItsLineOnBothAxes)
{
    show(u"Bars", { 100, 10 });
    for (const auto* id : { u"from_left", u"from_right", u"without_line" })
        child<ProgressWidget>(id).set_value(0.339);
    lay_out();
    EXPECT_EQ(child(u"from_left").find(u"#line")->size(), (IntPair { 33, 3 }));
    EXPECT_EQ(child(u"from_right").find(u"#line")->size().x, 20);
    EXPECT_EQ(child(u"from_right").find(u"#line")->position().x, 75);
    EXPECT_EQ(child(u"other").size(), IntPair {});
}

TEST_F(Decor, ProgressStaysBetweenZeroAndOne)
{
    show(u"Bars", { 100, 10 });
    auto& bar = child<ProgressWidget>(u"from_left");
    for (const double nothing : { 0.0, -0.2, std::nan("") })
        bar.set_value(nothing);
    EXPECT_EQ(bar.value(), 0.0);
    EXPECT_FALSE(root.layout_dirty());
    bar.set_value(1.7);
    EXPECT_EQ(bar.value(), 1.0);
}

}
}
