#ifndef KORVALINT_FLAT_REF_H
#define KORVALINT_FLAT_REF_H

// Kit-private: source files outside the kit should not include this header.
// An entry_ref as a message holds it (B_REF_TYPE): the device and the directory's node, each
// 8 bytes little-endian, then the leaf and its NUL.
#include <SupportDefs.h>

#include <string>
#include <string_view>

struct entry_ref;

class FlatRef {
public:
    static std::string Flatten(const entry_ref& ref);
    // B_BAD_VALUE for bytes that are no flattened ref (too short, no NUL at the end, a NUL or a
    // slash in the leaf), `ref` untouched then.
    static status_t Unflatten(std::string_view bytes, entry_ref* ref);
};

#endif
