// Writes the C++ source that builds bitmaps, icons and soft-key captions into a library or program.

#include "common/bitmap_file.h"
#include "common/host_files.h"
#include "common/svg_document.h"
#include "common/tool_main.h"

#include <charconv>
#include <sstream>

namespace tarvesk::tools {

namespace {

// The colour that image lists mask out.
constexpr std::uint32_t MASK_COLOR = 0xC0C0C0;

constexpr std::size_t ARGUMENTS_PER_RESOURCE = 3;
constexpr std::size_t BYTES_PER_LINE = 24;

struct Resource {
    std::string type;
    std::string bytes;
};

std::uint32_t rgb(RasterPixel pixel)
{
    return pixel.red << 16 | pixel.green << 8 | pixel.blue;
}

std::uint32_t bitmap_pixel(RasterPixel pixel)
{
    if (!pixel.is_covered())
        return MASK_COLOR;
    return rgb(pixel) == MASK_COLOR ? MASK_COLOR - 1 : rgb(pixel);
}

std::uint32_t icon_pixel(RasterPixel pixel)
{
    return std::uint32_t { pixel.alpha } << 24 | rgb(pixel);
}

std::string render_bitmap(const std::string& path, PixelFormat format, std::uint32_t (*convert)(RasterPixel))
{
    const Raster raster = SvgDocument(read_file(path), { path }).render();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(raster.pixels.size());
    for (const RasterPixel pixel : raster.pixels)
        pixels.push_back(convert(pixel));
    return encode_bitmap(format, raster.width, pixels);
}

Resource load_resource(const std::string& kind, const std::string& path)
{
    if (kind == "BITMAP")
        return { "Bitmap", render_bitmap(path, PixelFormat::Rgb888, bitmap_pixel) };
    if (kind == "ICON")
        return { "Icon", render_bitmap(path, PixelFormat::Argb8888, icon_pixel) };
    if (kind == "MENU_BAR")
        return { "MenuBar", read_file(path) };
    throw BuildError({ path }, "'" + kind + "' is none of BITMAP, ICON and MENU_BAR");
}

std::uint16_t parse_id(const std::string& text, const std::string& path)
{
    std::uint16_t id = 0;
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, id);
    if (parsed.ec != std::errc() || parsed.ptr != end)
        throw BuildError({ path }, "'" + text + "' is no resource number");
    return id;
}

void write_array(std::ostream& source, const std::string& name, const std::string& bytes)
{
    source << "constexpr std::array<BYTE, " << bytes.size() << "> " << name << " = {";
    for (std::size_t i = 0; i < bytes.size(); ++i)
        source << (i % BYTES_PER_LINE == 0 ? "\n    " : " ") << +static_cast<std::uint8_t>(bytes[i]) << ',';
    source << "\n};\n\n";
}

}

void tool_main(const std::vector<std::string>& arguments)
{
    if (arguments.size() <= ARGUMENTS_PER_RESOURCE || arguments.size() % ARGUMENTS_PER_RESOURCE != 1)
        throw std::invalid_argument(
            "usage: resource-compiler OUTPUT.cpp (BITMAP|ICON|MENU_BAR NUMBER FILE)...");

    std::ostringstream source;
    std::ostringstream table;
    source
        << "// Written by the resource compiler.\n\n#include \"platform/modules.h\"\n\n#include <array>\n\n"
           "namespace {\n\n";
    for (std::size_t i = 1; i < arguments.size(); i += ARGUMENTS_PER_RESOURCE) {
        const std::string& path = arguments[i + 2];
        const std::string id = std::to_string(parse_id(arguments[i + 1], path));
        const Resource resource = load_resource(arguments[i], path);
        const std::string name = arguments[i] + "_" + id;
        write_array(source, name, resource.bytes);
        table << "    { platform::ResourceType::" << resource.type << ", " << id << ", " << name << " },\n";
    }
    source << "constexpr platform::Resource RESOURCES[] = {\n"
           << table.str() << "};\n\nconst platform::ResourceTable TABLE(RESOURCES);\n\n}\n";
    write_file(arguments[0], source.str());
}

}
