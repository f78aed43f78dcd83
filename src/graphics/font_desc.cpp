#include "graphics/font_desc.h"

#include "core/parse.h"

#include <utility>

namespace tarvesk {

FontDesc::FontDesc(std::u16string face, int size, int multiplier)
    : size(size)
    , multiplier(multiplier)
    , face(std::move(face))
{
}

bool FontDesc::parse(std::u16string_view text)
{
    const char16_t* position = text.data();
    const char16_t* const end = position + text.size();
    const auto read = [&](auto& field) {
        int number = 0;
        position = parse_int(position, end, number);
        if (position)
            field = number;
        return position != nullptr;
    };
    if (!read(size) || !read(bold) || !read(italic) || !read(underline))
        return false;
    face.assign(skip_whitespace(position, end), end);
    return true;
}

}
