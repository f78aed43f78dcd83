// Every mistake in a skin's source is reported at its line, and leaves no file behind.

#include "support/fixture_skin.h"

#include <gmock/gmock.h>

namespace tarvesk::test {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// The line counts from 1 within the source, and the message is only a part of the expected one.
struct Mistake {
    std::string source;
    int line;
    std::string message;
};

void expect_reported(const std::vector<Mistake>& mistakes)
{
    // One device serves all the mistakes, so the check after the loop finds a file left by any of
    // them.
    const TestDevice device;
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.message);
        const std::string place = "fixture.yaml:" + std::to_string(mistake.line) + ": ";
        EXPECT_THAT([&] { compile_fixture_skin(device, mistake.source); },
            testing::ThrowsMessage<std::exception>(AllOf(HasSubstr(place), HasSubstr(mistake.message))));
    }
    EXPECT_FALSE(device.exists(PRODUCT / "skins"));
}

const std::string DOT = "artwork: {dot: <svg width='4' height='4'/>}\n";

TEST(SkinErrors, BadValues)
{
    // The numbers are the first outside their ranges: 2147483648 is one past the largest 32-bit
    // integer, and 32768 one past the largest for a point. An unquoted #normal is a YAML comment
    // and leaves no value. The alias *a puts a node inside itself, so only the limit on depth ends
    // it.
    expect_reported({
        { "A:\n  b: [1, 2}\n", 2, "flow" },
        { "A:\n  b: 1\n  b: 2\n", 3, "given twice" },
        { "A:\n  id: #normal\n  b: 1\n", 2, "needs quotes" },
        { "A:\n  b: 2147483648\n", 2, "expected a number" },
        { "A:\n  b: [0, 32768]\n", 2, "-32768 to 32767" },
        { "A:\n  b: [1, 2, 3]\n", 2, "list of 2" },
        { "A:\n  b: !color red\n", 2, "#rrggbb" },
        { "A:\n  b: !float 1\n", 2, "unknown type" },
        { "A:\n  b: \"a\\0b\"\n", 2, "zero character" },
        { "A:\n  font: {bold: true}\n", 2, "needs a size" },
        { "A:\n  font:\n    size: 9\n    blod: true\n", 4, "'blod': unknown key" },
        { "A:\n  children: {type: node}\n", 2, "expected a list" },
        { "A: &a\n  children: [*a]\n", 1, "nested too deeply" },
    });
}

TEST(SkinErrors, BadPictures)
{
    // The picture is 4 by 4. An area is x, y, width and height, so 1 + 4 ends at 5, past the right
    // edge. The margins run left, top, right, bottom, and 2 from the top with 3 from the bottom
    // need 5 rows.
    expect_reported({
        { "A:\n  src: nothing\n", 2, "no artwork 'nothing'" },
        { "A:\n  src: ../up\n", 2, "letters, digits" },
        { "A: {src: b}\nartwork:\n  b: <svg\n", 3, "bad SVG" },
        { "A: {src: b}\nartwork:\n  b: <svg width='1.5' height='1'/>\n", 3, "whole pixels" },
        { DOT + "A:\n  src: {picture: dot, area: [1, 0, 4, 4]}\n", 3, "leaves the picture" },
        { DOT + "A:\n  src: {picture: dot, margins: [0, 2, 0, 3]}\n", 3, "overlap" },
    });
}

TEST(SkinErrors, BadTemplatesLoopsAndExpressions)
{
    const std::string key = "templates: {key: {parameters: {label: ~}}}\n";
    // A loop needs its variable in the node's name: without it the second round makes another A. A
    // template does not see the loop around its use, so $i is unknown there. The product 65536 *
    // 65536 is 2 to the power of 32, too large for a 32-bit integer.
    expect_reported({
        { "A:\n  use: key\n", 2, "unknown template" },
        { key + "A:\n  use: key\n", 3, "needs 'label'" },
        { key + "A:\n  use: key\n  with: {label: a, lable: b}\n", 4, "no such parameter" },
        { "A:\n  with: {a: 1}\n", 2, "no 'use'" },
        { "A: {use: t}\ntemplates:\n  t: {use: t}\n", 3, "uses itself" },
        { "A: {use: t}\ntemplates:\n  t: {children: [use: t]}\n", 3, "nested more than" },
        { "A: {for: {i: [1]}, use: t}\ntemplates:\n  t: {b: $i}\n", 3, "unknown name 'i'" },
        { "A:\n  for: {i: 0..1}\n", 1, "already is a node" },
        { "A:\n  for: {i: 3..1}\n", 2, "expected a number from 3" },
        { "A:\n  b: $(1 / 0)\n", 2, "division by zero" },
        { "A:\n  b: $(65536 * 65536)\n", 2, "overflows" },
        { "A:\n  b: $(1 +)\n", 2, "expected a number or a name" },
        { "A:\n  b: $(1\n", 2, "dollar sign" },
    });
}

TEST(SkinErrors, SkinsPastTheLimitsOfTheFormat)
{
    const auto long_key = [](char letter) { return "  ? " + std::string(17000, letter) + "\n  : 1\n"; };
    expect_reported({
        { DOT + "N$i:\n  for: {i: 100..356}\n  src: {picture: dot, color: '#000$i'}\n", 4, "256 pictures" },
        { "N$i:\n  for: {i: 0..1024}\n  font: $i\n", 2, "1024 fonts" },
        { "A:\n" + long_key('a') + long_key('b'), 4, "names of the skin's keys" },
        { "\nA:\n  children: [for: {i: 1..16380}]\n", 2, "list of children" },
        { "N$i:\n  for: {i: 0..32768}\n  a: a$i\n  b: b$i\n", 3, "65536 different strings" },
    });
}

}
}
