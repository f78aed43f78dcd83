// A sink for wide text, to which the log and the data files are written.
#pragma once

#include "core/text.h"

namespace tarvesk {

class OutputStream {
public:
    virtual ~OutputStream() = default;

    virtual void write(const char16_t* begin, const char16_t* end) = 0;
    virtual void flush() = 0;
};

// Takes whatever append_text takes, and hands its whole text over in exactly one write.
template<typename Value>
OutputStream& operator<<(OutputStream& stream, const Value& value)
{
    const std::u16string text = make_text(value);
    stream.write(text.data(), text.data() + text.size());
    return stream;
}

}
