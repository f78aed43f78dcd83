/*
 * Turns the .bmp data of a module's resource into a Bitmap with its top row first, and gives
 * LoadBitmap a handle to it. The headers are checked against the size of the data before a pixel
 * is read. Bitmaps must have 24 bits per pixel and icons 32; a mismatch gives null, which
 * LoadBitmap passes on as a null handle.
 */
#include "drawing/bitmap.h"

#include "drawing/device_context.h"

#include <cstdlib>
#include <cstring>

using namespace platform;

namespace {

// The fields of a .bmp file's headers.
constexpr size_t PIXELS_FIELD = 10;
constexpr size_t WIDTH_FIELD = 18;
constexpr size_t HEIGHT_FIELD = 22;
constexpr size_t DEPTH_FIELD = 28;
constexpr size_t HEADERS_SIZE = 54;

constexpr int BYTES_WITHOUT_ALPHA = 3;
constexpr int BYTES_WITH_ALPHA = 4;

// The caller must have checked that the field lies within the file. Widening to 64 bits keeps the
// later sums, and the absolute value of the lowest LONG, from overflowing.
template<typename Number>
std::int64_t field(std::span<const BYTE> file, size_t offset)
{
    Number number = 0;
    std::memcpy(&number, &file[offset], sizeof(number));
    return number;
}

}

std::unique_ptr<Bitmap> platform::read_bitmap_resource(HINSTANCE module, ResourceType type, LPCWSTR resource)
{
    const std::span<const BYTE> file =
        find_resource(module, type, LOWORD(reinterpret_cast<std::uintptr_t>(resource)));
    const int color_size = type == ResourceType::Icon ? BYTES_WITH_ALPHA : BYTES_WITHOUT_ALPHA;
    if (file.size() < HEADERS_SIZE || field<WORD>(file, DEPTH_FIELD) != color_size * 8L)
        return nullptr;
    const std::int64_t start = field<DWORD>(file, PIXELS_FIELD);
    const std::int64_t width = field<LONG>(file, WIDTH_FIELD);
    const std::int64_t height = std::abs(field<LONG>(file, HEIGHT_FIELD));
    const bool bottom_up = field<LONG>(file, HEIGHT_FIELD) > 0;
    // Rows are padded to a multiple of four bytes: 5 pixels of 3 bytes take 15, so the pitch is
    // 16.
    const std::int64_t pitch = (width * color_size + 3) / 4 * 4;
    // The width is tested first because a width of 0 makes the pitch 0, by which the last test
    // would divide.
    if (width < 1 || height < 1 || height > (std::ssize(file) - start) / pitch)
        return nullptr;

    auto bitmap = std::make_unique<Bitmap>(Bitmap { static_cast<int>(width), static_cast<int>(height), {} });
    for (std::int64_t y = 0; y < height; ++y) {
        // In a bottom-up file of 10 rows, row 0 of the bitmap is row 9 of the file.
        const BYTE* color = &file[start + (bottom_up ? height - 1 - y : y) * pitch];
        for (std::int64_t x = 0; x < width; ++x, color += color_size) {
            const COLORREF alpha = color_size == BYTES_WITH_ALPHA ? color[3] : 0;
            bitmap->colors.push_back(RGB(color[2], color[1], color[0]) | alpha << 24);
        }
    }
    return bitmap;
}

HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR resource)
{
    std::unique_ptr<Bitmap> bitmap = read_bitmap_resource(module, ResourceType::Bitmap, resource);
    return bitmap ? table_of<HBITMAP, Bitmap>().add(std::move(bitmap)) : nullptr;
}
