/*
 * Changes a field's values while leaving the shared block it may view untouched. Each change goes
 * through Own(), which copies the viewed values on first use, then edits that storage and calls
 * ViewOwnStorage(), since the edit may have moved the bytes.
 */
#include <MessageField.h>

MessageField::MessageField(std::string_view name, type_code type, size_t hash)
    : fType(type), fFixedSize(static_cast<uint32>(FixedSize(type))), fHash(hash),
      fOwn(std::make_unique<OwnStorage>()) {
    fOwn->name = name;
    fName = fOwn->name;
}

MessageField::OwnStorage& MessageField::Own() {
    if (fOwn == nullptr) {
        fOwn = std::make_unique<OwnStorage>();
        fOwn->bytes.assign(fBytes, StoredBytes());
        if (VariesInLength())
            fOwn->ends.assign(fEnds, fEnds + fCount);
    }
    return *fOwn;
}

void MessageField::ViewOwnStorage() {
    fBytes = fOwn->bytes.data();
    fEnds = fOwn->ends.data();
    fCount =
        static_cast<uint32>(VariesInLength() ? fOwn->ends.size() : fOwn->bytes.size() / fFixedSize);
}

void MessageField::Remove() {
    fName = std::string_view();
    fCount = 0;
    fBytes = nullptr;
    fEnds = nullptr;
    fOwn.reset();
}

void MessageField::Append(std::string_view value) {
    OwnStorage& own = Own();
    own.bytes.append(value);
    if (VariesInLength()) {
        own.bytes.push_back('\0');
        own.ends.push_back(static_cast<uint32>(own.bytes.size()));
    }
    ViewOwnStorage();
}

void MessageField::Replace(uint32 index, std::string_view value) {
    const std::string_view old = ValueAt(index);
    const size_t start = StartOf(index);
    OwnStorage& own = Own();
    own.bytes.replace(start, old.size(), value);
    // Values "ab" and "c" end at 3 and 5; replacing the first with "abcd" makes that 5 and 7. A
    // shorter value works too, as the unsigned difference wraps back. Fixed-size fields have no
    // ends to shift.
    for (size_t i = index; i < own.ends.size(); i++)
        own.ends[i] += static_cast<uint32>(value.size() - old.size());
    ViewOwnStorage();
}

void MessageField::Erase(uint32 index) {
    const size_t start = StartOf(index);
    const size_t stored = (VariesInLength() ? 1 : 0) + ValueAt(index).size();
    OwnStorage& own = Own();
    own.bytes.erase(start, stored);
    if (VariesInLength()) {
        own.ends.erase(own.ends.begin() + index);
        // With ends 3, 5, 8, erasing index 1 removes 2 bytes and leaves 3, 6.
        for (size_t i = index; i < own.ends.size(); i++)
            own.ends[i] -= static_cast<uint32>(stored);
    }
    ViewOwnStorage();
}
