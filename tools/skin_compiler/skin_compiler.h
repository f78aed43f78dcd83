// Compiles a skin's YAML source and its SVG artwork into the files that the device loads.
// docs/customising.md describes the source language.
#pragma once

#include <filesystem>
#include <string>

namespace tarvesk::tools {

// Writes the skin to `output` and its bitmaps beside it. `source_path` names the source in messages, and the
// drawings are looked for in its folder. A mistake throws BuildError before anything is written.
void compile_skin(
    const std::string& source, const std::filesystem::path& source_path, const std::filesystem::path& output);

}
