// The reader of skin files: a Properties that loads one as it is constructed.
#pragma once

#include "skin/properties.h"

namespace tarvesk {

class PropertiesImpl final : public Properties {
public:
    // The log says why it is not loaded afterwards, unless the file is simply missing.
    PropertiesImpl(std::u16string_view path, const ScreenInfo& screen);

private:
    static void log_record_sizes();

    bool read_file(std::u16string_view path);
    bool add_picture(std::u16string_view folder, std::u16string_view name);
    void add_font(std::u16string_view description);
};

}
