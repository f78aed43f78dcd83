/*
 * Turns a 32-bit .bmp from a module's resources into an icon with its top row first, and files it
 * on the desktop under a handle. Data that fails a check gives a null handle.
 */
#include "windows/icon.h"

#include "platform/modules.h"
#include "windows/desktop.h"

#include <cstring>

namespace platform {

namespace {

// Where a .bmp file keeps what an icon needs.
constexpr std::size_t PIXELS_OFFSET_AT = 10;
constexpr std::size_t WIDTH_AT = 18;
constexpr std::size_t HEIGHT_AT = 22;
constexpr std::size_t DEPTH_AT = 28;
constexpr std::size_t HEADERS_SIZE = 54;

constexpr WORD ICON_DEPTH = 32;
constexpr LONG LARGEST_SIDE = 256;

template<typename Number>
Number number_at(std::span<const BYTE> file, std::size_t offset)
{
    // Copied bytewise, since a field may lie at an unaligned offset. The caller has to make sure
    // that the bytes exist.
    Number number = 0;
    std::memcpy(&number, file.data() + offset, sizeof(number));
    return number;
}

std::unique_ptr<Icon> decode_icon(std::span<const BYTE> file)
{
    if (file.size() < HEADERS_SIZE || number_at<WORD>(file, DEPTH_AT) != ICON_DEPTH)
        return nullptr;
    const SIZE size = { number_at<LONG>(file, WIDTH_AT), number_at<LONG>(file, HEIGHT_AT) };
    // Also refuses the negative height of a bitmap stored from the top down, and keeps the
    // products below small.
    if (std::min(size.cx, size.cy) < 1 || std::max(size.cx, size.cy) > LARGEST_SIDE)
        return nullptr;
    const std::size_t start = number_at<DWORD>(file, PIXELS_OFFSET_AT);
    const std::size_t row_size = size.cx * sizeof(std::uint32_t);
    // Rows of four-byte pixels need no padding: 16 by 16 pixels from offset 54 end at 54 + 64 * 16
    // = 1078.
    if (start + row_size * size.cy > file.size())
        return nullptr;

    auto icon = std::make_unique<Icon>();
    icon->size = size;
    for (int row = size.cy - 1; row >= 0; --row) {
        for (std::size_t offset = 0; offset < row_size; offset += sizeof(std::uint32_t))
            icon->pixels.push_back(number_at<std::uint32_t>(file, start + row * row_size + offset));
    }
    return icon;
}

}

}

using namespace platform;

HICON LoadIcon(HINSTANCE module, LPCWSTR resource)
{
    const WORD id = LOWORD(reinterpret_cast<std::uintptr_t>(resource));
    std::unique_ptr<Icon> icon = decode_icon(find_resource(module, ResourceType::Icon, id));
    return icon ? desktop().icons.add(std::move(icon)) : nullptr;
}
