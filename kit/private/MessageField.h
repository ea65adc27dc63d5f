#ifndef KORVALINT_MESSAGE_FIELD_H
#define KORVALINT_MESSAGE_FIELD_H

// Kit-private: source files outside the kit should not include this header.
// One named field of a message: its type and its values. A field read from a flattened record or
// copied from another message views bytes packed in its message's shared block, which outlives
// it; once such a field changes, or when it is added afresh, it keeps its values in storage of
// its own. Its name stays where it is for as long as the field lives.
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class MessageField {
public:
    // The size every value of `type` has, 0 for types whose values vary in length (any code the
    // kit gives no size holds bytes as they come), -1 for B_ANY_TYPE, which no field holds.
    static constexpr ssize_t FixedSize(type_code type);

    // A field of its own with no values yet; it keeps a copy of the name.
    MessageField(std::string_view name, type_code type, size_t hash);

    // A field packed into a shared block at `out`, which moves past what it wrote; the field
    // views it. `values(i)` gives the i-th of the `count` values;
    // it is called for each in turn, from the first.
    template <typename Values>
    [[gnu::always_inline]] MessageField(char*& out, std::string_view name, type_code type,
        size_t hash, uint32 count, Values values);
    // The bytes packing takes at most for `count` values of `valueBytes` bytes in all.
    static size_t PackedSize(size_t nameLength, type_code type, size_t count, size_t valueBytes);

    // As memcpy, quicker for the few bytes a name or a value mostly has.
    static void CopyBytes(char* to, const char* from, size_t size);

    // NUL-terminated.
    const char* Name() const { return fName.data(); }
    std::string_view NameView() const { return fName; }
    type_code Type() const { return fType; }
    size_t Hash() const { return fHash; }
    uint32 CountValues() const { return fCount; }
    // The values' bytes in all, without the NUL that follows each value of varying length.
    size_t ValueBytes() const { return StoredBytes() - (VariesInLength() ? fCount : 0); }
    // A value of varying length is followed by a NUL, so a string's data is a C string.
    std::string_view ValueAt(uint32 index) const;

    // A removed field has no name and no values; its message skips it.
    bool IsRemoved() const { return fName.empty(); }
    void Remove();

    void Append(std::string_view value);
    void Replace(uint32 index, std::string_view value);
    void Erase(uint32 index);

private:
    // The types a message holds, each in the slot of eight that a multiplication of its code
    // picks, so that telling a type's size takes a multiply and a compare, not a chain of them.
    struct SizeSlot {
        type_code type;
        int8 size;
    };
    static const SizeSlot kSizeSlots[8];
    static constexpr uint32 SizeSlotOf(type_code type);
    // The types outside the eight slots, which only take the second look: kept off the
    // path of the eight, so these stay as quick to read as they were.
    [[gnu::cold]] static constexpr ssize_t OtherTypeSize(type_code type);

    struct OwnStorage {
        std::string name;
        std::string bytes;         // the values back to back
        std::vector<uint32> ends;  // values of varying length: where each ends, past its NUL
    };

    bool VariesInLength() const { return fFixedSize == 0; }
    size_t StoredBytes() const;
    size_t StartOf(uint32 index) const;
    // Takes the values into storage of the field's own, before they change.
    OwnStorage& Own();
    void ViewOwnStorage();

    std::string_view fName;  // a NUL follows it
    type_code fType = 0;
    uint32 fFixedSize = 0;  // as FixedSize(fType) gives it
    size_t fHash = 0;
    uint32 fCount = 0;
    const char* fBytes = nullptr;
    const uint32* fEnds = nullptr;  // values of varying length only
    std::unique_ptr<OwnStorage> fOwn;
};

inline constexpr MessageField::SizeSlot MessageField::kSizeSlots[8] = {{B_FLOAT_TYPE, 4},
    {B_RAW_TYPE, 0}, {B_RECT_TYPE, 16}, {B_POINTER_TYPE, 8}, {B_BOOL_TYPE, 1}, {B_POINT_TYPE, 8},
    {B_STRING_TYPE, 0}, {B_INT32_TYPE, 4}};

constexpr uint32 MessageField::SizeSlotOf(type_code type) {
    return static_cast<uint32>(type * 2338u) >> 29;
}

constexpr ssize_t MessageField::FixedSize(type_code type) {
    static_assert(
        [] {
            for (uint32 i = 0; i < 8; i++) {
                if (SizeSlotOf(kSizeSlots[i].type) != i)
                    return false;
            }
            return true;
        }(),
        "every type a message holds sits in the slot its code picks");
    const SizeSlot& slot = kSizeSlots[SizeSlotOf(type)];
    if (slot.type == type) [[likely]]
        return slot.size;
    return OtherTypeSize(type);
}

constexpr ssize_t MessageField::OtherTypeSize(type_code type) {
    switch (type) {
        case B_ANY_TYPE:
            return -1;
        case B_INT8_TYPE:
        case B_UINT8_TYPE:
        case B_CHAR_TYPE:
            return 1;
        case B_INT16_TYPE:
        case B_UINT16_TYPE:
            return 2;
        case B_UINT32_TYPE:
        case B_RGB_COLOR_TYPE:
            return 4;
        case B_INT64_TYPE:
        case B_UINT64_TYPE:
        case B_DOUBLE_TYPE:
        case B_OFF_T_TYPE:
        case B_SIZE_T_TYPE:
        case B_SSIZE_T_TYPE:
        case B_TIME_TYPE:
            return 8;
        case B_MESSENGER_TYPE:
            return 16;
        default:
            return 0;
    }
}

inline size_t MessageField::PackedSize(
    size_t nameLength, type_code type, size_t count, size_t valueBytes) {
    // The name's NUL, then at most 3 bytes to align the ends and 7 to align the values.
    size_t size = nameLength + 1 + 3 + 7 + valueBytes;
    if (FixedSize(type) == 0)
        size += count * (sizeof(uint32) + 1);
    return size;
}

inline size_t MessageField::StoredBytes() const {
    if (VariesInLength())
        return fCount == 0 ? 0 : fEnds[fCount - 1];
    return fCount * fFixedSize;
}

inline size_t MessageField::StartOf(uint32 index) const {
    if (VariesInLength())
        return index == 0 ? 0 : fEnds[index - 1];
    return index * fFixedSize;
}

inline std::string_view MessageField::ValueAt(uint32 index) const {
    const size_t start = StartOf(index);
    const size_t length = VariesInLength() ? fEnds[index] - start - 1 : fFixedSize;
    return std::string_view(fBytes + start, length);
}

// Copies of up to 32 bytes are made inline in two overlapping pieces of a fixed size.
inline void MessageField::CopyBytes(char* to, const char* from, size_t size) {
    auto pieces = [&]<size_t kPiece>() {
        memcpy(to, from, kPiece);
        memcpy(to + size - kPiece, from + size - kPiece, kPiece);
    };
    if (size > 32)
        memcpy(to, from, size);
    else if (size >= 16)
        pieces.template operator()<16>();
    else if (size >= 8)
        pieces.template operator()<8>();
    else if (size >= 4)
        pieces.template operator()<4>();
    else if (size > 0) {
        to[0] = from[0];
        to[size / 2] = from[size / 2];
        to[size - 1] = from[size - 1];
    }
}

template <typename Values>
inline MessageField::MessageField(
    char*& out, std::string_view name, type_code type, size_t hash, uint32 count, Values values)
    : fType(type), fFixedSize(static_cast<uint32>(FixedSize(type))), fHash(hash), fCount(count) {
    auto align = [](char* p, uintptr_t to) {
        return p + ((to - reinterpret_cast<uintptr_t>(p) % to) % to);
    };
    char* packedName = out;
    CopyBytes(packedName, name.data(), name.size());
    packedName[name.size()] = '\0';
    fName = std::string_view(packedName, name.size());
    out = align(packedName + name.size() + 1, alignof(uint32));
    uint32* ends = nullptr;
    if (VariesInLength()) {
        ends = reinterpret_cast<uint32*>(out);
        out += count * sizeof(uint32);
    }
    // Values start where any of the fixed-size types may be read in place.
    char* bytes = align(out, 8);
    out = bytes;
    for (uint32 i = 0; i < count; i++) {
        std::string_view value = values(i);
        CopyBytes(out, value.data(), value.size());
        out += value.size();
        if (ends != nullptr) {
            *out++ = '\0';
            ends[i] = static_cast<uint32>(out - bytes);
        }
    }
    fBytes = bytes;
    fEnds = ends;
}

#endif
