/*
 * Creates fonts from a LOGFONT and answers for the widths and images of their characters. Each
 * Font shares a typeface and keeps its own style, metrics and serial number. Measuring and drawing
 * both go through cached_glyph, which holds the glyphs of all fonts in one map; a width is found
 * when an entry is made, an image when it is first asked for.
 */
#include "drawing/font.h"

#include "drawing/device_context.h"
#include "drawing/font_catalogue.h"
#include "platform/utf8.h"

#include <cstdlib>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

constexpr int DEFAULT_EM_SIZE = 12;
constexpr int MAX_EM_SIZE = 512;
constexpr LONG BOLD_FROM_WEIGHT = 600;

// Measuring needs no image, so that is rendered only when the glyph is first drawn.
struct Glyph {
    int advance = 0;
    std::optional<GlyphImage> image;
};

// When it is full it starts afresh: the few glyphs that are in use soon come back.
struct GlyphCache {
    // The limit is tested before a glyph is looked up, so the last image added can take the cache
    // past it until the next call.
    static constexpr size_t MAX_BYTES = 1 << 20;
    static constexpr size_t BYTES_PER_ENTRY = 128;

    std::unordered_map<std::uint64_t, Glyph> glyphs;
    size_t bytes = 0;
};

// The key has the font's serial number above the 16 bits of the character, so fonts never share an
// entry. Clearing comes before the lookup because it would destroy the glyph about to be returned.
Glyph& cached_glyph(std::uint64_t serial_number, Typeface& typeface, const FontStyle& style, WCHAR character)
{
    GlyphCache& cache = immortal<GlyphCache>();
    if (cache.bytes > GlyphCache::MAX_BYTES)
        cache = {};
    const auto [entry, is_new] = cache.glyphs.try_emplace(serial_number << 16 | character);
    Glyph& glyph = entry->second;
    if (!is_new)
        return glyph;

    cache.bytes += GlyphCache::BYTES_PER_ENTRY;
    if (character >= u' ') {
        glyph.advance = typeface.advance(character, style);
    } else {
        glyph.advance = character == u'\t' ? typeface.advance(u' ', style) : 0;
        // An empty image is stored at once, so that Font::image does not ask the typeface to
        // render a control character.
        glyph.image.emplace();
    }
    return glyph;
}

}

std::unique_ptr<Font> Font::create(const LOGFONT& description)
{
    // Tested before std::abs, which could not represent the positive value of the lowest LONG.
    if (description.lfHeight < -MAX_EM_SIZE || description.lfHeight > MAX_EM_SIZE)
        return nullptr;
    const FontStyle style = {
        .em_size = description.lfHeight == 0 ? DEFAULT_EM_SIZE : std::abs(description.lfHeight),
        .bold = description.lfWeight >= BOLD_FROM_WEIGHT,
        .italic = description.lfItalic != 0,
        .underline = description.lfUnderline != 0,
    };
    // The face name may fill the whole array without a terminator, so the view is bounded first
    // and then cut at a zero, if there is one.
    const std::u16string_view field(description.lfFaceName, LF_FACESIZE);
    auto typeface = find_typeface(to_utf8(field.substr(0, field.find(u'\0'))), style.bold, style.italic);
    return typeface ? std::make_unique<Font>(std::move(typeface), style) : nullptr;
}

// The metrics come from the member, since the parameter has been moved from by then. This needs
// the typeface to be declared before the metrics.
Font::Font(std::shared_ptr<Typeface> typeface, const FontStyle& style)
    : typeface(std::move(typeface))
    , style_(style)
    , metrics_(this->typeface->metrics(style))
    , serial_number(next_handle_number())
{
}

int Font::advance(WCHAR character) const
{
    return cached_glyph(serial_number, *typeface, style_, character).advance;
}

std::int64_t Font::width_of(std::u16string_view text) const
{
    std::int64_t width = 0;
    for (const WCHAR character : text)
        width += advance(character);
    return width;
}

const GlyphImage& Font::image(WCHAR character) const
{
    Glyph& glyph = cached_glyph(serial_number, *typeface, style_, character);
    if (!glyph.image) {
        // The size is counted only now, because the entry was charged a flat amount when it was
        // made.
        glyph.image = typeface->render(character, style_);
        immortal<GlyphCache>().bytes += glyph.image->coverage.size();
    }
    return *glyph.image;
}

}

HFONT CreateFontIndirect(const LOGFONT* description)
{
    using namespace platform;
    std::unique_ptr<Font> font = description ? Font::create(*description) : nullptr;
    return font ? table_of<HFONT, Font>().add(std::move(font)) : nullptr;
}
