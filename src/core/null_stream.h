// The sink of the log while it is switched off.
#pragma once

#include "core/output_stream.h"

namespace tarvesk {

class NullStream final : public OutputStream {
public:
    void write(const char16_t*, const char16_t*) override { }
    void flush() override { }
};

}
