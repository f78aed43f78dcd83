#include "support/fixed_font.h"

#include "platform/drawing.h"
#include "platform/utf8.h"

#include <sstream>
#include <stdexcept>

namespace tarvesk::test::fixed_font {

namespace {

// It stands in for every character that has no glyph of its own.
constexpr char16_t BLOCK = u'?';

struct Glyph {
    char16_t character;
    int advance;
    int rows;
};

constexpr Glyph GLYPHS[] = {
    { u' ', SPACE_WIDTH, 0 },
    { BLOCK, CHARACTER_WIDTH, INK_HEIGHT },
    { u'\u2026', CHARACTER_WIDTH, ELLIPSIS_HEIGHT },
};

// In the Bitmap Distribution Format.
std::string font_file()
{
    static_assert(INK_WIDTH == 8, "a row of a glyph is written as one byte");
    std::ostringstream file;
    file << "STARTFONT 2.1\nFONT fixed-test\nSIZE " << HEIGHT << " 72 72\n"
         << "FONTBOUNDINGBOX " << CHARACTER_WIDTH << ' ' << HEIGHT << " 0 " << -DESCENT << '\n'
         << "STARTPROPERTIES 7\nFAMILY_NAME \"" << platform::to_utf8(FACE) << "\"\nPIXEL_SIZE " << HEIGHT
         << "\nFONT_ASCENT " << HEIGHT - DESCENT << "\nFONT_DESCENT " << DESCENT << "\nDEFAULT_CHAR "
         << int { BLOCK } << "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n"
         << "CHARS " << std::size(GLYPHS) << '\n';
    for (const Glyph& glyph : GLYPHS) {
        file << "STARTCHAR glyph\nENCODING " << int { glyph.character } << "\nSWIDTH 500 0\nDWIDTH "
             << glyph.advance << " 0\nBBX " << INK_WIDTH << ' ' << glyph.rows << ' ' << INK_LEFT
             << " 0\nBITMAP\n";
        for (int row = 0; row < glyph.rows; ++row)
            file << "FF\n";
        file << "ENDCHAR\n";
    }
    file << "ENDFONT\n";
    return file.str();
}

}

void install(const TestDevice& device)
{
    device.write_bytes("Windows/fixed-test.bdf", font_file());
    if (AddFontResource(u"\\Windows\\fixed-test.bdf") != 1)
        throw std::runtime_error("the fixed font was refused");
}

}
