/*
 * Checks the lens and its pixel arithmetic against plain descriptions of the same results in the
 * reference namespace. Seeded noise serves as input, and picture_of turns a surface into a
 * function of a point, so that count_differences can compare it with a computed picture. Each lens
 * test builds the tables for a size and radius before it applies the lens. The pixel operations
 * are checked on chosen pairs of pixels.
 */
#include "keyboard/lens.h"

#include "graphics/bitmap_surface.h"
#include "keyboard/magnifier_ops.h"
#include "keyboard/reference_lens.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvesk::test {

namespace {

// Every second pixel is transparent, so that each combination turns up among four neighbours.
Surface noise(IntPair size, unsigned seed)
{
    // The same seed and size give the same pixels, so a second call yields the state of a surface
    // before it was drawn on.
    std::mt19937 random(seed);
    Surface surface = create_memory_surface(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        std::generate_n(
            surface->row(y), size.x, [&] { return random() % 2 ? COLOR_KEY : static_cast<Pixel>(random()); });
    }
    return surface;
}

// The picture refers to the surface and reads it when called, so it shows later drawing and must
// not outlive the surface.
reference::Picture picture_of(const Surface& surface)
{
    return [&](IntPair at) { return surface->row(at.y)[at.x]; };
}

int count_differences(IntPair size, const reference::Picture& a, const reference::Picture& b)
{
    int count = 0;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x)
            count += a({ x, y }) != b({ x, y });
    }
    return count;
}

TEST(Bilinear, AgreesWithPlainArithmetic)
{
    EXPECT_EQ(bilinear_565(0x1234, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0), 0x1234);
    // Half way between white and black the channels 31, 63 and 31 halve to 15, 31 and 15, rounded
    // down, which packs to 0x7BEF.
    EXPECT_EQ(bilinear_565(0xFFFF, 0x0000, 0xFFFF, 0x0000, 0, 128), 0x7BEF);

    std::mt19937 random;
    for (Fraction fx = 0; fx < FRACTION_ONE; ++fx) {
        for (Fraction fy = 0; fy < FRACTION_ONE; ++fy) {
            std::array<Pixel, 4> p = {};
            std::generate(p.begin(), p.end(), [&] { return static_cast<Pixel>(random()); });
            ASSERT_EQ(bilinear_565(p[0], p[1], p[2], p[3], fx, fy),
                reference::bilinear(p[0], p[1], p[2], p[3], fx, fy));
        }
    }
}

TEST(Lens, FollowsEveryChangeOfItsShape)
{
    // Three of these have the same number of pixels.
    const std::pair<IntPair, double> shapes[] = { { { 90, 90 }, 50.0 }, { { 40, 90 }, 50.0 },
        { { 90, 40 }, 50.0 }, { { 90, 40 }, 200.5 }, { { 180, 180 }, 50.0 }, { { 4, 6 }, 1e6 },
        { { 600, 4 }, 0.25 } };
    // One lens takes all the shapes in turn. Tables kept because the pixel count is the same would
    // be wrong from 40 x 90 to 90 x 40, and those kept because the size is the same would miss the
    // new radius 200.5.
    Lens lens;
    for (const auto& shape : shapes) {
        const IntPair size = shape.first;
        const Surface source = noise(size, 1);
        const Surface behind = noise(size, 2);
        const Surface before = noise(size, 3);
        const Surface image = noise(size, 3);
        const auto differences = [&](const reference::Picture& background) {
            return count_differences(size, picture_of(image), [&](IntPair at) {
                // The lens leaves the bottom row as it was.
                if (at.y == size.y - 1)
                    return picture_of(before)(at);
                return reference::lens_pixel(at, size, shape.second, picture_of(source), background);
            });
        };

        lens.build_lens_tables(size, shape.second);
        lens.apply_lens(source.get(), image.get());
        EXPECT_EQ(differences({}), 0) << size.x << " x " << size.y;
        // This draws over the first result, so nothing of that may show through above the bottom
        // row.
        lens.apply_glass_lens(source.get(), image.get(), behind.get());
        EXPECT_EQ(differences(picture_of(behind)), 0) << size.x << " x " << size.y << ", glass";
    }
}

TEST(Lens, StaysInsideItsSurfacesWhateverItsShape)
{
    constexpr Pixel GREY = 0x8410;
    for (const IntPair size :
        { IntPair { 2, 2 }, IntPair { 2, 30 }, IntPair { 30, 2 }, IntPair { 30, 30 } }) {
        // The square of 1e100 still fits a double, that of 1e300 overflows to infinity.
        for (const double radius : { 0.0, -50.0, 1e100, 1e300, HUGE_VAL, std::nan("") }) {
            const Surface source = create_memory_surface(size.x, size.y);
            std::fill_n(source->row(0), size.x * size.y, GREY);
            const Surface image = noise(size, 1);
            Lens lens;
            lens.build_lens_tables(size, radius);
            lens.apply_glass_lens(source.get(), image.get(), noise(size, 2).get());
            // The source is of one grey, so any blend of its own pixels is that grey again. A
            // pixel from elsewhere would most likely differ.
            EXPECT_EQ(count_differences({ size.x, size.y - 1 }, picture_of(image), picture_of(source)), 0);
        }
    }
}

TEST(Lens, LeavesSurfacesOfAnotherSizeAlone)
{
    constexpr IntPair SIZE = { 20, 20 };
    const Surface fitting = noise(SIZE, 1);
    const Surface small = noise({ 20, 10 }, 2);
    const Surface image = noise(SIZE, 3);
    Lens lens;
    // These tables set the size that counts. Below, the source, the target and the background are
    // each too small once, and one source is null.
    lens.build_lens_tables(SIZE, 50.0);
    lens.apply_lens(small.get(), image.get());
    lens.apply_lens(nullptr, image.get());
    lens.apply_lens(fitting.get(), small.get());
    lens.apply_glass_lens(fitting.get(), image.get(), small.get());
    EXPECT_EQ(count_differences(SIZE, picture_of(image), picture_of(noise(SIZE, 3))), 0);
}

TEST(MagnifierOps, DecideByTheMarkAndTheColorKey)
{
    constexpr Pixel PLAIN = 0x4208;
    constexpr Pixel MARKED = 0xFFFF;
    // Each pixel is halved before the sum, so no channel carries into the next: 0x4208 gives
    // 0x2104 and 0xFFFF gives 0x7BEF.
    constexpr Pixel AVERAGE = 0x2104 + 0x7BEF;
    EXPECT_EQ(BorderMaskOp::combine(COLOR_KEY, PLAIN), PLAIN | MARK_BIT);
    EXPECT_EQ(BorderMaskOp::combine(MARKED, PLAIN), AVERAGE | MARK_BIT);
    // An opaque border pixel without the mark keeps the pixel beneath but clears its mark: 0xFFFF
    // less 0x0020.
    EXPECT_EQ(BorderMaskOp::combine(PLAIN, MARKED), 0xFFDF);
    EXPECT_EQ(UnmarkedCopyOp::combine(MARKED, PLAIN), MARKED);
    EXPECT_EQ(UnmarkedCopyOp::combine(PLAIN, MARKED), MARKED);
    EXPECT_EQ(UnmarkedBlendOp::combine(MARKED, PLAIN), AVERAGE);
    EXPECT_EQ(UnmarkedBlendOp::combine(PLAIN, MARKED), MARKED);
    EXPECT_EQ(KeyFillOp::combine(PLAIN, COLOR_KEY), PLAIN);
    EXPECT_EQ(KeyFillOp::combine(COLOR_KEY, MARKED), MARKED);
    EXPECT_EQ(HalfBlendOp::combine(PLAIN, MARKED), AVERAGE);
}

}

}
