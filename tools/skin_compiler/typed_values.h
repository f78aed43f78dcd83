// Decides which of the six types a value of a node has, and reads it.
//
// A tag (!int, !font, !point, !string, !picture, !color) decides first. Then the key: "id" and "text" are
// strings, "font" is a font and "src" a picture. Then the form: [x, y] is a point, "#rrggbb" a colour, an
// unquoted number, true or false an integer, and any other text a string.
#pragma once

#include "skin_compiler/artwork.h"
#include "skin_compiler/skin_tree.h"
#include "skin_compiler/source_value.h"

namespace tarvesk::tools {

SkinValue read_typed_value(const SourceValue& value, Artwork& artwork);

}
