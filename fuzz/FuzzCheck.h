#ifndef KORVALINT_FUZZ_CHECK_H
#define KORVALINT_FUZZ_CHECK_H

// Checks shared by the fuzz targets: a failed check aborts, which libFuzzer reports as a crash
// and keeps the input.
#include <Message.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzz_check {

inline void Require(bool condition, const char* what) {
    if (!condition) {
        fprintf(stderr, "fuzz check failed: %s\n", what);
        abort();
    }
}

// The same code and the same fields, in the same order, with the same types and value bytes.
inline void RequireSameFields(const BMessage& a, const BMessage& b) {
    Require(a.what == b.what, "same code");
    Require(a.CountNames(B_ANY_TYPE) == b.CountNames(B_ANY_TYPE), "same field count");
    char* name = nullptr;
    type_code type = 0;
    int32 count = 0;
    for (int32 i = 0; a.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
        char* otherName = nullptr;
        type_code otherType = 0;
        int32 otherCount = 0;
        Require(b.GetInfo(B_ANY_TYPE, i, &otherName, &otherType, &otherCount) == B_OK,
            "field present in both");
        Require(strcmp(name, otherName) == 0 && type == otherType && count == otherCount,
            "same name, type and count");
        for (int32 j = 0; j < count; j++) {
            const void* x = nullptr;
            const void* y = nullptr;
            ssize_t xSize = 0;
            ssize_t ySize = 0;
            Require(a.FindData(name, type, j, &x, &xSize) == B_OK, "value found");
            Require(b.FindData(name, type, j, &y, &ySize) == B_OK, "value found again");
            Require(xSize == ySize && memcmp(x, y, xSize) == 0, "same value bytes");
        }
    }
}

}  // namespace fuzz_check

#endif
