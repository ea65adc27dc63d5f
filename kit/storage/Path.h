#ifndef KORVALINT_PATH_H
#define KORVALINT_PATH_H

// An absolute path held as text.
#include <SupportDefs.h>

#include <string>

class BPath {
public:
    BPath() = default;
    BPath(const char* path, const char* leaf = nullptr, bool normalize = false);
    BPath(const BPath& other) = default;
    BPath& operator=(const BPath& other) = default;
    virtual ~BPath() = default;

    status_t SetTo(const char* path, const char* leaf = nullptr, bool normalize = false);
    // Joins a relative path to this one; `normalize` resolves "." and ".." and doubled slashes.
    status_t Append(const char* path, bool normalize = false);
    void Unset();
    status_t InitCheck() const { return fStatus; }

    // NULL when the path is not initialised.
    const char* Path() const;
    const char* Leaf() const;

private:
    std::string fPath;
    status_t fStatus = B_NO_INIT;
};

#endif
