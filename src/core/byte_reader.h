// A source of bytes with a position. While it is not open, everything answers 0 or false.
#pragma once

namespace tarvesk {

class ByteReader {
public:
    virtual ~ByteReader() = default;

    // Answers the number of bytes read.
    virtual int read(void* buffer, int count) = 0;

    // Answers the distance moved. It may go backwards, and beyond the end.
    virtual int skip(int count) = 0;

    virtual bool is_open() const = 0;
    virtual int size() const = 0;
    virtual bool seek(int position) = 0;
    virtual int tell() const = 0;
};

}
