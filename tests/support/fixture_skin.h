// Compiles a test's own skin into a test device. docs/customising.md describes the source language.
//
//     TestDevice device;
//     const std::u16string path = compile_fixture_skin(device, R"yaml(
//         constants:
//           ink: "#ffffff"
//         artwork:
//           face: <svg width="8" height="8"><rect width="8" height="4" fill="#00f"/></svg>
//         templates:
//           key:
//             parameters: {label: ~, width: 20}        # ~ means that there is no default
//             type: button
//             anchor_x: MIN_SIDE
//             design_size: [$width, 30]
//             children:
//               - {type: image, id: "#normal", src: face, alpha: 0}
//               - {type: image, id: "#pressed", src: {picture: face, area: [0, 0, 8, 4], margins: [1, 1, 1,
//               1]}}
//               - {type: text, text: $label, color: $ink, font: {size: 10, bold: true, face: Tahoma}}
//
//         Row:                                         # every other top-level key is a named node
//           children:
//             - for: {i: 0..10}                        # or a list: {name: [left, right]}
//               use: key
//               with: {label: Key $i}
//               id: $i                                 # replaces the template's value; children are appended
//               border_min: [$(i * 20), 0]
//     )yaml");
//     skin.load_skin(path, screen);
//
// "id" and "text" are strings, "font" is a font and "src" a picture. For other keys [x, y] is a point,
// "#rrggbb" a colour, a number, true or false an integer and the rest a string, unless a tag says otherwise
// (!int, !font, !point, !string, !picture, !color). Whatever starts with '#' needs quotes.
//
// What a drawing leaves uncovered becomes COLOR_KEY. If it has an element with id="marked", exactly the
// pixels under that element get MARK_BIT.
#pragma once

#include "support/test_device.h"

#include <string>

namespace tarvesk::test {

// The skin takes the place of the product's own, skins/bin/default.skin, whose device path is the answer.
// A mistake in the source throws, with its line.
std::u16string compile_fixture_skin(const TestDevice& device, const std::string& source);

}
