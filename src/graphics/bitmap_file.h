// Reads the 16-bit bitmap files in which a skin keeps its pictures.
#pragma once

#include "core/file.h"
#include "graphics/picture_value.h"

#include <memory>
#include <string_view>

namespace tarvesk {

// The pixels are taken as RGB565 whatever masks the file names. Null for a bitmap of another depth and
// for one that is cut short.
std::unique_ptr<HalSurface> read_bmp16(ByteReader& reader);

// The whole of the bitmap `name` + ".bmp", without margins; its image is also stored in `loaded`. A file
// that cannot be read is logged and gives the empty picture.
PictureValue load_565(std::u16string_view name, Image** loaded = nullptr);

}
