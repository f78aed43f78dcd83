// The sink of the log while it is switched on: a text file that any thread may write to. The object
// outlives its file, so a statement that is under way when the log is switched off comes to no harm.
#pragma once

#include "core/critical_section.h"
#include "core/text_file_stream.h"

#include <optional>

namespace tarvesk {

class LogFile final : public OutputStream {
public:
    // Starts the file anew.
    void open(std::u16string_view path);
    void close();

    void write(const char16_t* begin, const char16_t* end) override;
    void flush() override;

private:
    CriticalSection lock;
    std::optional<TextFileStream> stream;
};

}
