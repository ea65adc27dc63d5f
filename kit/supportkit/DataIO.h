#ifndef KORVALINT_DATA_IO_H
#define KORVALINT_DATA_IO_H

// A byte stream read and written in sequence.
#include <SupportDefs.h>

class BDataIO {
public:
    virtual ~BDataIO() = default;
    // Each returns the number of bytes moved, or a negative status.
    virtual ssize_t Read(void* buffer, size_t size) = 0;
    virtual ssize_t Write(const void* buffer, size_t size) = 0;
};

#endif
