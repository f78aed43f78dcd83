#include "skin_compiler/artwork.h"

#include "common/bitmap_file.h"
#include "common/host_files.h"
#include "skin_compiler/arithmetic.h"

namespace tarvesk::tools {

namespace {

constexpr std::uint32_t COLOR_KEY = 0xF81F;
constexpr std::uint32_t NEAREST_TO_COLOR_KEY = 0xF81E;
constexpr std::uint32_t MARK_BIT = 0x20;
constexpr const char* MARKED_ID = "marked";

// Cuts the low bits off as the device does, so that a picture matches a plain fill of the same colour.
std::uint32_t to_rgb565(RasterPixel pixel)
{
    return (pixel.red >> 3) << 11 | (pixel.green >> 2) << 5 | pixel.blue >> 3;
}

std::vector<std::uint32_t> to_device_pixels(const Raster& drawing, const Raster& marks)
{
    std::vector<std::uint32_t> pixels(drawing.pixels.size(), COLOR_KEY);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (!drawing.pixels[i].is_covered())
            continue;
        std::uint32_t pixel = to_rgb565(drawing.pixels[i]);
        if (!marks.pixels.empty())
            pixel = marks.pixels[i].is_covered() ? pixel | MARK_BIT : pixel & ~MARK_BIT;
        pixels[i] = pixel == COLOR_KEY ? NEAREST_TO_COLOR_KEY : pixel;
    }
    return pixels;
}

}

Artwork::Artwork(std::filesystem::path folder)
    : folder(std::move(folder))
{
}

void Artwork::add_inline(const SourceValue& svg)
{
    inline_drawings.emplace(svg.key, svg);
}

const Artwork::Bitmap& Artwork::bitmap(const SourceValue& drawing_name, const std::string& color)
{
    const std::string& drawing = drawing_name.scalar();
    if (drawing.empty() || word_length(drawing) != drawing.size())
        drawing_name.fail("a picture's name is made of letters, digits and '_'");
    const std::string name = color.empty() ? drawing : drawing + "-" + color.substr(1);
    if (const auto found = bitmaps_.find(name); found != bitmaps_.end())
        return found->second;

    SvgDocument svg = open(drawing_name);
    if (!color.empty())
        svg.set_current_color(color);
    const Raster raster = svg.render();
    const Raster marks = svg.has_element(MARKED_ID) ? svg.render(MARKED_ID) : Raster();
    std::string file = encode_bitmap(PixelFormat::Rgb565, raster.width, to_device_pixels(raster, marks));
    return bitmaps_[name] = { name, raster.width, raster.height, std::move(file) };
}

SvgDocument Artwork::open(const SourceValue& drawing_name) const
{
    if (const auto found = inline_drawings.find(drawing_name.text); found != inline_drawings.end())
        return { found->second.scalar(), found->second.where };
    const std::filesystem::path path = folder / (drawing_name.text + ".svg");
    if (!std::filesystem::exists(path))
        drawing_name.fail("there is no artwork '" + drawing_name.text + "' and no file " + path.string());
    return { read_file(path), { path } };
}

}
