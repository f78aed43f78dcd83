// One face of a font file, opened with FreeType and shared by the fonts of every size.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace platform {

// Bold and italic are imitated by a face that is not so itself.
struct FontStyle {
    int em_size = 0; // In pixels.
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int underline_offset = 0; // From the baseline down to the top of the line.
    int underline_thickness = 0;
};

struct GlyphImage {
    int left = 0; // From the pen to the first column.
    int top = 0; // From the baseline up to the first row.
    int width = 0;
    int height = 0;
    std::vector<BYTE> coverage;
};

class Typeface {
public:
    // Both answer null when there is no face with that index.
    static std::shared_ptr<Typeface> open(const std::string& path, int index);
    static std::shared_ptr<Typeface> open(std::shared_ptr<const std::vector<BYTE>> file, int index);

    // `file` holds the bytes of a face that was opened from memory.
    Typeface(FT_FaceRec_* face, std::shared_ptr<const std::vector<BYTE>> file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    std::string family() const;
    bool is_bold() const;
    bool is_italic() const;

    FontMetrics metrics(const FontStyle& style);
    int advance(WCHAR character, const FontStyle& style);
    GlyphImage render(WCHAR character, const FontStyle& style);

private:
    void select_size(int em_size);
    bool load(WCHAR character, const FontStyle& style);

    FT_FaceRec_* face;
    std::shared_ptr<const std::vector<BYTE>> file;
    int selected_size = 0;
};

}
