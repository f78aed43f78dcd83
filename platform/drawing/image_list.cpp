/*
 * Keeps lists of equally sized images and draws them with their transparent pixels left out. The
 * mask is applied once, when a bitmap is added: matching pixels are stored without a value and the
 * others as RGB565. Drawing then has only to replace the pixels that have a value, and leaves the
 * clipping to the device context.
 */
#include "platform/image_list.h"

#include "drawing/bitmap.h"
#include "drawing/device_context.h"

#include <optional>

using namespace platform;

namespace {

// With both sides limited to this, width times height stays far within an int.
constexpr int MAX_SIDE = 1024;

// Top row first; a transparent pixel has no value.
using MaskedImage = std::vector<std::optional<Pixel>>;

struct ImageList {
    int width;
    int height;
    bool masked;
    std::vector<MaskedImage> images;
};

HandleTable<HIMAGELIST, ImageList>& lists()
{
    return table_of<HIMAGELIST, ImageList>();
}

}

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int, int)
{
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        return nullptr;
    return lists().add(std::make_unique<ImageList>(ImageList { width, height, (flags & ILC_MASK) != 0, {} }));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    return lists().take(list) != nullptr;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF mask)
{
    ImageList* target = lists().find(list);
    const Bitmap* source = table_of<HBITMAP, Bitmap>().find(bitmap);
    if (!target || !source)
        return -1;

    // The image starts fully transparent. A bitmap smaller than the list's size leaves the rest
    // so, and the excess of a larger one is ignored.
    MaskedImage& image = target->images.emplace_back(target->width * target->height);
    for (int y = 0; y < std::min(target->height, source->height); ++y) {
        for (int x = 0; x < std::min(target->width, source->width); ++x) {
            const COLORREF color = source->colors[y * source->width + x];
            // Compared before the conversion to RGB565, in which the mask colour could become
            // equal to a near neighbour. A list made without ILC_MASK keeps every pixel of the
            // bitmap.
            if (color != mask || !target->masked)
                image[y * target->width + x] = to_pixel(color);
        }
    }
    // Images are only ever appended, so an index stays valid as long as the list.
    return static_cast<int>(target->images.size()) - 1;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height)
{
    const ImageList* found = lists().find(list);
    if (!found || !width || !height)
        return FALSE;
    *width = found->width;
    *height = found->height;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC context, int x, int y, UINT)
{
    const ImageList* source = lists().find(list);
    DeviceContext* target = find_device_context(context);
    if (!source || !target || index < 0 || index >= std::ssize(source->images))
        return FALSE;

    const MaskedImage& image = source->images[index];
    // The block covers just the visible part, so positions are counted from x and y and not from
    // its corner. Drawn at x = -4, an image begins at column 0 of the canvas with its own column
    // 4.
    target->change_pixels(rect_at(x, y, source->width, source->height), [&](const PixelBlock& block) {
        for (int row = block.area.top; row < block.area.bottom; ++row) {
            for (int column = block.area.left; column < block.area.right; ++column) {
                Pixel& pixel = *block.at(column, row);
                pixel = image[(row - y) * source->width + (column - x)].value_or(pixel);
            }
        }
    });
    return TRUE;
}
