// Finds the typeface for a face name: among the files that the program added, else through Fontconfig.
#pragma once

#include "drawing/typeface.h"

namespace platform {

// A family that is not installed gives way to DejaVu Sans, or to whatever there is. Null when the host
// has no fonts at all.
std::shared_ptr<Typeface> find_typeface(const std::string& family, bool bold, bool italic);

}
