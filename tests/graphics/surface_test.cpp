/*
 * Draws small rectangles of numbered pixels and compares them with tables of expected values, to
 * pin down how surfaces, clips, fills, blits and stretches treat edges. The RowDrivers fixture
 * gives its tests a numbered 3 by 3 source and a blank 4 by 3 target. A source pixel there holds 1
 * + 100 * row + column, so a drawn value tells where it came from. set_clip takes two corners, the
 * second exclusive, while fills, stretches and ClipScope take a position and a size.
 */
#include "graphics/clip_scope.h"
#include "graphics/render_surface.h"
#include "graphics/span_ops.h"
#include "support/pixels.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <climits>

namespace tarvesk::test {
namespace {

TEST(SurfaceRegion, TheClipStaysInsideTheSurface)
{
    RenderSurface region({ 240, 320 });
    // The right end 40 lies left of 50, so the clip collapses to an empty one at its first corner,
    // and the rows 10 to 100 go with it.
    region.set_clip({ 50, 10 }, { 40, 100 });
    EXPECT_EQ(region.clip(), (ClipRect { { 50, 10 }, { 50, 10 } }));
    region.set_clip({ -5, -5 }, { 1000, 1000 });
    EXPECT_EQ(region.clip(), (ClipRect { { 0, 0 }, { 240, 320 } }));
}

TEST(ClipScope, NarrowsAndRestores)
{
    RenderSurface region({ 100, 100 });
    {
        // Rows -10 to 20 are cut to 0 to 20. The sum 10 + INT_MAX does not fit an int, and the
        // clip still has to end at the right edge, 100.
        const ClipScope outer(region, { 10, -10 }, { INT_MAX, 30 });
        const ClipRect narrowed = { { 10, 0 }, { 100, 20 } };
        EXPECT_EQ(region.clip(), narrowed);
        {
            // Rows 50 to 60 miss the outer clip's 0 to 20, so nothing is left to draw on, yet the
            // scope counts as a level of its own.
            const ClipScope inner(region, { 0, 50 }, { 100, 10 });
            EXPECT_TRUE(region.clip().is_empty());
            EXPECT_EQ(region.clip_depth(), 2);
        }
        EXPECT_EQ(region.clip(), narrowed);
    }
    EXPECT_EQ(region.clip(), (ClipRect { { 0, 0 }, { 100, 100 } }));
    EXPECT_EQ(region.clip_depth(), 0);
}

TEST(RenderSurface, IsRecreatedOnlyForAnotherSizeAndCountsItsPixels)
{
    const int before = RenderSurface::total_pixels();
    {
        RenderSurface surface;
        EXPECT_FALSE(surface.recreate({}));
        EXPECT_TRUE(surface.recreate({ 2, 1 }));
        fill_rect(surface, {}, { 1, 1 }, COLOR_KEY_RGBA);
        // Asking for the size that it already has keeps the pixels, so the key pixel filled in
        // above must still be there.
        EXPECT_FALSE(surface.recreate({ 2, 1 }));
        EXPECT_EQ(pixels_of(*surface.surface()), (PixelRows { { COLOR_KEY, 0 } }));

        // The answer is true because the old surface is gone, although none of the new size comes
        // about: the size falls to zero and the two old pixels leave the total.
        EXPECT_TRUE(surface.recreate({ INT_MAX, INT_MAX }));
        EXPECT_TRUE(surface.is_empty());
        EXPECT_EQ(surface.size(), IntPair {});
        EXPECT_EQ(RenderSurface::total_pixels(), before);

        surface.recreate({ 3, 5 });
        EXPECT_EQ(RenderSurface::total_pixels(), before + 15);
    }
    EXPECT_EQ(RenderSurface::total_pixels(), before);
}

TEST(RenderSurfaceDeathTest, ResizingUnderAClipEndsTheProcess)
{
    const TestDevice device;
    device.switch_log(true);
    RenderSurface surface({ 2, 2 });
    const ClipScope clip(surface, {}, { 1, 1 });
    // EXPECT_DEATH runs the call in a child process, so the message is looked for in the device's
    // log, which the parent can read afterwards.
    EXPECT_DEATH(surface.recreate({ 3, 3 }), "");
    EXPECT_THAT(
        device.log(), testing::HasSubstr("Clip is in effect, cannot resize @ RenderSurface::recreate"));
}

class RowDrivers : public testing::Test {
protected:
    RowDrivers() { number_pixels(*source.surface(), 1); }

    PixelRows drawn() const { return pixels_of(*target.surface()); }

    RenderSurface source { { 3, 3 } };
    RenderSurface target { { 4, 3 } };
    // Must stay declared after target, which drawn() reads: members are initialized in the order
    // of their declaration.
    const PixelRows untouched = drawn();
};

TEST_F(RowDrivers, FillIsCutToClipAndSurface)
{
    // Within the target these corners leave columns 0 to 2 of rows 1 and 2. The colour component 8
    // becomes the pixel value 1, since five bits of it are kept: 8 >> 3.
    SurfaceRegion region(target.surface(), { -9, 1 }, { 3, 99 });
    fill_rect(region, { -1, -1 }, { INT_MAX, INT_MAX }, { 0, 0, 8, 0 });
    EXPECT_EQ(drawn(), (PixelRows { { 0, 0, 0, 0 }, { 1, 1, 1, 0 }, { 1, 1, 1, 0 } }));
}

TEST_F(RowDrivers, CuttingABlitMovesItsSourceAlong)
{
    target.set_clip({ 0, 0 }, { 4, 1 });
    // Source pixel (1, 1), numbered 102, lands on (0, 0). Cutting the destination without moving
    // the source would put 1 there.
    source.blit(target, { -1, -1 }, CopyOp());
    EXPECT_EQ(drawn(), (PixelRows { { 102, 103, 0, 0 }, { 0, 0, 0, 0 }, { 0, 0, 0, 0 } }));
}

TEST_F(RowDrivers, StretchStepsInFixedPoint)
{
    // At double size from -1, target column x takes source column (x + 1) / 2, rounded down: 0, 1,
    // 1, 2. Rows go the same way.
    source.stretch_blit(target, { -1, -1 }, { 6, 6 }, CopyOp());
    EXPECT_EQ(drawn(), (PixelRows { { 1, 2, 2, 3 }, { 101, 102, 102, 103 }, { 101, 102, 102, 103 } }));
    // Three columns squeezed into two make a step of 1.5, so the second pixel comes from column 1,
    // which is 202 in row 2.
    stretch_blit_with_op(
        target.surface(), { 2, 0 }, { 2, 1 }, source.surface(), { 0, 2 }, { 3, 1 }, target.clip(), CopyOp());
    EXPECT_EQ(drawn()[0], (PixelRow { 1, 2, 201, 202 }));
}

// What is asked of a stretch the other way round must be what it drew.
TEST(StretchedSourcePoint, IsThePixelThatTheStretchDrewThere)
{
    RenderSurface source({ 24, 7 });
    number_pixels(*source.surface());
    const std::pair<IntPair, IntPair> stretches[] = { { { 0, 0 }, { 48, 14 } }, { { -5, 3 }, { 37, 9 } },
        { { 4, -2 }, { 12, 4 } }, { { 1, 1 }, { 7, 3 } }, { { -30, -8 }, { 70, 21 } } };
    for (const auto& [pos, size] : stretches) {
        SCOPED_TRACE(testing::Message() << pos.x << " " << pos.y << ", " << size.x << " x " << size.y);
        RenderSurface target({ 40, 16 });
        fill_rect(target, {}, target.size(), COLOR_KEY_RGBA);
        source.stretch_blit(target, pos, size, CopyOp());
        for (int y = 0; y < target.size().y; ++y) {
            for (int x = 0; x < target.size().x; ++x) {
                const Pixel drawn = target.surface()->row(y)[x];
                if (drawn == COLOR_KEY)
                    continue;
                const IntPair asked = stretched_source_point(pos, size, {}, source.size(), { x, y });
                EXPECT_EQ(drawn, 100 * asked.y + asked.x) << x << " " << y;
            }
        }
        // Beyond the stretch it goes on at the same scale.
        const IntPair before = stretched_source_point(pos, size, {}, source.size(), pos - IntPair { 1, 1 });
        // Rounding has to go down, not toward zero: in the first stretch one pixel to the left is
        // source column -0.5, which must give -1 and not 0.
        EXPECT_TRUE(before.x < 0 && before.y < 0);
    }
}

TEST_F(RowDrivers, RepeatedRowsOfAStretchEachMeetTheirOwnDestination)
{
    number_pixels(*target.surface());
    fill_rect(source, {}, source.size(), COLOR_KEY_RGBA);
    const PixelRows before = drawn();
    // All three target rows come from source row 0. Strength 0 leaves the destination as it is, so
    // a finished row copied on to the next would show up as 0 to 3 where 100 to 103 belong.
    source.stretch_blit(target, {}, { 9, 9 }, TranslucentOp(0));
    EXPECT_EQ(drawn(), before);
}

TEST_F(RowDrivers, ASourceRectangleThatIsEmptyOrLeavesTheSourceDrawsNothing)
{
    // Unlike a destination, a source rectangle is not cut to fit but refused as a whole. The last
    // one starts inside, and its end, 2 + INT_MAX, does not fit an int.
    const std::pair<IntPair, IntPair> rectangles[] = { { { 1, 0 }, { 3, 1 } }, { { 0, 1 }, { 1, 3 } },
        { { -1, 0 }, { 2, 2 } }, { { 3, 3 }, { 0, 0 } }, { { 1, 1 }, { -1, 1 } },
        { { 2, 2 }, { INT_MAX, 1 } } };
    for (const auto& [pos, size] : rectangles) {
        blit_with_op(target.surface(), {}, size, source.surface(), pos, target.clip(), CopyOp());
        stretch_blit_with_op(
            target.surface(), {}, { 2, 2 }, source.surface(), pos, size, target.clip(), CopyOp());
    }
    EXPECT_EQ(drawn(), untouched);
}

TEST_F(RowDrivers, MissingSurfacesAndFarPlacesDrawNothing)
{
    RenderSurface failed({ 100000, 100000 });
    fill_rect(failed, {}, { 9, 9 }, {});
    source.blit(failed, {}, CopyOp());
    source.stretch_blit(failed, {}, { 9, 9 }, CopyOp());
    failed.blit(target, {}, CopyOp());
    failed.stretch_blit(target, {}, { 9, 9 }, CopyOp());
    // Position plus size leaves the range of an int at both ends here, so a wrapped sum could look
    // like a place on the target.
    for (const int far : { INT_MIN, INT_MAX }) {
        fill_rect(target, { far, far }, { far, far }, COLOR_KEY_RGBA);
        source.blit(target, { far, far }, CopyOp());
        source.stretch_blit(target, { far, far }, { INT_MAX, INT_MAX }, CopyOp());
    }
    EXPECT_EQ(drawn(), untouched);
}

}
}
