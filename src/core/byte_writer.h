// A destination of bytes with a position. While it is not open, everything answers 0 or false.
#pragma once

namespace tarvesk {

class ByteWriter {
public:
    // Answers the number of bytes written.
    virtual int write(const void* buffer, int count) = 0;

    virtual bool is_open() const = 0;
    virtual int size() const = 0;
    virtual bool seek(int position) = 0;
    virtual int tell() const = 0;

protected:
    ~ByteWriter() = default;
};

}
