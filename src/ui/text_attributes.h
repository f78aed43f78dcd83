// What a skin says about a text, for the text widget and the old text widget alike.
#pragma once

#include "graphics/alignment.h"
#include "graphics/font_handle.h"
#include "graphics/rgba.h"

#include <string>
#include <string_view>

namespace tarvesk {

class Properties;
struct SkinNode;

struct TextAttributes {
    FontHandle font;
    Rgba color;
    std::u16string text;
    bool grow = false; // The widget asks for the room that the text takes.
    HAlign halign = HAlign::CENTER;
    VAlign valign = VAlign::VCENTER;
    bool wrap = false;
};

// The text comes translated into the user's language.
TextAttributes load_text_attributes(const Properties& skin, const SkinNode* node);

// Letter case counts. Anything but a keyword means centred.
HAlign parse_halign(std::u16string_view keyword);
VAlign parse_valign(std::u16string_view keyword);

}
