// An SVG drawing, rendered at the size in pixels that it states. Failures throw BuildError.
#pragma once

#include "common/build_error.h"
#include "common/raster.h"

#include <memory>
#include <string>
#include <string_view>

namespace tarvesk::tools {

class SvgDocument {
public:
    SvgDocument(std::string_view text, Location where);
    ~SvgDocument();

    // Gives "currentColor" a value, such as "#ff8000".
    void set_current_color(const std::string& color);

    bool has_element(const std::string& id) const;

    // The whole drawing, or the element with that id alone, in its place.
    Raster render(const std::string& id = {}) const;

private:
    struct Handle;

    std::unique_ptr<Handle> handle;
    Location where;
    int width = 0;
    int height = 0;
};

}
