#include "common/svg_document.h"

#include <cmath>
#include <librsvg/rsvg.h>

namespace tarvesk::tools {

namespace {

constexpr int MAX_SIDE = 4096;

template<auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

// The out parameter through which the library explains a failure.
class LibraryError {
public:
    LibraryError() = default;
    ~LibraryError() { g_clear_error(&error); }
    LibraryError(const LibraryError&) = delete;
    LibraryError& operator=(const LibraryError&) = delete;

    GError** out() { return &error; }

    std::string message() const
    {
        const std::string text = error ? error->message : "unknown error";
        return "bad SVG: " + text.substr(0, text.find('\n'));
    }

private:
    GError* error = nullptr;
};

bool is_usable_side(double side)
{
    return side >= 1 && side <= MAX_SIDE && side == std::floor(side);
}

RasterPixel from_premultiplied(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        return static_cast<std::uint8_t>((((argb >> shift) & 0xFF) * 0xFF + alpha / 2) / alpha);
    };
    return { channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha) };
}

}

struct SvgDocument::Handle {
    std::unique_ptr<RsvgHandle, Releaser<g_object_unref>> svg;
};

SvgDocument::SvgDocument(std::string_view text, Location location)
    : handle(std::make_unique<Handle>())
    , where(std::move(location))
{
    LibraryError error;
    handle->svg.reset(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), error.out()));
    if (!handle->svg)
        throw BuildError(where, error.message());

    double exact_width = 0;
    double exact_height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle->svg.get(), &exact_width, &exact_height)
        || !is_usable_side(exact_width) || !is_usable_side(exact_height)) {
        throw BuildError(where,
            "the SVG needs a width and a height of 1 to " + std::to_string(MAX_SIDE) + " whole pixels");
    }
    width = static_cast<int>(exact_width);
    height = static_cast<int>(exact_height);
}

SvgDocument::~SvgDocument() = default;

void SvgDocument::set_current_color(const std::string& color)
{
    const std::string css = "svg { color: " + color + " !important; }";
    LibraryError error;
    if (!rsvg_handle_set_stylesheet(
            handle->svg.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), error.out()))
        throw BuildError(where, error.message());
}

bool SvgDocument::has_element(const std::string& id) const
{
    return rsvg_handle_has_sub(handle->svg.get(), ("#" + id).c_str());
}

Raster SvgDocument::render(const std::string& id) const
{
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * height);
    const std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(argb.data()),
            CAIRO_FORMAT_ARGB32, width, height, width * static_cast<int>(sizeof(std::uint32_t))));
    const std::unique_ptr<cairo_t, Releaser<cairo_destroy>> context(cairo_create(surface.get()));

    const RsvgRectangle viewport { 0, 0, static_cast<double>(width), static_cast<double>(height) };
    const std::string layer = "#" + id;
    LibraryError error;
    if (!rsvg_handle_render_layer(
            handle->svg.get(), context.get(), id.empty() ? nullptr : layer.c_str(), &viewport, error.out()))
        throw BuildError(where, error.message());
    cairo_surface_flush(surface.get());

    Raster raster { width, height, {} };
    raster.pixels.reserve(argb.size());
    for (const std::uint32_t pixel : argb)
        raster.pixels.push_back(from_premultiplied(pixel));
    return raster;
}

}
