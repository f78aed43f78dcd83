#include "ui/text_attributes.h"

#include "skin/properties.h"

namespace tarvesk {

TextAttributes load_text_attributes(const Properties& skin, const SkinNode* node)
{
    const FontHandle fallback_font = default_font();
    return {
        .font = *skin.get_font(node, u"font", &fallback_font),
        .color = skin.get_color(node, u"color", {}),
        .text = skin.translate(skin.get_string(node, u"text")),
        .grow = skin.get_int(node, u"grow", 0) != 0,
        .halign = parse_halign(skin.get_string(node, u"halign")),
        .valign = parse_valign(skin.get_string(node, u"valign")),
        .wrap = skin.get_int(node, u"wrap", 0) != 0,
    };
}

HAlign parse_halign(std::u16string_view keyword)
{
    if (keyword == u"LEFT")
        return HAlign::LEFT;
    if (keyword == u"RIGHT")
        return HAlign::RIGHT;
    return keyword == u"JUSTIFY" ? HAlign::JUSTIFY : HAlign::CENTER;
}

VAlign parse_valign(std::u16string_view keyword)
{
    if (keyword == u"TOP")
        return VAlign::TOP;
    return keyword == u"BOTTOM" ? VAlign::BOTTOM : VAlign::VCENTER;
}

}
