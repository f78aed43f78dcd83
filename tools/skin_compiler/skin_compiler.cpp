#include "skin_compiler/skin_compiler.h"

#include "common/host_files.h"
#include "skin/skin_check.h"
#include "skin_compiler/skin_writer.h"
#include "skin_compiler/tree_builder.h"

namespace tarvesk::tools {

void compile_skin(
    const std::string& source, const std::filesystem::path& source_path, const std::filesystem::path& output)
{
    Artwork artwork(source_path.parent_path());
    const std::string skin = encode_skin(build_tree(parse_source(source, source_path), artwork));
    if (skin.size() > MAX_SKIN_BYTES)
        throw BuildError(
            { source_path }, "the skin is larger than " + std::to_string(MAX_SKIN_BYTES) + " bytes");

    // The skin goes last: the build takes it as the sign that its bitmaps are there.
    for (const auto& [name, bitmap] : artwork.bitmaps())
        write_file(output.parent_path() / (name + ".bmp"), bitmap.file);
    write_file(output, skin);
}

}
