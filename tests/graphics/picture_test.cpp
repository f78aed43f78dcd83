/*
 * Checks how a picture is stretched over an area and how 16-bit bitmap files are read. Pictures
 * are drawn from a surface whose pixel at x, y has the value 100 * y + x, so each drawn pixel
 * tells where it came from. Expected results are written as source columns for one axis, and
 * expect_slices turns them into a square. The bitmap tests write a file to the test device, load
 * it and draw it to get its pixels back.
 */
#include "graphics/bitmap_file.h"
#include "graphics/picture.h"
#include "graphics/render_surface.h"
#include "graphics/span_ops.h"
#include "support/bitmap_bytes.h"
#include "support/pixels.h"
#include "support/test_device.h"

#include <gmock/gmock.h>

#include <climits>

namespace tarvesk::test {
namespace {

// Can't be mistaken for a numbered pixel, the largest of which is 100 * 20 + 20 = 2020.
constexpr Pixel UNDRAWN = 0xFFFF;

Picture numbered_picture(int side)
{
    auto surface = create_memory_surface(side, side);
    number_pixels(*surface);
    return { u"numbered", std::move(surface) };
}

// The same geometry is used on both axes. `expected` names the source column, and row, of each pixel.
struct SliceCase {
    // Half-open bounds: the first and second enclose the leading margin, the second and third the
    // middle that repeats, the third and fourth the trailing margin. With a shift of 1 they count
    // in doubled pixels, so each source pixel is drawn twice.
    std::array<int, 4> edges;
    int pos;
    int size;
    std::vector<int> expected;
    int shift = 0;
};

void expect_slices(std::initializer_list<SliceCase> cases)
{
    const Picture picture = numbered_picture(21);
    for (const SliceCase& test : cases) {
        // The target is as long as the expected list, which may be more or less than the drawn
        // size. An entry of -1 is a pixel that has to stay undrawn.
        const int side = static_cast<int>(test.expected.size());
        PixelRows expected;
        for (const int y : test.expected) {
            PixelRow& row = expected.emplace_back();
            for (const int x : test.expected)
                row.push_back(x < 0 || y < 0 ? UNDRAWN : 100 * y + x);
        }

        RenderSurface target({ side, side });
        target.fill({}, target.size(), SolidFillOp(UNDRAWN));
        const auto [a, b, c, d] = test.edges;
        picture.draw(target, { test.pos, test.pos }, { test.size, test.size },
            { { a, a }, { b, b }, { c, c }, { d, d }, test.shift }, CopyOp());
        EXPECT_EQ(pixels_of(*target.surface()), expected) << "case " << &test - cases.begin();
    }
}

TEST(Picture, KeepsItsMarginsAndTilesItsMiddle)
{
    // In the first case nine pixels less two margins of 2 leave five for the middle, so columns 3
    // to 5 repeat as 3, 4, 5, 3, 4. The drawing starts at 1, hence the undrawn pixel at either
    // end.
    expect_slices({
        { { 1, 3, 6, 8 }, 1, 9, { -1, 1, 2, 3, 4, 5, 3, 4, 6, 7, -1 } },
        { { 0, 0, 3, 3 }, 0, 5, { 0, 1, 2, 0, 1 } },
        { { 2, 4, 8, 10 }, 0, 9, { 1, 1, 2, 2, 3, 3, 2, 4, 4 }, 1 },
    });
}

TEST(Picture, MarginsThatDoNotFitShareTheSize)
{
    // One pixel is kept for the middle and the margins share the rest. Size 6 leaves five, split
    // into three leading and two trailing. A margin smaller than its share keeps its size: with
    // margins of 1 and 10 in a size of 5, the split is one and three.
    expect_slices({
        { { 0, 4, 12, 16 }, 0, 8, { 0, 1, 2, 3, 4, 13, 14, 15 } },
        { { 0, 4, 12, 16 }, 0, 6, { 0, 1, 2, 4, 14, 15 } },
        { { 0, 4, 12, 16 }, 0, 1, { 4, -1 } },
        { { 0, 4, 12, 16 }, 0, 0, { -1 } },
        { { 0, 1, 11, 21 }, 0, 5, { 0, 1, 18, 19, 20 } },
        { { 0, 10, 20, 21 }, 0, 5, { 0, 1, 2, 10, 20 } },
    });
}

TEST(Picture, ClippingMovesNothing)
{
    // Tiling counts from the start of the drawing, not from the visible edge. At -10 the first
    // visible pixel is 6 into the middle, so it shows column 4 + 6 = 10, then 11, and then starts
    // again at 4.
    expect_slices({
        { { 0, 4, 12, 16 }, -2, 30, { 2, 3, 4 } },
        { { 0, 4, 12, 16 }, -10, 30, { 10, 11, 4, 5 } },
        { { 0, 4, 12, 16 }, -24, 30, { 8, 9, 12, 13 } },
        { { 0, 4, 12, 16 }, -28, 30, { 14, 15, -1 } },
        { { 2, 4, 8, 10 }, -3, 9, { 2, 3, 3, 2, 4 }, 1 },
        { { 0, 4, 12, 16 }, -INT_MAX + 1, INT_MAX, { 15, -1 } },
        { { 0, 4, 12, 16 }, 1, INT_MAX, { -1, 0, 1 } },
    });
}

TEST(Picture, NeverReadsOutsideItselfAndCopesWithAnEmptyMiddle)
{
    // Bounds are brought inside the 21 columns and into rising order, so { -5, 2, 1, 3 } acts as {
    // 0, 2, 2, 3 }. An empty middle repeats the column at its start. When the first bound is past
    // the picture, or the last is below the first, nothing is drawn.
    expect_slices({
        { { 0, 2, 2, 4 }, 0, 4, { 0, 1, 2, 3 } },
        { { 0, 2, 2, 4 }, -3, 7, { 2, 2, 2, 3 } },
        { { 18, 21, 21, 21 }, 0, 5, { 18, 19, 20, 20, 20 } },
        { { 18, 19, 900, 65535 }, 0, 5, { 18, 19, 20, 19, 20 } },
        { { -5, 2, 1, 3 }, 0, 4, { 0, 1, 2, 2 } },
        { { 30, 31, 32, 33 }, 0, 2, { -1, -1 } },
        { { 9, 7, 5, 3 }, 0, 2, { -1, -1 } },
    });
}

class BitmapFile : public testing::Test {
protected:
    PictureValue load(const std::string& bytes, Image** loaded = nullptr) const
    {
        device.write_bytes("Temp/art.bmp", bytes);
        return load_565(u"/Temp/art", loaded);
    }

    static PixelRows pixels_in(const PictureValue& picture)
    {
        RenderSurface target(picture.image->size());
        picture.draw(target, {}, target.size(), CopyOp());
        return pixels_of(*target.surface());
    }

    TestDevice device;
    // Three pixels take six bytes and rows in a bitmap file are padded to a multiple of four, so
    // the fourth value, 77, must never turn up in a picture.
    const std::string upper = little_endian(2, { 1, 2, 0xFFFF, 77 });
    const std::string lower = little_endian(2, { 4, 5, COLOR_KEY, 77 });
};

TEST_F(BitmapFile, IsReadInEitherRowOrder)
{
    const PixelRows expected = { { 1, 2, 0xFFFF }, { 4, 5, COLOR_KEY } };
    // A positive height means that the bottom row is stored first, a negative one the top row. The
    // last file lacks only the padding of its final row, and still loads.
    EXPECT_EQ(pixels_in(load(bitmap_bytes(3, 2, 16, lower + upper, 12))), expected);
    EXPECT_EQ(pixels_in(load(bitmap_bytes(3, -2, 16, upper + lower))), expected);
    EXPECT_EQ(pixels_in(load(bitmap_bytes(3, -2, 16, upper + lower.substr(0, 6)))), expected);
}

TEST_F(BitmapFile, CopiesShareTheImage)
{
    Image* image = nullptr;
    const PictureValue picture = load(bitmap_bytes(3, -2, 16, upper + lower), &image);
    PictureValue copy = picture;
    copy.flag = true;
    // Equal although the flag differs, while a second load of the same file is not: what counts is
    // sharing one image, not having the same content.
    EXPECT_EQ(copy, picture);
    EXPECT_NE(load_565(u"/Temp/art"), picture);

    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->name(), u"/Temp/art");
    // Changes the shared image itself, so the copy made earlier shows it too. The colour key stays
    // as it is, which keeps those pixels transparent to keyed copies.
    image->make_disabled();
    EXPECT_EQ(pixels_in(copy), (PixelRows { { 0, 0, 0xF820 }, { 0, 0, COLOR_KEY } }));
}

TEST_F(BitmapFile, ABadOneGivesTheEmptyPictureAndALogLine)
{
    // Some differ little from a file that loads: five bytes of the last row cut into its third
    // pixel, where six would do. The four bytes at offset 10 say where the pixels begin, here far
    // past the end.
    const std::string files[] = {
        "",
        bitmap_bytes(3, 2, 16, "").substr(0, 40),
        bitmap_bytes(2, 2, 24, upper + lower),
        bitmap_bytes(3, 2, 8, upper + lower),
        bitmap_bytes(3, 2, 16, upper + lower.substr(0, 5)),
        bitmap_bytes(3, 2, 16, "", 100).substr(0, 80),
        bitmap_bytes(3, 2, 16, upper + lower).replace(10, 4, little_endian(4, { UINT_MAX })),
        bitmap_bytes(0, 2, 16, upper + lower),
        bitmap_bytes(-3, 2, 16, upper + lower),
        bitmap_bytes(3, 0, 16, upper + lower),
        bitmap_bytes(3, INT_MIN, 16, upper + lower),
        bitmap_bytes(INT_MAX, INT_MAX, 16, upper + lower),
    };
    for (const std::string& file : files)
        EXPECT_EQ(load(file), PictureValue()) << "file " << &file - files;

    // Switched on only now, so the log holds the line for the missing file and none from the loop.
    device.switch_log(true);
    EXPECT_EQ(load_565(u"missing").image->size(), IntPair {});
    EXPECT_EQ(device.log(), "load_565 missing is not 16bit bitmap\n");
}

}
}
