#include "graphics/bitmap_file.h"

#include "core/log.h"
#include "graphics/picture.h"

#include <array>
#include <cstdlib>
#include <cstring>

namespace tarvesk {

namespace {

constexpr int PIXEL_BYTES = sizeof(Pixel);

// The file header and the information header, with the few fields that matter.
class BitmapHeaders {
public:
    static constexpr int SIZE = 54;

    bool read(ByteReader& reader) { return reader.read(bytes.data(), SIZE) == SIZE; }

    std::int64_t pixel_offset() const { return field<std::uint32_t>(10); }
    std::int64_t width() const { return field<std::int32_t>(18); }
    std::int64_t height() const { return std::abs(signed_height()); }
    bool is_bottom_up() const { return signed_height() > 0; }
    std::int64_t bit_count() const { return field<std::uint16_t>(28); }

    // Rows are padded to a multiple of four bytes.
    std::int64_t padding() const { return width() % 2 * PIXEL_BYTES; }

    // The padding of the last row may be missing.
    bool fits(std::int64_t file_size) const
    {
        return width() > 0 && height() > 0
            && height() <= (file_size - pixel_offset() + padding()) / (width() * PIXEL_BYTES + padding());
    }

private:
    std::int64_t signed_height() const { return field<std::int32_t>(22); }

    template<typename Number>
    Number field(int offset) const
    {
        Number number = 0;
        std::memcpy(&number, &bytes[offset], sizeof(number));
        return number;
    }

    std::array<std::uint8_t, SIZE> bytes = {};
};

}

std::unique_ptr<HalSurface> read_bmp16(ByteReader& reader)
{
    BitmapHeaders headers;
    if (!headers.read(reader) || headers.bit_count() != 16 || !headers.fits(reader.size()))
        return nullptr;
    auto surface =
        create_memory_surface(static_cast<int>(headers.width()), static_cast<int>(headers.height()));
    if (!surface)
        return nullptr;

    reader.skip(static_cast<int>(headers.pixel_offset()) - BitmapHeaders::SIZE);
    const int row_bytes = surface->width() * PIXEL_BYTES;
    for (int i = 0; i < surface->height(); ++i) {
        Pixel* row = surface->row(headers.is_bottom_up() ? surface->height() - 1 - i : i);
        if (reader.read(row, row_bytes) != row_bytes)
            return nullptr;
        reader.skip(static_cast<int>(headers.padding()));
    }
    return surface;
}

PictureValue load_565(std::u16string_view name, Image** loaded)
{
    File file(make_text(name, u".bmp"), FileMode::Read);
    std::unique_ptr<HalSurface> surface = read_bmp16(file);
    if (!surface) {
        get_log() << "load_565 " << name << " is not 16bit bitmap\n";
        return {};
    }

    const IntPair size = size_of(surface.get());
    const CountedPointer<Image> image(std::make_unique<Picture>(std::u16string(name), std::move(surface)));
    if (loaded)
        *loaded = image.get();
    return { { {}, {}, size, size }, image };
}

}
