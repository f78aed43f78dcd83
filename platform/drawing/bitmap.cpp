#include "drawing/bitmap.h"

#include "drawing/device_context.h"
#include "platform/modules.h"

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

constexpr int BYTES_PER_COLOR = 3;

template<typename Number>
std::int64_t field(std::span<const BYTE> file, size_t offset)
{
    Number number = 0;
    std::memcpy(&number, &file[offset], sizeof(number));
    return number;
}

std::unique_ptr<Bitmap> decode(std::span<const BYTE> file)
{
    if (file.size() < HEADERS_SIZE || field<WORD>(file, DEPTH_FIELD) != BYTES_PER_COLOR * 8L)
        return nullptr;
    const std::int64_t start = field<DWORD>(file, PIXELS_FIELD);
    const std::int64_t width = field<LONG>(file, WIDTH_FIELD);
    const std::int64_t height = std::abs(field<LONG>(file, HEIGHT_FIELD));
    const bool bottom_up = field<LONG>(file, HEIGHT_FIELD) > 0;
    const std::int64_t pitch = (width * BYTES_PER_COLOR + 3) / 4 * 4;
    if (width < 1 || height < 1 || height > (std::ssize(file) - start) / pitch)
        return nullptr;

    auto bitmap = std::make_unique<Bitmap>(Bitmap { static_cast<int>(width), static_cast<int>(height), {} });
    for (std::int64_t y = 0; y < height; ++y) {
        const BYTE* color = &file[start + (bottom_up ? height - 1 - y : y) * pitch];
        for (std::int64_t x = 0; x < width; ++x, color += BYTES_PER_COLOR)
            bitmap->colors.push_back(RGB(color[2], color[1], color[0]));
    }
    return bitmap;
}

}

HBITMAP LoadBitmap(HINSTANCE module, LPCWSTR resource)
{
    const WORD id = LOWORD(reinterpret_cast<std::uintptr_t>(resource));
    std::unique_ptr<Bitmap> bitmap = decode(find_resource(module, ResourceType::Bitmap, id));
    return bitmap ? table_of<HBITMAP, Bitmap>().add(std::move(bitmap)) : nullptr;
}
