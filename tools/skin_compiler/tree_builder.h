// Writes out the constants, templates and loops of a skin's source. docs/customising.md describes them.
#pragma once

#include "skin_compiler/artwork.h"
#include "skin_compiler/skin_tree.h"
#include "skin_compiler/source_value.h"

namespace tarvesk::tools {

// Leaves the bitmaps of the pictures that the nodes use in `artwork`.
SkinTree build_tree(const SourceValue& source, Artwork& artwork);

}
