// What becomes of a drawing's pixels in the skin's bitmaps.

#include "support/fixture_skin.h"

#include <cstring>
#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::ElementsAre;

// The 16-bit words from the bitmap's pixel offset on: rows from the bottom, each padded to an even count.
std::vector<std::uint16_t> rows_of(const TestDevice& device, const std::string& name)
{
    // In a BMP file the four bytes from here on, lowest first, say where the pixels start.
    constexpr std::size_t PIXEL_OFFSET_FIELD = 10;
    const std::string file = device.read_bytes(PRODUCT / "skins/bin" / name);
    // Only the lowest byte of the offset is read, so the headers have to stay under 128 bytes
    // where char is signed. A file too short to have the field makes at() throw.
    const std::string rows = file.substr(file.at(PIXEL_OFFSET_FIELD));
    std::vector<std::uint16_t> words(rows.size() / 2);
    std::memcpy(words.data(), rows.data(), rows.size());
    return words;
}

TEST(Artwork, OnlyTransparencyBecomesTheColorKey)
{
    const TestDevice device;
    compile_fixture_skin(device, R"yaml(
        Node: {src: art}
        artwork:
          art: |
            <svg width="3" height="2">
              <rect x="0" width="1" height="1" fill="#f803ff"/>
              <rect x="1" width="1" height="1" fill="#00ff00" fill-opacity=".6"/>
              <rect x="2" width="1" height="1" fill="#00ff00" fill-opacity=".4"/>
              <rect y="1" width="1" height="1" fill="#ffffff"/>
            </svg>
    )yaml");

    // The bottom row comes first: white, two empty pixels as the key 0xF81F, and a 0 that pads
    // three words to four. In the top row #f803ff would round to the key itself, so its blue drops
    // by one to 0xF81E. Opacity .6 gives full green and .4 gives the key; nothing is blended.
    EXPECT_THAT(
        rows_of(device, "art.bmp"), ElementsAre(0xFFFF, 0xF81F, 0xF81F, 0, 0xF81E, 0x07E0, 0xF81F, 0));
}

// Clearing the mark of the third pixel would turn it into the colour key.
TEST(Artwork, TheMarkedElementAloneDecidesTheMarkBit)
{
    const TestDevice device;
    compile_fixture_skin(device, R"yaml(
        Node: {src: art}
        artwork:
          art: |
            <svg width="4" height="1">
              <g id="marked"><rect width="1" height="1" fill="#000000"/></g>
              <rect x="1" width="1" height="1" fill="#ffffff"/>
              <rect x="2" width="1" height="1" fill="#ff04ff"/>
            </svg>
    )yaml");

    // The mark is bit 0x0020, the lowest of green. Black inside the marked group gains it, and
    // white outside loses it: 0xFFFF becomes 0xFFDF. The third pixel is 0xF83F, which without the
    // bit would be 0xF81F, so it moves on to 0xF81E.
    EXPECT_THAT(rows_of(device, "art.bmp"), ElementsAre(0x0020, 0xFFDF, 0xF81E, 0xF81F));
}

TEST(Artwork, ADrawingBesideTheSourceGivesABitmapForEachColor)
{
    const TestDevice device;
    device.write_bytes(
        "dot.svg", "<svg width='2' height='1'><path d='M0 0h2v1H0z' fill='currentColor'/></svg>");
    compile_fixture_skin(device, R"yaml(
        Red: {src: {picture: dot, color: "#ff0000"}}
        Blue: {src: {picture: dot, color: "#0000ff"}}
    )yaml");

    EXPECT_THAT(rows_of(device, "dot-ff0000.bmp"), ElementsAre(0xF800, 0xF800));
    EXPECT_THAT(rows_of(device, "dot-0000ff.bmp"), ElementsAre(0x001F, 0x001F));
}

}
}
