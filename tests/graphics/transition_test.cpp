/*
 * Runs the transitions that create_transition knows by name on small numbered pictures and checks
 * which picture's pixel lands where. started() hands two such pictures to a clone of the named
 * transition, update() moves its time on by seconds, and draw() puts the present state on a
 * target. Played forward, progress goes from 0, the old picture, to 1, the new one; started
 * backward, it begins at 1. The expected numbers depend on the running times, 0.2 seconds for
 * scale and 0.4 for flip.
 */
#include "graphics/span_ops.h"
#include "graphics/transition.h"
#include "platform/utf8.h"
#include "support/pixels.h"

#include <gmock/gmock.h>

#include <climits>

namespace tarvesk::test {
namespace {

// The pixels of the two pictures are numbered from these.
constexpr int OLD = 1;
// A pixel is its picture's first number + 100 * row + column. With at most 100 columns and 200
// rows the old picture stays below this number, and 0 is left for places where nothing was drawn.
constexpr int NEW = 20001;

constexpr const char16_t* NAMES[] = { u"scale", u"pop", u"right", u"bottom", u"left", u"top", u"flip" };

std::unique_ptr<Transition> started(
    std::u16string_view name, IntPair from_size, IntPair to_size, int direction = Transition::FORWARD)
{
    RenderSurface from(from_size);
    RenderSurface to(to_size);
    if (!from.is_empty())
        number_pixels(*from.surface(), OLD);
    if (!to.is_empty())
        number_pixels(*to.surface(), NEW);
    // The name has to be a known one, since create_transition answers null for others.
    std::unique_ptr<Transition> transition = create_transition(name)->clone();
    transition->start(&from, direction, &to);
    // start() takes the pictures over and leaves both surfaces empty, so the transition alone
    // keeps them alive from here on.
    EXPECT_TRUE(from.is_empty() && to.is_empty());
    return transition;
}

PixelRows drawn(Transition& transition, IntPair size)
{
    RenderSurface target(size);
    transition.draw(target, {});
    return pixels_of(*target.surface());
}

PixelRows whole_picture(IntPair size, int first)
{
    const RenderSurface surface(size);
    number_pixels(*surface.surface(), first);
    return pixels_of(*surface.surface());
}

TEST(Transition, OnlyTheExactNamesAreKnown)
{
    EXPECT_EQ(create_transition(u"Scale"), nullptr);
    EXPECT_EQ(create_transition(u""), nullptr);
}

TEST(Transition, RunsToItsEndAndFreesItsPictures)
{
    const int pixels = RenderSurface::total_pixels();
    const auto transition = started(u"scale", { 2, 2 }, { 3, 3 });
    transition->update(0.1);
    EXPECT_EQ(transition->progress(), 0.5);
    // While it runs, it holds both pictures: 2 * 2 + 3 * 3 = 13 pixels. They are given back at the
    // end of the run, not when the transition is destroyed.
    EXPECT_EQ(RenderSurface::total_pixels(), pixels + 13);
    EXPECT_FALSE(transition->clone()->is_running());
    transition->update(0.1);
    EXPECT_EQ(transition->progress(), 1.0);
    EXPECT_FALSE(transition->is_running());
    EXPECT_EQ(RenderSurface::total_pixels(), pixels);
}

TEST(Transition, PlaysBackwardAndTurnsRound)
{
    const auto transition = started(u"flip", {}, { 2, 2 }, Transition::BACKWARD);
    // Progress falls from 1 by 0.2 / 0.4 to 0.5, then rises by 0.1 / 0.4 to 0.75. The 9 seconds at
    // the end go far past the start, where progress is held at 0 and the direction becomes 0.
    transition->update(0.2);
    transition->reverse();
    transition->update(0.1);
    EXPECT_EQ(transition->progress(), 0.75);
    transition->reverse();
    transition->update(9.0);
    EXPECT_EQ(transition->progress(), 0.0);
    EXPECT_EQ(transition->direction(), 0);
}

TEST(Transition, EachBeginsWithTheOldPictureAndEndsWithTheNew)
{
    constexpr IntPair SIZE = { 16, 8 };
    for (const std::u16string_view name : NAMES) {
        EXPECT_EQ(drawn(*started(name, SIZE, SIZE), SIZE), whole_picture(SIZE, OLD));

        // The back of a card is sampled from its far edge, which can move a row by one.
        const PixelRows end = drawn(*started(name, SIZE, SIZE, Transition::BACKWARD), SIZE);
        // The allowance of 101 is one row, 100, and one column, 1. The other transitions must
        // match exactly.
        for (int y = 0; y < SIZE.y; ++y)
            EXPECT_NEAR(end[y][8], NEW + 100 * y + 8, name == u"flip" ? 101 : 0);
    }
}

TEST(Transition, ScaleAndPopGrowFromTheCentre)
{
    const auto area_after = [](std::u16string_view name, double seconds) {
        const auto transition = started(name, {}, { 40, 20 });
        transition->update(seconds);
        RenderSurface target({ 60, 40 });
        transition->draw(target, { 10, 10 });
        return inked_area(*target.surface());
    };
    // Half of the time shows a quarter of the size, 10 by 5, so the growth is not linear. The
    // picture's place is 10 to 50 by 10 to 30, and the left edge is 10 + (40 - 10) / 2 = 25.
    EXPECT_EQ(area_after(u"scale", 0.1), (RECT { 25, 17, 35, 22 }));
    // Pop grows past its full size on the way: 49 by 24 for a picture of 40 by 20, reaching out of
    // its place on all four sides.
    EXPECT_EQ(area_after(u"pop", 0.28), (RECT { 6, 8, 55, 32 }));
}

TEST(Transition, ASlidePushesTheOldPictureOutOfItsRectangle)
{
    const auto quarter_way = [](std::u16string_view name, IntPair size) {
        const auto transition = started(name, size, size);
        transition->update(0.05);
        // A quarter of the way moves four pixels by one. The target is one pixel longer than the
        // pictures, and that pixel must stay 0, or the slide has left its rectangle.
        return drawn(*transition, size + IntPair { size.x / 4, size.y / 4 });
    };
    EXPECT_EQ(quarter_way(u"right", { 4, 1 }), (PixelRows { { OLD + 1, OLD + 2, OLD + 3, NEW, 0 } }));
    EXPECT_EQ(quarter_way(u"left", { 4, 1 }), (PixelRows { { NEW + 3, OLD, OLD + 1, OLD + 2, 0 } }));
    EXPECT_EQ(quarter_way(u"bottom", { 1, 4 }),
        (PixelRows { { OLD + 100 }, { OLD + 200 }, { OLD + 300 }, { NEW }, { 0 } }));
    EXPECT_EQ(quarter_way(u"top", { 1, 4 }),
        (PixelRows { { NEW + 300 }, { OLD }, { OLD + 100 }, { OLD + 200 }, { 0 } }));
}

// A widget that is shown or hidden by a transition is its new picture, with transparent pixels.
TEST(Transition, TheNewPictureGoesThroughTheOperator)
{
    constexpr IntPair SIZE = { 4, 4 };
    constexpr Pixel BACKGROUND = 0x0841;
    const PixelRow picture = { COLOR_KEY, COLOR_KEY, 0xFFFF, 0xFFFF };
    const PixelRow keyed = { BACKGROUND, BACKGROUND, 0xFFFF, 0xFFFF };
    const PixelRow tinted = { 0xF800, 0xF800, 0xF800, 0xF800 };
    for (const std::u16string_view name : NAMES) {
        for (const bool tint : { false, true }) {
            RenderSurface to(SIZE);
            // All rows are alike, so the one row by which a flip may be off cannot change the
            // result.
            for (int y = 0; y < SIZE.y; ++y)
                std::copy(picture.begin(), picture.end(), to.surface()->row(y));
            std::unique_ptr<Transition> transition = create_transition(name)->clone();
            transition->start(nullptr, Transition::BACKWARD, &to);
            // The tint keeps red and drops green and blue, so white becomes 0xF800. It does not
            // leave out the key colour as the default operator does, so no background shows
            // through.
            if (tint)
                transition->set_op(std::make_unique<TintOp>(256, 0, 0));

            RenderSurface target(SIZE);
            target.fill({}, SIZE, SolidFillOp(BACKGROUND));
            transition->draw(target, {});
            EXPECT_EQ(pixels_of(*target.surface()), PixelRows(SIZE.y, tint ? tinted : keyed))
                << platform::to_utf8(name) << (tint ? " tinted" : "");
        }
    }
}

TEST(FlipTransition, TurnsInPerspective)
{
    constexpr IntPair SIZE = { 40, 40 };
    const auto flip = started(u"flip", SIZE, SIZE);
    // Also serves as a predicate below, where a count other than 0 means that the row has been
    // drawn on.
    const auto inked = [](const PixelRow& row) { return SIZE.x - std::count(row.begin(), row.end(), 0); };

    // A quarter of the way the top edge keeps its full width of 40, while the rows below get
    // narrower and end before row 32.
    flip->update(0.1);
    const PixelRows front = drawn(*flip, SIZE);
    EXPECT_EQ(inked(front[0]), 40);
    EXPECT_THAT(inked(front[29]), testing::AllOf(testing::Gt(28), testing::Lt(34)));
    EXPECT_EQ(inked(front[32]), 0);
    EXPECT_NEAR(front[20][20], OLD + 2020, 101);

    flip->update(0.1);
    const PixelRows edge_on = drawn(*flip, SIZE);
    EXPECT_LE(std::count_if(edge_on.begin(), edge_on.end(), inked), 1);

    flip->update(0.1);
    const PixelRows back = drawn(*flip, SIZE);
    EXPECT_EQ(inked(back[7]), 0);
    EXPECT_GT(back[12][20], NEW);
    // The back stands upright: 18 rows further down, it shows a picture row more than ten further
    // down. Upside down, the number would be smaller.
    EXPECT_GT(back[30][20], back[12][20] + 1000);
}

TEST(FlipTransition, AClipOnlyHidesPixels)
{
    constexpr IntPair SIZE = { 40, 40 };
    const auto flip = started(u"flip", SIZE, SIZE);
    flip->update(0.07);
    const PixelRows whole = drawn(*flip, SIZE);

    RenderSurface target({ 20, 20 });
    target.set_clip({ 3, 0 }, { 20, 15 });
    flip->draw(target, { -7, -9 });
    PixelRows expected(20, PixelRow(20));
    // Target pixel (x, y) is pixel (x + 7, y + 9) of the whole drawing, so column 3 starts at 10
    // and 20 - 3 = 17 columns follow. What lies outside the clip stays 0.
    for (int y = 0; y < 15; ++y)
        std::copy_n(&whole[y + 9][10], 17, &expected[y][3]);
    EXPECT_EQ(pixels_of(*target.surface()), expected);
}

TEST(Transition, OddSizesAndPlacesStayInsideTheClip)
{
    constexpr IntPair SIZES[] = { { 0, 0 }, { 5, 1 }, { 1, 2 }, { 7, 9 }, { 3, 3000 } };
    RenderSurface target({ 6, 6 });
    RenderSurface nowhere;
    target.set_clip({ 1, 1 }, { 4, 4 });
    for (const std::u16string_view name : NAMES) {
        for (const IntPair from : SIZES) {
            for (const IntPair to : SIZES) {
                // Each pair of sizes is drawn at every step of its run, also on a surface without
                // pixels; the update at the end of the body is what lets the loop finish.
                for (const auto transition = started(name, from, to); transition->is_running();) {
                    for (const int place : { 0, -2, INT_MIN, INT_MAX })
                        transition->draw(target, { place, place });
                    transition->draw(nowhere, {});
                    transition->update(0.025);
                }
            }
        }
    }
    // Equality checks both ways: nothing was drawn outside the clip, and something reached each of
    // its edges.
    EXPECT_EQ(inked_area(*target.surface()), (RECT { 1, 1, 4, 4 }));
}

}
}
