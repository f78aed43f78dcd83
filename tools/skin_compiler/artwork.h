// Turns the SVG drawings that a skin uses into RGB565 bitmaps, each once.
//
// Pixels that are less than half covered become the colour key, and no other pixel does. In a drawing that
// has an element with the id "marked", exactly the pixels under that element carry the mark bit; in any other
// drawing that bit is simply part of the green.
#pragma once

#include "common/svg_document.h"
#include "skin_compiler/source_value.h"

#include <filesystem>
#include <map>
#include <string>

namespace tarvesk::tools {

class Artwork {
public:
    struct Bitmap {
        std::string name;
        int width = 0;
        int height = 0;
        std::string file;
    };

    // A drawing that is not given inline is the file NAME.svg in the folder.
    explicit Artwork(std::filesystem::path folder);

    void add_inline(const SourceValue& svg);

    // `color` is "#rrggbb" for the drawing's "currentColor", or empty to leave that as it is.
    const Bitmap& bitmap(const SourceValue& drawing_name, const std::string& color);

    const std::map<std::string, Bitmap>& bitmaps() const { return bitmaps_; }

private:
    SvgDocument open(const SourceValue& drawing_name) const;

    std::filesystem::path folder;
    std::map<std::string, SourceValue> inline_drawings;
    std::map<std::string, Bitmap> bitmaps_;
};

}
