#include "skin_compiler/typed_values.h"

#include "common/wide_text.h"

#include <limits>

namespace tarvesk::tools {

namespace {

constexpr int MAX_FONT_SIZE = 1000;
constexpr std::string_view DEFAULT_FACE = "Tahoma";

bool is_color(std::string_view text)
{
    return text.size() == std::string_view("#rrggbb").size() && text.starts_with('#')
        && text.find_first_not_of("0123456789abcdefABCDEF", 1) == text.npos;
}

bool is_boolean(std::string_view text)
{
    return text == "true" || text == "false";
}

bool is_set(const SourceValue& map, std::string_view key)
{
    const SourceValue* value = map.find(key);
    return value && value->boolean();
}

std::string infer_type(const SourceValue& value)
{
    if (value.kind == SourceValue::Kind::Empty)
        value.fail("the value is missing (one that starts with '#' needs quotes)");
    if (!value.tag.empty())
        return value.tag;
    if (value.key == "id" || value.key == "text")
        return "string";
    if (value.key == "font")
        return "font";
    if (value.key == "src")
        return "picture";
    if (value.kind == SourceValue::Kind::List)
        return "point";
    if (is_color(value.scalar()))
        return "color";
    return !value.quoted && (parse_integer(value.text) || is_boolean(value.text)) ? "int" : "string";
}

template<std::size_t COUNT>
std::array<int, COUNT> read_numbers(const SourceValue& value, int min, int max)
{
    if (value.list().size() != COUNT)
        value.fail("expected a list of " + std::to_string(COUNT) + " numbers");
    std::array<int, COUNT> numbers {};
    for (std::size_t i = 0; i < COUNT; ++i)
        numbers[i] = value.items[i].integer(min, max);
    return numbers;
}

int read_int(const SourceValue& value)
{
    if (is_boolean(value.scalar()))
        return value.boolean();
    return value.integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

SkinPoint read_point(const SourceValue& value)
{
    using Limits = std::numeric_limits<std::int16_t>;
    const auto [x, y] = read_numbers<2>(value, Limits::min(), Limits::max());
    return { x, y };
}

const std::string& color_text(const SourceValue& value)
{
    if (!is_color(value.scalar()))
        value.fail("expected a colour as \"#rrggbb\"");
    return value.text;
}

SkinColor read_color(const SourceValue& value)
{
    const unsigned long rgb = std::stoul(color_text(value).substr(1), nullptr, 16);
    const auto channel = [rgb](int shift) { return static_cast<std::uint8_t>(rgb >> shift); };
    return { channel(16), channel(8), channel(0) };
}

// A plain text is taken as the file's own form of a description: "size bold italic underline face".
SkinFont read_font(const SourceValue& value)
{
    if (value.kind == SourceValue::Kind::Scalar)
        return { widen(value.text, value.where) };

    value.allow_only({ "size", "bold", "italic", "underline", "face" });
    const SourceValue* size = value.find("size");
    if (!size)
        value.fail("a font needs a size");
    std::string description = std::to_string(size->integer(0, MAX_FONT_SIZE));
    for (const std::string_view style : { "bold", "italic", "underline" })
        description += is_set(value, style) ? " 1" : " 0";
    description += ' ';
    const SourceValue* face = value.find("face");
    description += face ? face->scalar() : DEFAULT_FACE;
    return { widen(description, value.where) };
}

SkinPicture whole_picture(const Artwork::Bitmap& bitmap, const Location& where)
{
    const SkinPoint end { bitmap.width, bitmap.height };
    return { widen(bitmap.name, where), { SkinPoint(), SkinPoint(), end, end } };
}

void cut_to_area(SkinPicture& picture, const SourceValue& area)
{
    const auto [x, y, width, height] = read_numbers<4>(area, 0, std::numeric_limits<std::uint16_t>::max());
    const SkinPoint start { x, y };
    const SkinPoint end { x + width, y + height };
    if (end.x > picture.corners[3].x || end.y > picture.corners[3].y)
        area.fail("the area leaves the picture");
    picture.corners = { start, start, end, end };
}

void set_margins(SkinPicture& picture, const SourceValue& margins)
{
    const auto [left, top, right, bottom] =
        read_numbers<4>(margins, 0, std::numeric_limits<std::uint16_t>::max());
    auto& [start, middle_start, middle_end, end] = picture.corners;
    middle_start = { start.x + left, start.y + top };
    middle_end = { end.x - right, end.y - bottom };
    if (middle_start.x > middle_end.x || middle_start.y > middle_end.y)
        margins.fail("the margins overlap");
}

SkinPicture read_picture(const SourceValue& value, Artwork& artwork)
{
    if (value.kind == SourceValue::Kind::Scalar)
        return whole_picture(artwork.bitmap(value, {}), value.where);

    value.allow_only({ "picture", "color", "area", "margins", "flag" });
    const SourceValue* name = value.find("picture");
    if (!name)
        value.fail("expected 'picture' with the name of a drawing");
    const SourceValue* color = value.find("color");
    SkinPicture picture = whole_picture(artwork.bitmap(*name, color ? color_text(*color) : ""), value.where);
    if (const SourceValue* area = value.find("area"))
        cut_to_area(picture, *area);
    if (const SourceValue* margins = value.find("margins"))
        set_margins(picture, *margins);
    picture.flag = is_set(value, "flag");
    return picture;
}

}

SkinValue read_typed_value(const SourceValue& value, Artwork& artwork)
{
    const std::string type = infer_type(value);
    if (type == "int")
        return { read_int(value), value.where };
    if (type == "font")
        return { read_font(value), value.where };
    if (type == "point")
        return { read_point(value), value.where };
    if (type == "string")
        return { widen(value.scalar(), value.where), value.where };
    if (type == "picture")
        return { read_picture(value, artwork), value.where };
    if (type == "color")
        return { read_color(value), value.where };
    value.fail("unknown type !" + type);
}

}
