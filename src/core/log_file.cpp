#include "core/log_file.h"

namespace tarvesk {

void LogFile::open(std::u16string_view path)
{
    const CriticalSection::Guard guard(lock);
    stream.emplace(path, FileMode::Rewrite);
}

void LogFile::close()
{
    const CriticalSection::Guard guard(lock);
    stream.reset();
}

void LogFile::write(const char16_t* begin, const char16_t* end)
{
    const CriticalSection::Guard guard(lock);
    if (stream)
        stream->write(begin, end);
}

void LogFile::flush()
{
    const CriticalSection::Guard guard(lock);
    if (stream)
        stream->flush();
}

}
