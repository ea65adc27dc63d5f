/*
 * Converts an entry_ref to a byte string and back. Both directions share the byte-order helper, so
 * the bytes are the same on any host, and Unflatten checks the layout before it builds a ref.
 */
#include <FlatRef.h>

#include <Entry.h>

#include <bit>
#include <cstring>

namespace {

constexpr size_t kNumbersSize = 2 * sizeof(uint64);

uint64 LittleEndian(uint64 value) {
    if constexpr (std::endian::native == std::endian::little)
        return value;
    else
        return __builtin_bswap64(value);
}

void AppendNumber(std::string* out, uint64 value) {
    value = LittleEndian(value);
    out->append(reinterpret_cast<const char*>(&value), sizeof(value));
}

uint64 NumberAt(std::string_view bytes, size_t offset) {
    uint64 value;
    // Copying avoids a misaligned read, as the view may start at any address.
    memcpy(&value, bytes.data() + offset, sizeof(value));
    return LittleEndian(value);
}

}  // namespace

std::string FlatRef::Flatten(const entry_ref& ref) {
    std::string out;
    AppendNumber(&out, static_cast<uint64>(ref.device));
    AppendNumber(&out, static_cast<uint64>(ref.directory));
    // A null name writes just the NUL, 17 bytes in all, and reads back as null.
    if (ref.name != nullptr)
        out += ref.name;
    out += '\0';
    return out;
}

status_t FlatRef::Unflatten(std::string_view bytes, entry_ref* ref) {
    // Requiring more than 16 bytes keeps back() valid and the leaf length below from wrapping; 17
    // bytes give length 0.
    if (bytes.size() <= kNumbersSize || bytes.back() != '\0')
        return B_BAD_VALUE;
    const std::string_view leaf = bytes.substr(kNumbersSize, bytes.size() - kNumbersSize - 1);
    if (leaf.find('\0') != std::string_view::npos || leaf.find('/') != std::string_view::npos)
        return B_BAD_VALUE;
    const entry_ref found(static_cast<dev_t>(NumberAt(bytes, 0)),
        static_cast<ino_t>(NumberAt(bytes, sizeof(uint64))),
        leaf.empty() ? nullptr : std::string(leaf).c_str());
    *ref = found;
    return B_OK;
}
