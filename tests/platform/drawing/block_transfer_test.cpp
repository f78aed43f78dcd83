/*
 * Checks surfaces, BitBlt, fills and image lists by comparing whole pixel grids. Bitmap surfaces
 * carry a device context through which the GDI calls reach their pixels, while plain memory
 * surfaces have none. Sources are mostly numbered, so that a pixel in the result tells where it
 * came from. Failing calls are tried beside working ones, and the target must keep its pixels when
 * nothing can be copied.
 */
#include "platform/drawing.h"
#include "platform/image_list.h"
#include "platform/memory_screen.h"
#include "platform/modules.h"
#include "platform/windows.h"
#include "support/bitmap_bytes.h"
#include "support/pixels.h"

#include <gmock/gmock.h>

#include <climits>

namespace tarvesk::test {
namespace {

// Row y, column x holds 100 * y + x + 1, so 102 is the second pixel of the second row.
std::unique_ptr<HalSurface> numbered_bitmap(int width, int height)
{
    auto surface = create_bitmap_surface(width, height);
    number_pixels(*surface, 1);
    return surface;
}

TEST(Surfaces, StartBlackWithRowsPaddedToFourBytes)
{
    const auto surface = create_memory_surface(3, 2);
    // Three pixels of two bytes make 6, which is padded to 8.
    EXPECT_EQ(surface->pitch(), 8);
    EXPECT_EQ(pixels_of(*surface), (PixelRows { { 0, 0, 0 }, { 0, 0, 0 } }));
    EXPECT_EQ(surface->device_context(), nullptr);
}

TEST(Surfaces, AbsurdSizesFail)
{
    // Besides empty and negative sizes, these include widths whose byte count overflows an int,
    // and 20000 x 20000, whose 800,000,000 bytes would fit in one but are still refused.
    for (const SIZE size :
        { SIZE { 0, 1 }, { 1, 0 }, { -1, -1 }, { INT_MAX, 1 }, { INT_MAX, INT_MAX }, { 20000, 20000 } }) {
        EXPECT_EQ(create_memory_surface(size.cx, size.cy), nullptr);
        EXPECT_EQ(create_bitmap_surface(size.cx, size.cy), nullptr);
    }
}

TEST(Surfaces, TheDevicesMemoryRunsOutAndComesBack)
{
    std::vector<std::unique_ptr<HalSurface>> held;
    // Each surface takes 32,000,000 bytes. The assertion stops the loop at the tenth, so that a
    // device without a limit fails the test instead of using up the host's memory.
    while (auto surface = create_memory_surface(4000, 4000)) {
        held.push_back(std::move(surface));
        ASSERT_LT(held.size(), 10U);
    }
    ASSERT_FALSE(held.empty());
    held.pop_back();
    EXPECT_NE(create_memory_surface(4000, 4000), nullptr);
}

TEST(BitBlt, LeavesOutWhatIsOutsideEitherContext)
{
    const auto source = numbered_bitmap(3, 3);
    const auto target = create_bitmap_surface(4, 3);
    // Target pixel (x, y) takes source pixel (x - 2, y + 1). Columns 0 and 1 would read left of
    // the source and row 2 below it, so they stay black, and 101 lands at (2, 0).
    EXPECT_TRUE(
        BitBlt(target->device_context(), 0, -1, INT_MAX, 9, source->device_context(), -2, 0, SRCCOPY));
    const PixelRows expected = { { 0, 0, 101, 102 }, { 0, 0, 201, 202 }, { 0, 0, 0, 0 } };
    EXPECT_EQ(pixels_of(*target), expected);

    // From INT_MAX the far edge overflows an int, and from INT_MIN it ends at -1. Neither may wrap
    // round into a copy that touches the target.
    for (const int far : { INT_MIN, INT_MAX }) {
        BitBlt(target->device_context(), far, far, INT_MAX, INT_MAX, source->device_context(), 0, 0, SRCCOPY);
        BitBlt(target->device_context(), 0, 0, INT_MAX, INT_MAX, source->device_context(), far, far, SRCCOPY);
    }
    EXPECT_EQ(pixels_of(*target), expected);
}

TEST(BitBlt, ASurfaceMayOverlapItself)
{
    const auto surface = numbered_bitmap(2, 3);
    // Rows 0 and 1 move down by one. Copied from the top, row 1 would be overwritten before it is
    // read and { 1, 2 } would fill all three rows.
    BitBlt(surface->device_context(), 0, 1, 2, 2, surface->device_context(), 0, 0, SRCCOPY);
    EXPECT_EQ(pixels_of(*surface), (PixelRows { { 1, 2 }, { 1, 2 }, { 101, 102 } }));
}

TEST(BitBlt, ReadsTheScreen)
{
    platform::MemoryScreen screen;
    screen.fill_desktop({ 10, 20, 11, 22 }, 0x1234);
    screen.fill_desktop({ 11, 20, 12, 22 }, 0x4321);
    const auto target = create_bitmap_surface(3, 2);
    HDC context = GetDC(nullptr);
    // Starts at column 1 of the target, so column 0 must stay black beside the two colours of the
    // desktop.
    BitBlt(target->device_context(), 1, 0, 2, 2, context, 10, 20, SRCCOPY);
    ReleaseDC(nullptr, context);
    EXPECT_EQ(pixels_of(*target), (PixelRows { { 0, 0x1234, 0x4321 }, { 0, 0x1234, 0x4321 } }));
}

TEST(DeviceContexts, StaleHandlesFail)
{
    const auto surface = create_bitmap_surface(2, 1);
    // The surface is a temporary that dies at the end of this statement, which leaves a handle to
    // nothing.
    HDC gone = create_bitmap_surface(2, 1)->device_context();
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 8));
    const RECT rect = { 1, -5, 9, 9 };
    EXPECT_FALSE(BitBlt(surface->device_context(), 0, 0, 1, 1, gone, 0, 0, SRCCOPY));
    EXPECT_FALSE(FillRect(gone, &rect, brush));
    EXPECT_EQ(SelectObject(surface->device_context(), brush), nullptr);

    EXPECT_TRUE(FillRect(surface->device_context(), &rect, brush));
    // The rectangle is clipped to the one pixel at (1, 0). In 5-6-5 bits red 255 gives 0xF800 and
    // blue 8 gives 1.
    EXPECT_EQ(pixels_of(*surface), (PixelRows { { 0, 0xF801 } }));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(FillRect(surface->device_context(), &rect, brush));
}

TEST(ImageList, DrawsAResourceCutPaddedAndMasked)
{
    // Three columns, bottom row first. 0xC1C0C0 gives the mask's pixel value without being its colour.
    const std::string file = bitmap_bytes(3, 2, 24,
        little_endian(3, { 0xC1C0C0, 0x0000FF, 0xFFFFFF, 0 })
            + little_endian(3, { 0xFF0000, 0xC0C0C0, 0xFFFFFF, 0 }));
    const std::span bytes(reinterpret_cast<const BYTE*>(file.data()), file.size());
    static std::array<platform::Resource, 2> resources;
    // The second resource lacks its last four bytes and must not load, and no resource has the
    // number 3.
    resources = { { { platform::ResourceType::Bitmap, 1, bytes },
        { platform::ResourceType::Bitmap, 2, bytes.first(bytes.size() - 4) } } };
    static std::optional<platform::ResourceTable> table;
    table.emplace(resources);
    HBITMAP bitmap = LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(1));
    EXPECT_EQ(LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(2)), nullptr);
    EXPECT_EQ(LoadBitmap(GetModuleHandle(nullptr), MAKEINTRESOURCE(3)), nullptr);
    // The bitmap is used after its resource table is gone, so it may not depend on the table's
    // bytes.
    table.reset();

    // Images are 2 x 3 and the bitmap 3 x 2: the third column is cut off and the missing third row
    // is transparent.
    HIMAGELIST list = ImageList_Create(2, 3, ILC_MASK, 1, 1);
    ASSERT_EQ(ImageList_AddMasked(list, bitmap, 0xC0C0C0), 0);
    // The list must draw without the bitmap it was filled from.
    EXPECT_TRUE(DeleteObject(bitmap));
    const auto target = numbered_bitmap(4, 3);
    EXPECT_TRUE(ImageList_Draw(list, 0, target->device_context(), 1, 0, 0));
    // Drawn from column 1. The 0xC0C0C0 pixel lets the 3 show through, while 0xC1C0C0 is drawn
    // although it also becomes 0xC618 in 16 bits. So the mask has to be matched before colours are
    // reduced.
    EXPECT_EQ(pixels_of(*target),
        (PixelRows { { 1, 0xF800, 3, 4 }, { 101, 0xC618, 0x001F, 104 }, { 201, 202, 203, 204 } }));

    EXPECT_FALSE(ImageList_Draw(list, 1, target->device_context(), 0, 0, 0));
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Draw(list, 0, target->device_context(), 0, 0, 0));
}

}
}
