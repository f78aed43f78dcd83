// Lays a skin out as the binary file that the device reads: the header, the key names, the named nodes as a
// balanced search tree with their children, and the table of picture names, fonts and strings.
#pragma once

#include "skin_compiler/skin_tree.h"

#include <string>

namespace tarvesk::tools {

// Throws BuildError at the first node or value for which the format has no room.
std::string encode_skin(const SkinTree& tree);

}
