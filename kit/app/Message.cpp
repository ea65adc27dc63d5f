/*
 * Keeps a message's values in named fields, one type to a field, and finds a field by name through
 * a hash index of slots that hold field positions. The typed Add, Find, Has and Replace calls
 * narrow down to AddData, FindValue and ReplaceData, which check name, type, size and index. A
 * copied or parsed message has its field bytes packed in one block that the fields view, so
 * fields, index, removal count and block have to change together. Flattening writes the live
 * fields as a little-endian record, and parsing checks such a record completely before it replaces
 * any contents. Replies go to the sender's waiting slot when there is one, otherwise to a return
 * address or the application.
 */
#include <Message.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include <Entry.h>
#include <FlatRef.h>
#include <InterfaceDefs.h>
#include <LooperRegistry.h>
#include <MessageDrop.h>
#include <MessageField.h>
#include <Messenger.h>
#include <PositionIO.h>
#include <ReplySlot.h>
#include <String.h>

#include <Application.h>

namespace {

// Layout of the flattened record; docs/message-format.md describes it.
constexpr char kMagic[4] = {'K', 'M', 'S', 'G'};
// Changing the record layout calls for a new number here: IsRecordHeader refuses every other
// version, so old and new records are never mistaken for each other.
constexpr uint32 kVersion = 1;
// Five 4-byte items, at offsets 0, 4, 8, 12 and 16. ReadRecord and the stream version of Unflatten
// fetch them by these offsets, so both have to follow any change in FlattenInto.
constexpr size_t kHeaderSize = 20;  // magic, version, record size, what, field count
constexpr size_t kMaxRecordSize = 0x7fffffff;
// The step by which the stream version of Unflatten grows its buffer, and so about how much memory
// a false record size can claim beyond the bytes that really arrive.
constexpr size_t kReadChunk = 64 * 1024;

static_assert(sizeof(void*) == 8, "pointers are flattened as 8 bytes");
// Points and rects are copied as raw memory and swapped as 4-byte words, so padding or wider
// coordinates would change the record format.
static_assert(sizeof(BPoint) == 8 && sizeof(BRect) == 16, "points and rects are packed floats");

// FixedSize answers in three ways: negative for a type no field can hold, 0 for one whose values
// vary in length, and otherwise the exact byte count of each value.
bool IsStorableType(type_code type) {
    return MessageField::FixedSize(type) >= 0;
}

// Names and values are short: a word at a time, inline, beats a call to memchr for each.
bool ContainsNul(const char* p, size_t size) {
    // Subtracting 1 from each byte turns 0x00 into 0xff, whose top bit survives the mask; `&
    // ~word` drops bytes whose top bit was set to begin with, such as 0x80. A borrow can also mark
    // a 0x01 byte above a zero one, but only when there is a real zero, so the yes or no stays
    // exact.
    auto hasZeroByte = [](uint64 word) {
        return ((word - 0x0101010101010101ull) & ~word & 0x8080808080808080ull) != 0;
    };
    if (size < 8) {
        for (size_t i = 0; i < size; i++) {
            if (p[i] == '\0')
                return true;
        }
        return false;
    }
    uint64 word;
    // The strict comparison leaves the final word to the read after the loop. With 16 bytes the
    // loop reads offset 0 and the last read offset 8; with 11 bytes it reads offset 0 and then
    // offset 3, covering bytes 3 to 7 twice but never going past the end.
    for (size_t offset = 0; offset + 8 < size; offset += 8) {
        memcpy(&word, p + offset, 8);
        if (hasZeroByte(word))
            return true;
    }
    // The last word may overlap the one before it.
    memcpy(&word, p + size - 8, 8);
    return hasZeroByte(word);
}

// Whether `bytes` is a well-formed value of `type`, a type the message holds whose values take
// `fixedSize` bytes each (0: their length varies).
bool IsValidValue(type_code type, ssize_t fixedSize, std::string_view bytes) {
    // The size is settled before the bool case looks at bytes[0]. FindFixed also relies on this
    // test: it copies sizeof(T) bytes without asking how many there are.
    if (fixedSize > 0 && bytes.size() != static_cast<size_t>(fixedSize))
        return false;
    if (type == B_BOOL_TYPE)
        return bytes[0] == 0 || bytes[0] == 1;
    // Strings are handed out as C strings, so a NUL inside one would silently cut it short for the
    // reader; it is refused instead.
    if (type == B_STRING_TYPE)
        return !ContainsNul(bytes.data(), bytes.size());
    return true;
}

// The size of the integers a value of `type` is made of, which change order on a big-endian host;
// 1 for bytes kept as they come.
size_t WordSizeOf(type_code type) {
    // The unit is the single number, not the whole value: a point is two 4-byte floats, and
    // reversing its 8 bytes in one go would also exchange x and y. A messenger counts as 4 because
    // FlatMessenger is made of 32-bit members. A nested message falls under the default, since its
    // record is little-endian already.
    switch (type) {
        case B_INT16_TYPE:
        case B_UINT16_TYPE:
            return 2;
        case B_FLOAT_TYPE:
        case B_INT32_TYPE:
        case B_UINT32_TYPE:
        case B_POINT_TYPE:
        case B_RECT_TYPE:
        case B_MESSENGER_TYPE:
            return 4;
        case B_POINTER_TYPE:
        case B_INT64_TYPE:
        case B_UINT64_TYPE:
        case B_DOUBLE_TYPE:
        case B_OFF_T_TYPE:
        case B_SIZE_T_TYPE:
        case B_SSIZE_T_TYPE:
        case B_TIME_TYPE:
            return 8;
        default:
            return 1;
    }
}

// Converts a value between host order and the flattened little-endian order, in place; the
// conversion is its own inverse, and nothing to do on a little-endian host.
void SwapToLittleEndian(type_code type, char* bytes, size_t size) {
    // A word of 1 keeps the loop from running at all, which is how a little-endian host skips the
    // work. On a big-endian host a 16-byte rect with word 4 is reversed in four separate groups.
    const size_t word = std::endian::native == std::endian::little ? 1 : WordSizeOf(type);
    for (size_t i = 0; word > 1 && i + word <= size; i += word)
        std::reverse(bytes + i, bytes + i + word);
}

// Writes the value little-endian and returns the byte after it.
// The record's integers are little-endian, as the host's own are on the machines we run on.
uint32 LittleEndian(uint32 value) {
    // Swapping twice gives the value back, so the same function serves PutUint32 for writing and
    // GetUint32 for reading.
    if constexpr (std::endian::native == std::endian::little)
        return value;
    else
        return __builtin_bswap32(value);
}

// Copied with memcpy because names and strings of any length come before it in the record, so
// `out` is often not aligned for a uint32.
char* PutUint32(char* out, uint32 value) {
    value = LittleEndian(value);
    memcpy(out, &value, sizeof(value));
    return out + sizeof(value);
}

char* PutBytes(char* out, std::string_view bytes) {
    MessageField::CopyBytes(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

uint32 GetUint32(const char* p) {
    uint32 value;
    memcpy(&value, p, sizeof(value));
    return LittleEndian(value);
}

// Whether the record's first bytes carry our magic and version.
bool IsRecordHeader(const char* header) {
    // Reads 8 bytes without a length check; callers must have a full header in hand first.
    return memcmp(header, kMagic, sizeof(kMagic)) == 0 && GetUint32(header + 4) == kVersion;
}

// Reads a record front to back without ever stepping past its end.
class RecordCursor {
public:
    RecordCursor(const char* data, size_t size) : fData(data), fSize(size) {}

    bool Uint32(uint32* value) {
        const char* p;
        if (!Bytes(4, &p))
            return false;
        *value = GetUint32(p);
        return true;
    }

    // The count comes from the record and may be any number. It is compared with what is left
    // rather than added to the offset, so no sum can wrap; fOffset never exceeding fSize keeps the
    // subtraction valid. On false neither the cursor nor `*p` has changed, so the caller must not
    // use `*p`.
    bool Bytes(size_t count, const char** p) {
        if (count > fSize - fOffset)
            return false;
        *p = fData + fOffset;
        fOffset += count;
        return true;
    }

    const char* Here() const { return fData + fOffset; }
    bool AtEnd() const { return fOffset == fSize; }
    size_t Remaining() const { return fSize - fOffset; }

private:
    const char* fData;
    size_t fSize;
    size_t fOffset = 0;
};

// Reads exactly `size` bytes, however the stream splits them up.
bool ReadFully(BDataIO* stream, char* buffer, size_t size) {
    // End of stream and a read error both end in false, and the bytes read until then are gone
    // from the stream. A size of 0 succeeds without touching it.
    while (size > 0) {
        ssize_t got = stream->Read(buffer, size);
        if (got <= 0)
            return false;
        buffer += got;
        size -= got;
    }
    return true;
}

// A short write is continued from where it stopped. A write of 0 bytes is turned into an error,
// because repeating it could go on forever. After a failure part of the buffer may already be in
// the stream.
status_t WriteFully(BDataIO* stream, const char* buffer, size_t size) {
    while (size > 0) {
        ssize_t wrote = stream->Write(buffer, size);
        if (wrote < 0)
            return static_cast<status_t>(wrote);
        if (wrote == 0)
            return B_IO_ERROR;
        buffer += wrote;
        size -= wrote;
    }
    return B_OK;
}

// The bytes a value is kept as: a string loses the terminating NUL that callers may include.
std::string_view StoredBytes(type_code type, const void* data, ssize_t numBytes) {
    // Only one NUL is taken off: "abc" passed with size 4 is kept as 3 bytes, while two trailing
    // NULs leave one behind, which IsValidValue then refuses. The result views the caller's memory
    // and must be used before that goes away.
    std::string_view bytes(static_cast<const char*>(data), numBytes);
    if (type == B_STRING_TYPE && !bytes.empty() && bytes.back() == '\0')
        bytes.remove_suffix(1);
    return bytes;
}

// Field names are short: their first and last eight bytes are mixed independently, so the
// multiplications overlap, and only a name over 16 bytes takes a step per word between them.
[[gnu::always_inline]] inline size_t HashOf(std::string_view name) {
    // A 12-byte name gives bytes 0 to 7 as head and 4 to 11 as tail; the loop further down first
    // takes a step at 17 bytes. Names under 4 bytes repeat characters, so "a" and "aa" both give
    // the head 0x616161, and it is the added size that tells them apart. The words are read in
    // host order, which is fine because hashes are not written to records.
    const char* p = name.data();
    const size_t size = name.size();
    uint64 head = 0;
    uint64 tail = 0;
    if (size >= 8) {
        memcpy(&head, p, 8);
        memcpy(&tail, p + size - 8, 8);
    } else if (size >= 4) {
        uint32 first, last;
        memcpy(&first, p, 4);
        memcpy(&last, p + size - 4, 4);
        head = first;
        tail = last;
    } else if (size > 0) {
        head = static_cast<uint8>(p[0]) | static_cast<uint8>(p[size / 2]) << 8 |
               static_cast<uint8>(p[size - 1]) << 16;
    }
    uint64 hash = ((head ^ 0x9e3779b97f4a7c15ull) * 0xff51afd7ed558ccdull) ^
                  ((tail + size) * 0xc4ceb9fe1a85ec53ull);
    for (size_t offset = 8; offset + 8 < size; offset += 8) {
        uint64 word;
        memcpy(&word, p + offset, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
    }
    hash ^= hash >> 32;
    hash *= 0x9e3779b97f4a7c15ull;
    // The index takes the low bits, which the multiplications leave least mixed.
    return hash ^ (hash >> 29);
}

// A null pointer is accepted together with a size of 0, so an empty value can be given without a
// buffer.
bool IsValidInput(const void* data, ssize_t numBytes) {
    return numBytes >= 0 && (data != nullptr || numBytes == 0);
}

}  // namespace

BMessage::BMessage() = default;

BMessage::BMessage(uint32 command) : what(command) {}

// Reply information stays with the original: the copy does not hold the waiting sender, so
// destroying a copy cannot tell that sender that no reply will come.
BMessage::BMessage(const BMessage& other)
    : what(other.what), fDropped(other.fDropped), fDropPoint(other.fDropPoint),
      fDropOffset(other.fDropOffset) {
    PackFieldsOf(other);
}

// Assigning over a message gives up the exchange it was part of, so a sender still waiting on it
// is told B_NO_REPLY before the contents change. Assigning a message to itself must return early,
// or it would lose its sender and its delivered state for nothing.
BMessage& BMessage::operator=(const BMessage& other) {
    if (this == &other)
        return *this;
    ReleaseSender();
    fDelivered = false;
    what = other.what;
    fDropped = other.fDropped;
    fDropPoint = other.fDropPoint;
    fDropOffset = other.fDropOffset;
    PackFieldsOf(other);
    return *this;
}

// Dropping a delivered message without answering ends here, which is what keeps a sender that
// waits for a reply from waiting for one that can no longer be made.
BMessage::~BMessage() {
    ReleaseSender();
}

void BMessage::ReleaseSender() {
    // Harmless to call twice, since the information is gone after the first call. The B_NO_REPLY
    // message is marked as a reply but has no waiting slot of its own, so its own destruction
    // sends nothing further.
    if (fReplyInfo == nullptr)
        return;
    // A reply cannot be made of this message any more, so the waiting sender hears so now.
    if (fReplyInfo->waiting != nullptr && fReplyInfo->waiting->IsOpen()) {
        auto noReply = std::make_unique<BMessage>(B_NO_REPLY);
        noReply->fReplyInfo = std::make_unique<ReplyInfo>();
        noReply->fReplyInfo->isReply = true;
        fReplyInfo->waiting->Fill(std::move(noReply));
    }
    fReplyInfo.reset();
}

// A copy takes every field's bytes in one piece, however the original came by them.
void BMessage::PackFieldsOf(const BMessage& other) {
    // Works in two passes: the first adds up the packed size of the live fields, the second builds
    // each field at `out` inside a block of just that size. Both passes must skip the same removed
    // fields, or the block would not fit. The new fields are complete before the old ones are
    // touched, so a failed allocation leaves the contents as they were.
    size_t size = 0;
    for (const MessageField& field : other.fFields) {
        if (field.IsRemoved())
            continue;
        size += MessageField::PackedSize(
            field.NameView().size(), field.Type(), field.CountValues(), field.ValueBytes());
    }
    std::unique_ptr<char[]> packed;
    if (size > 0)
        packed = std::make_unique_for_overwrite<char[]>(size);
    std::vector<MessageField> fields;
    fields.reserve(other.fFields.size());
    char* out = packed.get();
    for (const MessageField& field : other.fFields) {
        if (field.IsRemoved())
            continue;
        fields.emplace_back(out, field.NameView(), field.Type(), field.Hash(), field.CountValues(),
            [&field](uint32 index) { return field.ValueAt(index); });
    }
    // The old fields go before the bytes they view.
    fFields = std::move(fields);
    fRemoved = 0;
    fPacked = std::move(packed);
    // With nothing removed every field keeps its position, so the other index can be copied as it
    // is. Otherwise positions shift: when the second of three fields was removed, the third moves
    // from position 2 to 1 and its old slot entry would point at the wrong place.
    if (other.fRemoved == 0)
        fSlots = other.fSlots;
    else
        Reindex(fFields.size());
}

// --- The index ---

int32 BMessage::PositionOf(std::string_view name, size_t hash) const {
    // Probes slot after slot from the name's home until it meets the field or an empty slot. Slots
    // hold position + 1, which leaves 0 to mean empty. The mask needs a power of two, and the
    // search ends only because there are always empty slots: Reindex and IndexLastField keep at
    // least two slots per field.
    if (fSlots.empty())
        return -1;
    const size_t mask = fSlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const uint32 entry = fSlots[slot];
        if (entry == 0)
            return -1;
        const MessageField& field = fFields[entry - 1];
        if (field.Hash() == hash && field.NameView() == name)
            return static_cast<int32>(entry - 1);
    }
}

// Enters the field at `position` unless another of its name is there already: false then.
[[gnu::always_inline]] inline bool BMessage::PutInIndex(uint32 position) {
    // Equal names have equal hashes and so start at the same home slot; a duplicate is therefore
    // met before the first empty slot. On false the index is unchanged. The index must already
    // have a free slot, which the callers see to.
    const MessageField& field = fFields[position];
    const size_t mask = fSlots.size() - 1;
    size_t slot = field.Hash() & mask;
    for (; fSlots[slot] != 0; slot = (slot + 1) & mask) {
        const MessageField& other = fFields[fSlots[slot] - 1];
        if (other.Hash() == field.Hash() && other.NameView() == field.NameView())
            return false;
    }
    fSlots[slot] = position + 1;
    return true;
}

// Frees the slot of the field at `position`, moving up the entries after it that would no longer
// be found past the gap.
void BMessage::TakeOutOfIndex(uint32 position) {
    // The field must still be in the index, since the search for its slot has no other way to
    // stop. Simply zeroing the slot would not do: PositionOf stops at an empty slot and would miss
    // entries that had been pushed past it.
    const size_t mask = fSlots.size() - 1;
    size_t gap = fFields[position].Hash() & mask;
    while (fSlots[gap] != position + 1)
        gap = (gap + 1) & mask;
    for (size_t next = (gap + 1) & mask; fSlots[next] != 0; next = (next + 1) & mask) {
        const size_t home = fFields[fSlots[next] - 1].Hash() & mask;
        // An entry stays when its home lies after the gap, up to where it sits.
        const bool stays = gap < next ? gap < home && home <= next : gap < home || home <= next;
        // With 8 slots and the gap at 3, an entry in slot 4 stays if its home is 4 but moves to
        // slot 3 if its home is 3, and slot 4 becomes the new gap. Across the end, with the gap at
        // 7, an entry in slot 0 whose home is 7 moves back while one whose home is 0 stays.
        if (!stays) {
            fSlots[gap] = fSlots[next];
            gap = next;
        }
    }
    fSlots[gap] = 0;
}

// Sizes the index for `capacity` fields and enters those there are; false when two share a name.
bool BMessage::Reindex(size_t capacity) {
    // Three fields get the minimum of 8 slots, five get bit_ceil(10) = 16. A capacity of 0 gives
    // no slots at all, a case PositionOf tests for before it computes a mask.
    fSlots.assign(capacity == 0 ? 0 : std::bit_ceil(std::max<size_t>(8, 2 * capacity)), 0);
    bool unique = true;
    for (uint32 position = 0; position < fFields.size(); position++) {
        // PutInIndex stands to the left of && so that it runs for each live field even after a
        // duplicate was found; the other way round, the rest would be left out of the index.
        if (!fFields[position].IsRemoved())
            unique = PutInIndex(position) && unique;
    }
    return unique;
}

// Grows the index once it would be more than half full: the first field makes 8 slots, the fifth
// (10 > 8) makes 16, the ninth 32. Reindex enters the new field along with the others, so
// PutInIndex is not called as well. Removed fields still in the vector count too, which only makes
// the index grow earlier.
bool BMessage::IndexLastField() {
    if (2 * fFields.size() > fSlots.size())
        return Reindex(fFields.size());
    return PutInIndex(static_cast<uint32>(fFields.size() - 1));
}

// The caller must have looked the name up first, as a duplicate reported by IndexLastField is
// ignored here. The field starts without values and needs one straight away, and the reference is
// good only until fFields next changes.
MessageField& BMessage::AppendField(std::string_view name, type_code type, size_t hash) {
    fFields.emplace_back(name, type, hash);
    IndexLastField();
    return fFields.back();
}

// Null when the name is null or unknown; the pointer goes stale when a field is added or removed
// fields are dropped.
const MessageField* BMessage::FieldNamed(const char* name) const {
    if (name == nullptr)
        return nullptr;
    const std::string_view key(name);
    const int32 position = PositionOf(key, HashOf(key));
    return position >= 0 ? &fFields[position] : nullptr;
}

MessageField* BMessage::FieldNamed(const char* name) {
    return const_cast<MessageField*>(static_cast<const BMessage*>(this)->FieldNamed(name));
}

// The fields go before the block whose bytes they view. `what`, the drop data and the reply
// information are not touched.
void BMessage::Clear() {
    fFields.clear();
    fRemoved = 0;
    fSlots.clear();
    fPacked.reset();
}

// Erasing shifts the fields behind the gaps, so each position in the index is out of date and it
// is built anew. The packed block keeps its size; the bytes of removed fields stay in it until the
// block itself is replaced.
void BMessage::DropRemovedFields() {
    std::erase_if(fFields, [](const MessageField& field) { return field.IsRemoved(); });
    fRemoved = 0;
    Reindex(fFields.size());
}

// --- Inspection ---

status_t BMessage::GetInfo(
    type_code type, int32 index, char** nameFound, type_code* typeFound, int32* countFound) const {
    // `index` counts only the fields that match the type. Asking for string number 1 among a
    // string, an int32 and a string passes the first one (1 becomes 0), skips the int32 without
    // counting it and stops at the last.
    if (index < 0)
        return B_BAD_INDEX;
    for (const MessageField& field : fFields) {
        if (field.IsRemoved() || (type != B_ANY_TYPE && field.Type() != type))
            continue;
        if (index-- > 0)
            continue;
        // The const is cast away only to fit the parameter. The name belongs to the message, so
        // callers must neither write to it nor free it.
        if (nameFound != nullptr)
            *nameFound = const_cast<char*>(field.Name());
        if (typeFound != nullptr)
            *typeFound = field.Type();
        if (countFound != nullptr)
            *countFound = static_cast<int32>(field.CountValues());
        return B_OK;
    }
    return B_BAD_INDEX;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const {
    if (name == nullptr)
        return B_BAD_VALUE;
    const MessageField* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (typeFound != nullptr)
        *typeFound = field->Type();
    if (countFound != nullptr)
        *countFound = static_cast<int32>(field->CountValues());
    return B_OK;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const {
    type_code type = 0;
    const status_t status = GetInfo(name, &type);
    if (status == B_OK && typeFound != nullptr)
        *typeFound = type;
    // Types whose values vary in length, such as strings, have a FixedSize of 0 and report false.
    if (status == B_OK && fixedSize != nullptr)
        *fixedSize = MessageField::FixedSize(type) > 0;
    return status;
}

// Counts fields, not values: a name with five values counts once.
int32 BMessage::CountNames(type_code type) const {
    int32 count = 0;
    for (const MessageField& field : fFields) {
        if (!field.IsRemoved() && (type == B_ANY_TYPE || field.Type() == type))
            count++;
    }
    return count;
}

// fFields still contains the removed fields, so its size alone would not tell.
bool BMessage::IsEmpty() const {
    return fFields.size() == fRemoved;
}

// Looks at the first of the four characters in `what`, which sits in the highest byte.
bool BMessage::IsSystem() const {
    return (what >> 24) == '_';
}

status_t BMessage::MakeEmpty() {
    Clear();
    return B_OK;
}

// Only the first value of a string field is shown, and reading value 0 is possible because a field
// does not outlive its last value. Bytes of a code that cannot be printed appear as dots:
// 0x41420043 prints as AB.C.
void BMessage::PrintToStream() const {
    auto fourChars = [](uint32 code) {
        std::string text;
        for (int shift = 24; shift >= 0; shift -= 8) {
            char c = static_cast<char>((code >> shift) & 0xff);
            text.push_back(isprint(static_cast<unsigned char>(c)) ? c : '.');
        }
        return text;
    };
    printf("BMessage('%s') {\n", fourChars(what).c_str());
    for (const MessageField& field : fFields) {
        if (field.IsRemoved())
            continue;
        printf("    %s = '%s'(%u)", field.Name(), fourChars(field.Type()).c_str(),
            field.CountValues());
        if (field.Type() == B_STRING_TYPE)
            printf(" \"%s\"", field.ValueAt(0).data());
        printf("\n");
    }
    printf("}\n");
}

// --- Adding ---

status_t BMessage::AddData(
    const char* name, type_code type, const void* data, ssize_t numBytes, bool, int32) {
    // Every test comes before AppendField, so a refused value leaves no empty field behind and
    // changes nothing. The name is hashed once, and the hash is used for both the search and the
    // new field.
    if (name == nullptr || *name == '\0' || !IsValidInput(data, numBytes))
        return B_BAD_VALUE;
    if (!IsStorableType(type))
        return B_BAD_TYPE;
    const std::string_view key(name);
    const size_t hash = HashOf(key);
    const int32 position = PositionOf(key, hash);
    MessageField* field = position >= 0 ? &fFields[position] : nullptr;
    // A field has a single type for all its values, so adding an int32 under a name that holds
    // strings fails rather than converting or replacing.
    if (field != nullptr && field->Type() != type)
        return B_BAD_TYPE;
    const std::string_view bytes = StoredBytes(type, data, numBytes);
    if (!IsValidValue(type, MessageField::FixedSize(type), bytes))
        return B_BAD_VALUE;
    if (field == nullptr)
        field = &AppendField(key, type, hash);
    field->Append(bytes);
    return B_OK;
}

status_t BMessage::AddString(const char* name, const char* string) {
    if (string == nullptr)
        return B_BAD_VALUE;
    return AddData(name, B_STRING_TYPE, string, strlen(string));
}

status_t BMessage::AddString(const char* name, const BString& string) {
    return AddData(name, B_STRING_TYPE, string.String(), string.Length());
}

status_t BMessage::AddInt32(const char* name, int32 value) {
    return AddData(name, B_INT32_TYPE, &value, sizeof(value));
}

status_t BMessage::AddFloat(const char* name, float value) {
    return AddData(name, B_FLOAT_TYPE, &value, sizeof(value));
}

// Stored as a byte of exactly 0 or 1, the two values IsValidValue accepts for a bool.
status_t BMessage::AddBool(const char* name, bool value) {
    uint8 byte = value ? 1 : 0;
    return AddData(name, B_BOOL_TYPE, &byte, 1);
}

// Stores the address itself, not what it points to: the object stays the caller's and has to live
// for as long as anyone may use the pointer found in the message.
status_t BMessage::AddPointer(const char* name, const void* pointer) {
    return AddData(name, B_POINTER_TYPE, &pointer, sizeof(pointer));
}

status_t BMessage::AddPoint(const char* name, BPoint point) {
    return AddData(name, B_POINT_TYPE, &point, sizeof(point));
}

status_t BMessage::AddRect(const char* name, BRect rect) {
    return AddData(name, B_RECT_TYPE, &rect, sizeof(rect));
}

// --- Finding ---

status_t BMessage::FindValue(const char* name, type_code type, int32 index, std::string_view* value,
    const MessageField** fieldFound) const {
    // Shared by the Find and Has calls and by ReplaceData, so they fail alike: a null name gives
    // B_BAD_VALUE, an unknown one B_NAME_NOT_FOUND, then come B_BAD_TYPE and B_BAD_INDEX. The
    // output parameters are written only on success. The view points into the message and holds
    // until that field or the message changes.
    if (name == nullptr)
        return B_BAD_VALUE;
    const MessageField* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (type != B_ANY_TYPE && field->Type() != type)
        return B_BAD_TYPE;
    if (index < 0 || static_cast<uint32>(index) >= field->CountValues())
        return B_BAD_INDEX;
    *value = field->ValueAt(index);
    if (fieldFound != nullptr)
        *fieldFound = field;
    return B_OK;
}

// T must be exactly as large as the type's fixed size; the checks made when a value was added or
// parsed guarantee the stored length, not the match with T. The copy goes through memcpy because
// packed bytes need not be aligned for T. On failure `*value` keeps what it had.
template <typename T>
status_t BMessage::FindFixed(const char* name, type_code type, int32 index, T* value) const {
    if (value == nullptr)
        return B_BAD_VALUE;
    std::string_view bytes;
    status_t status = FindValue(name, type, index, &bytes);
    if (status == B_OK)
        memcpy(value, bytes.data(), sizeof(T));
    return status;
}

// The data pointer leads into the message and is not a copy. A string "abc", kept as 3 bytes, is
// reported as 4; passing those 4 to AddData stores 3 again, because StoredBytes takes the NUL off.
status_t BMessage::FindData(
    const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const {
    if (data == nullptr || numBytes == nullptr)
        return B_BAD_VALUE;
    std::string_view value;
    const MessageField* field = nullptr;
    status_t status = FindValue(name, type, index, &value, &field);
    if (status != B_OK)
        return status;
    *data = value.data();
    // A string is handed out with its terminating NUL, as callers of the platform expect.
    *numBytes = value.size() + (field->Type() == B_STRING_TYPE ? 1 : 0);
    return B_OK;
}

status_t BMessage::FindData(
    const char* name, type_code type, const void** data, ssize_t* numBytes) const {
    return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindString(const char* name, const char** string) const {
    return FindString(name, 0, string);
}

// Hands out a pointer into the message, so the text must be copied if it is to survive a change to
// the field or the end of the message. The BString version makes such a copy.
status_t BMessage::FindString(const char* name, int32 index, const char** string) const {
    if (string == nullptr)
        return B_BAD_VALUE;
    std::string_view value;
    status_t status = FindValue(name, B_STRING_TYPE, index, &value);
    if (status == B_OK)
        *string = value.data();
    return status;
}

status_t BMessage::FindString(const char* name, BString* string) const {
    return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, BString* string) const {
    if (string == nullptr)
        return B_BAD_VALUE;
    std::string_view value;
    const status_t status = FindValue(name, B_STRING_TYPE, index, &value);
    if (status == B_OK)
        string->SetTo(value.data(), static_cast<int32>(value.size()));
    return status;
}

status_t BMessage::FindInt32(const char* name, int32* value) const {
    return FindInt32(name, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const {
    return FindFixed(name, B_INT32_TYPE, index, value);
}

status_t BMessage::FindFloat(const char* name, float* value) const {
    return FindFloat(name, 0, value);
}

status_t BMessage::FindFloat(const char* name, int32 index, float* value) const {
    return FindFixed(name, B_FLOAT_TYPE, index, value);
}

status_t BMessage::FindBool(const char* name, bool* value) const {
    return FindBool(name, 0, value);
}

// Compares the byte instead of going through FindFixed, so a bool is never filled from raw memory.
status_t BMessage::FindBool(const char* name, int32 index, bool* value) const {
    if (value == nullptr)
        return B_BAD_VALUE;
    std::string_view bytes;
    status_t status = FindValue(name, B_BOOL_TYPE, index, &bytes);
    if (status == B_OK)
        *value = bytes[0] != 0;
    return status;
}

status_t BMessage::FindPointer(const char* name, void** pointer) const {
    return FindPointer(name, 0, pointer);
}

status_t BMessage::FindPointer(const char* name, int32 index, void** pointer) const {
    return FindFixed(name, B_POINTER_TYPE, index, pointer);
}

status_t BMessage::FindPoint(const char* name, BPoint* point) const {
    return FindPoint(name, 0, point);
}

status_t BMessage::FindPoint(const char* name, int32 index, BPoint* point) const {
    return FindFixed(name, B_POINT_TYPE, index, point);
}

status_t BMessage::FindRect(const char* name, BRect* rect) const {
    return FindRect(name, 0, rect);
}

status_t BMessage::FindRect(const char* name, int32 index, BRect* rect) const {
    return FindFixed(name, B_RECT_TYPE, index, rect);
}

// --- Testing for presence ---

bool BMessage::HasData(const char* name, type_code type, int32 index) const {
    std::string_view value;
    return FindValue(name, type, index, &value) == B_OK;
}

bool BMessage::HasString(const char* name, int32 index) const {
    return HasData(name, B_STRING_TYPE, index);
}

bool BMessage::HasInt32(const char* name, int32 index) const {
    return HasData(name, B_INT32_TYPE, index);
}

bool BMessage::HasFloat(const char* name, int32 index) const {
    return HasData(name, B_FLOAT_TYPE, index);
}

bool BMessage::HasBool(const char* name, int32 index) const {
    return HasData(name, B_BOOL_TYPE, index);
}

bool BMessage::HasPointer(const char* name, int32 index) const {
    return HasData(name, B_POINTER_TYPE, index);
}

bool BMessage::HasPoint(const char* name, int32 index) const {
    return HasData(name, B_POINT_TYPE, index);
}

bool BMessage::HasRect(const char* name, int32 index) const {
    return HasData(name, B_RECT_TYPE, index);
}

// --- Replacing ---

status_t BMessage::ReplaceData(
    const char* name, type_code type, int32 index, const void* data, ssize_t numBytes) {
    // FindValue takes B_ANY_TYPE as a match for every field, and the new bytes would then be
    // checked against no real type, so it is refused up front. Replacing never creates anything: a
    // missing name or index is an error, and the old value stays until the new one has passed its
    // checks.
    if (type == B_ANY_TYPE)
        return B_BAD_TYPE;
    if (!IsValidInput(data, numBytes))
        return B_BAD_VALUE;
    std::string_view found;
    const MessageField* field = nullptr;
    status_t status = FindValue(name, type, index, &found, &field);
    if (status != B_OK)
        return status;
    const std::string_view bytes = StoredBytes(type, data, numBytes);
    if (!IsValidValue(type, MessageField::FixedSize(type), bytes))
        return B_BAD_VALUE;
    // The message's own field, found through its const face.
    const_cast<MessageField*>(field)->Replace(index, bytes);
    return B_OK;
}

status_t BMessage::ReplaceString(const char* name, const char* string) {
    return ReplaceString(name, 0, string);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const char* string) {
    if (string == nullptr)
        return B_BAD_VALUE;
    return ReplaceData(name, B_STRING_TYPE, index, string, strlen(string));
}

status_t BMessage::ReplaceString(const char* name, const BString& string) {
    return ReplaceString(name, 0, string);
}

status_t BMessage::ReplaceString(const char* name, int32 index, const BString& string) {
    return ReplaceData(name, B_STRING_TYPE, index, string.String(), string.Length());
}

status_t BMessage::ReplaceInt32(const char* name, int32 value) {
    return ReplaceInt32(name, 0, value);
}

status_t BMessage::ReplaceInt32(const char* name, int32 index, int32 value) {
    return ReplaceData(name, B_INT32_TYPE, index, &value, sizeof(value));
}

status_t BMessage::ReplaceFloat(const char* name, float value) {
    return ReplaceFloat(name, 0, value);
}

status_t BMessage::ReplaceFloat(const char* name, int32 index, float value) {
    return ReplaceData(name, B_FLOAT_TYPE, index, &value, sizeof(value));
}

status_t BMessage::ReplaceBool(const char* name, bool value) {
    return ReplaceBool(name, 0, value);
}

status_t BMessage::ReplaceBool(const char* name, int32 index, bool value) {
    uint8 byte = value ? 1 : 0;
    return ReplaceData(name, B_BOOL_TYPE, index, &byte, 1);
}

status_t BMessage::ReplacePointer(const char* name, const void* pointer) {
    return ReplacePointer(name, 0, pointer);
}

status_t BMessage::ReplacePointer(const char* name, int32 index, const void* pointer) {
    return ReplaceData(name, B_POINTER_TYPE, index, &pointer, sizeof(pointer));
}

status_t BMessage::ReplacePoint(const char* name, BPoint point) {
    return ReplacePoint(name, 0, point);
}

status_t BMessage::ReplacePoint(const char* name, int32 index, BPoint point) {
    return ReplaceData(name, B_POINT_TYPE, index, &point, sizeof(point));
}

status_t BMessage::ReplaceRect(const char* name, BRect rect) {
    return ReplaceRect(name, 0, rect);
}

status_t BMessage::ReplaceRect(const char* name, int32 index, BRect rect) {
    return ReplaceData(name, B_RECT_TYPE, index, &rect, sizeof(rect));
}

// --- The types beyond the first eight ---

// The accessors of a type whose values are all sizeof(Type) bytes, kept as they are in memory.
#define KORVALINT_FIXED_SIZE_ACCESSORS(Name, Type, code)                                  \
    status_t BMessage::Add##Name(const char* name, Type value) {                           \
        return AddData(name, code, &value, sizeof(value));                                 \
    }                                                                                      \
    status_t BMessage::Find##Name(const char* name, Type* value) const {                   \
        return FindFixed(name, code, 0, value);                                            \
    }                                                                                      \
    status_t BMessage::Find##Name(const char* name, int32 index, Type* value) const {      \
        return FindFixed(name, code, index, value);                                        \
    }                                                                                      \
    bool BMessage::Has##Name(const char* name, int32 index) const {                        \
        return HasData(name, code, index);                                                 \
    }                                                                                      \
    status_t BMessage::Replace##Name(const char* name, Type value) {                       \
        return ReplaceData(name, code, 0, &value, sizeof(value));                          \
    }                                                                                      \
    status_t BMessage::Replace##Name(const char* name, int32 index, Type value) {          \
        return ReplaceData(name, code, index, &value, sizeof(value));                      \
    }

// Each line defines an add, two finds, a presence test and two replaces. The C++ type must be as
// large as FixedSize says for its code, or the adds and replaces fail with B_BAD_VALUE.
KORVALINT_FIXED_SIZE_ACCESSORS(Int8, int8, B_INT8_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(Int16, int16, B_INT16_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(Int64, int64, B_INT64_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(UInt8, uint8, B_UINT8_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(UInt16, uint16, B_UINT16_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(UInt32, uint32, B_UINT32_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(UInt64, uint64, B_UINT64_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(Double, double, B_DOUBLE_TYPE)
KORVALINT_FIXED_SIZE_ACCESSORS(Color, rgb_color, B_RGB_COLOR_TYPE)

#undef KORVALINT_FIXED_SIZE_ACCESSORS

namespace {

// A nested message is kept as its flattened record.
std::string FlattenedRecord(const BMessage& message) {
    // Sized by FlattenedSize beforehand, so the size test in Flatten passes and its status need
    // not be looked at.
    std::string record(message.FlattenedSize(), '\0');
    message.Flatten(record.data(), static_cast<ssize_t>(record.size()));
    return record;
}

}  // namespace

// Stores a snapshot: later changes to `*message` do not reach the field. Only `what` and the
// fields are in a record, so drop data and reply information are left out.
status_t BMessage::AddMessage(const char* name, const BMessage* message) {
    if (message == nullptr)
        return B_BAD_VALUE;
    const std::string record = FlattenedRecord(*message);
    return AddData(name, B_MESSAGE_TYPE, record.data(), static_cast<ssize_t>(record.size()));
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const {
    return FindMessage(name, 0, message);
}

// Two kinds of failure differ in effect: when the value is not found, `*message` is untouched, but
// when its bytes do not parse as a record, Unflatten leaves it empty. AddData does not check that
// B_MESSAGE_TYPE bytes form a record, so the second case can occur.
status_t BMessage::FindMessage(const char* name, int32 index, BMessage* message) const {
    if (message == nullptr)
        return B_BAD_VALUE;
    std::string_view record;
    status_t status = FindValue(name, B_MESSAGE_TYPE, index, &record);
    if (status != B_OK)
        return status;
    return message->Unflatten(record.data(), static_cast<ssize_t>(record.size()));
}

bool BMessage::HasMessage(const char* name, int32 index) const {
    return HasData(name, B_MESSAGE_TYPE, index);
}

status_t BMessage::ReplaceMessage(const char* name, const BMessage* message) {
    return ReplaceMessage(name, 0, message);
}

status_t BMessage::ReplaceMessage(const char* name, int32 index, const BMessage* message) {
    if (message == nullptr)
        return B_BAD_VALUE;
    const std::string record = FlattenedRecord(*message);
    return ReplaceData(
        name, B_MESSAGE_TYPE, index, record.data(), static_cast<ssize_t>(record.size()));
}

// A messenger is kept with the process it was made in: read in another process (from a file,
// say) it targets nothing, since the tokens it holds mean nothing there.
struct BMessage::FlatMessenger {
    // The 64-bit process id is split in halves so that the struct consists of 4-byte words only,
    // the unit WordSizeOf gives for messengers. An id of 0x0000000500000007 is kept as low 7 and
    // high 5.
    uint32 processLow;
    uint32 processHigh;
    int32 looperToken;
    int32 handlerToken;
};

BMessage::FlatMessenger BMessage::Flat(const BMessenger& messenger) {
    // IsValidValue accepts only values of the type's fixed size, so a change to the struct that
    // missed that size would make every messenger fail to be added.
    static_assert(sizeof(FlatMessenger) == MessageField::FixedSize(B_MESSENGER_TYPE));
    const uint64 process = LooperRegistry::Default().ProcessId();
    return FlatMessenger{static_cast<uint32>(process), static_cast<uint32>(process >> 32),
        messenger.fLooperToken, messenger.fHandlerToken};
}

status_t BMessage::AddMessenger(const char* name, BMessenger messenger) {
    const FlatMessenger flat = Flat(messenger);
    return AddData(name, B_MESSENGER_TYPE, &flat, sizeof(flat));
}

status_t BMessage::FindMessenger(const char* name, BMessenger* messenger) const {
    return FindMessenger(name, 0, messenger);
}

status_t BMessage::FindMessenger(const char* name, int32 index, BMessenger* messenger) const {
    // Finding a messenger from another process is not an error: the result is B_OK with an empty
    // messenger, so callers that need a target must check it themselves.
    FlatMessenger flat;
    const status_t status = messenger != nullptr
                                ? FindFixed(name, B_MESSENGER_TYPE, index, &flat)
                                : B_BAD_VALUE;
    if (status != B_OK)
        return status;
    // Widened to 64 bits before the shift, since shifting a 32-bit value by 32 is undefined.
    const bool here = (static_cast<uint64>(flat.processHigh) << 32 | flat.processLow) ==
                      LooperRegistry::Default().ProcessId();
    *messenger = BMessenger();
    if (here) {
        messenger->fLooperToken = flat.looperToken;
        messenger->fHandlerToken = flat.handlerToken;
    }
    return B_OK;
}

bool BMessage::HasMessenger(const char* name, int32 index) const {
    return HasData(name, B_MESSENGER_TYPE, index);
}

status_t BMessage::ReplaceMessenger(const char* name, BMessenger messenger) {
    return ReplaceMessenger(name, 0, messenger);
}

status_t BMessage::ReplaceMessenger(const char* name, int32 index, BMessenger messenger) {
    const FlatMessenger flat = Flat(messenger);
    return ReplaceData(name, B_MESSENGER_TYPE, index, &flat, sizeof(flat));
}

status_t BMessage::AddRef(const char* name, const entry_ref* ref) {
    if (ref == nullptr)
        return B_BAD_VALUE;
    const std::string flat = FlatRef::Flatten(*ref);
    return AddData(name, B_REF_TYPE, flat.data(), static_cast<ssize_t>(flat.size()));
}

status_t BMessage::FindRef(const char* name, entry_ref* ref) const {
    return FindRef(name, 0, ref);
}

// The bytes are decoded only here, so a value that is present can still fail with the status of
// FlatRef::Unflatten, even though HasRef says true.
status_t BMessage::FindRef(const char* name, int32 index, entry_ref* ref) const {
    if (ref == nullptr)
        return B_BAD_VALUE;
    std::string_view bytes;
    const status_t status = FindValue(name, B_REF_TYPE, index, &bytes);
    return status == B_OK ? FlatRef::Unflatten(bytes, ref) : status;
}

bool BMessage::HasRef(const char* name, int32 index) const {
    return HasData(name, B_REF_TYPE, index);
}

status_t BMessage::ReplaceRef(const char* name, const entry_ref* ref) {
    return ReplaceRef(name, 0, ref);
}

status_t BMessage::ReplaceRef(const char* name, int32 index, const entry_ref* ref) {
    if (ref == nullptr)
        return B_BAD_VALUE;
    const std::string flat = FlatRef::Flatten(*ref);
    return ReplaceData(
        name, B_REF_TYPE, index, flat.data(), static_cast<ssize_t>(flat.size()));
}

// --- Removing ---

status_t BMessage::RemoveName(const char* name) {
    if (name == nullptr)
        return B_BAD_VALUE;
    const std::string_view key(name);
    const int32 position = PositionOf(key, HashOf(key));
    if (position < 0)
        return B_NAME_NOT_FOUND;
    // The index entry goes first, while the field is still intact: finding its slot needs the
    // field's hash and position.
    TakeOutOfIndex(position);
    // Left in place, the field costs nothing to remove; the removed ones go once they are many.
    fFields[position].Remove();
    fRemoved++;
    // Of four fields, removing two leaves them in place (4 is not above 4), and the third removal
    // (6 > 4) drops all three. A message's only field is dropped at once. Dropping moves the
    // remaining fields, so pointers to them do not survive this call.
    if (2 * fRemoved > fFields.size())
        DropRemovedFields();
    return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index) {
    if (name == nullptr)
        return B_BAD_VALUE;
    MessageField* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (index < 0 || static_cast<uint32>(index) >= field->CountValues())
        return B_BAD_INDEX;
    // Once the last value is gone the whole field goes through RemoveName. Other code counts on
    // that: PrintToStream reads value 0 unasked, and ReadFields refuses a field with a value count
    // of 0.
    field->Erase(index);
    // A field without values does not exist.
    if (field->CountValues() == 0)
        return RemoveName(name);
    return B_OK;
}

// --- Flattening ---

void BMessage::FlattenInto(char* buffer, size_t size) const {
    // `size` must be what FlattenedSize returns and the buffer at least that long; nothing is
    // checked on the way. It is also written into the header as the record size.
    char* out = buffer;
    memcpy(out, kMagic, sizeof(kMagic));
    out = PutUint32(out + sizeof(kMagic), kVersion);
    out = PutUint32(out, static_cast<uint32>(size));
    out = PutUint32(out, what);
    // Counts only the fields the loop writes. ReadFields expects just this many and refuses a
    // record with bytes left over.
    out = PutUint32(out, static_cast<uint32>(fFields.size() - fRemoved));
    for (const MessageField& field : fFields) {
        if (field.IsRemoved())
            continue;
        out = PutUint32(out, field.Type());
        out = PutUint32(out, static_cast<uint32>(field.NameView().size()));
        out = PutBytes(out, field.NameView());
        out = PutUint32(out, field.CountValues());
        for (uint32 i = 0; i < field.CountValues(); i++) {
            const std::string_view value = field.ValueAt(i);
            out = PutUint32(out, static_cast<uint32>(value.size()));
            // The swap works on the copy in the record, so the field itself stays in host order
            // and the message remains usable.
            char* bytes = out;
            out = PutBytes(out, value);
            SwapToLittleEndian(field.Type(), bytes, value.size());
        }
    }
}

// Has to mirror FlattenInto exactly. The 12 bytes are type, name length and value count, and each
// value adds 4 for its length: a message with one int32 named "x" takes 20 + 12 + 1 + 4 + 4 = 41
// bytes.
ssize_t BMessage::FlattenedSize() const {
    size_t size = kHeaderSize;
    for (const MessageField& field : fFields) {
        if (!field.IsRemoved())
            size += 12 + field.NameView().size() + 4 * field.CountValues() + field.ValueBytes();
    }
    return static_cast<ssize_t>(size);
}

// A larger buffer is fine; only the record's own bytes are written, and the record says how long
// it is.
status_t BMessage::Flatten(char* buffer, ssize_t size) const {
    const ssize_t flatSize = FlattenedSize();
    if (buffer == nullptr || size < flatSize)
        return B_BAD_VALUE;
    FlattenInto(buffer, flatSize);
    return B_OK;
}

status_t BMessage::Flatten(BDataIO* stream, ssize_t* size) const {
    if (stream == nullptr)
        return B_BAD_VALUE;
    const size_t flatSize = FlattenedSize();
    // Bounds the size before the cast to 32 bits in the header, where a larger one would be cut
    // off. `*size` is set only when the whole record was written.
    if (flatSize > kMaxRecordSize)
        return B_NO_MEMORY;
    const auto flat = std::make_unique_for_overwrite<char[]>(flatSize);
    FlattenInto(flat.get(), flatSize);
    status_t status = WriteFully(stream, flat.get(), flatSize);
    if (status == B_OK && size != nullptr)
        *size = static_cast<ssize_t>(flatSize);
    return status;
}

// Parses the record at `record` (at most `size` bytes available) into this message; on failure
// the message is untouched.
status_t BMessage::ReadRecord(const char* record, size_t size) {
    if (size < kHeaderSize || !IsRecordHeader(record))
        return B_NOT_A_MESSAGE;
    // The record may be shorter than the bytes available, and whatever follows it is ignored. It
    // may not claim more than there is, nor less than its own header.
    size_t recordSize = GetUint32(record + 8);
    if (recordSize < kHeaderSize || recordSize > size)
        return B_NOT_A_MESSAGE;

    // Everything is parsed into a separate message first. That is what leaves this one untouched
    // on failure, and it also lets the record lie inside one of this message's own fields, since
    // those are replaced only after the last read.
    BMessage read(GetUint32(record + 12));
    status_t status =
        read.ReadFields(record + kHeaderSize, recordSize - kHeaderSize, GetUint32(record + 16));
    if (status != B_OK)
        return status;
    what = read.what;
    // Swapped: the fields go on viewing the bytes they were packed in.
    fFields.swap(read.fFields);
    fRemoved = 0;
    fSlots.swap(read.fSlots);
    fPacked.swap(read.fPacked);
    return B_OK;
}

// Reads `fieldCount` fields that fill exactly `size` bytes into this empty message, packing their
// bytes in one piece allocated once.
status_t BMessage::ReadFields(const char* fields, size_t size, uint32 fieldCount) {
    // The smallest field: type, name length, a one-byte name, value count, one value length.
    constexpr size_t kSmallestField = 17;
    // The smallest field is five parts of 4 + 4 + 1 + 4 + 4 bytes, its one value being empty.
    // Without this bound a 34-byte body claiming four billion fields would reserve room for all of
    // them; with it, room for 2.
    const size_t mostFields = std::min<size_t>(fieldCount, size / kSmallestField);
    fFields.reserve(mostFields);
    // Packed, a field takes at most a quarter more than its record: a value of varying length
    // gains a NUL and an end of 4 bytes, having lost its 4 length bytes.
    const size_t packedSize = size + size / 4;
    // An empty string is the extreme case: 4 bytes in the record, 5 when packed, exactly a quarter
    // more. A body of 0 bytes needs no block; it is valid with a field count of 0 and otherwise
    // fails at the first read.
    if (packedSize > 0)
        fPacked = std::make_unique_for_overwrite<char[]>(packedSize);
    char* out = fPacked.get();
    const char* const packedEnd = out + packedSize;

    // Each field is gone through twice, first to check every length and value, then to copy values
    // now known to be good. At the end the cursor must stand exactly on the last byte and no two
    // fields may share a name, or the record is refused.
    RecordCursor cursor(fields, size);
    for (uint32 i = 0; i < fieldCount; i++) {
        uint32 type, nameLength, valueCount;
        const char* name;
        if (!cursor.Uint32(&type))
            return B_BAD_VALUE;
        const ssize_t fixedSize = MessageField::FixedSize(type);
        // The order matters, as each test uses what the one before it read. A name with a NUL
        // could never be found again, because lookups take C strings. Every value needs at least
        // its 4 length bytes, so with 40 bytes left a count above 10 is refused before the values
        // are looked at.
        if (fixedSize < 0 || !cursor.Uint32(&nameLength) || nameLength == 0 ||
            !cursor.Bytes(nameLength, &name) || ContainsNul(name, nameLength) ||
            !cursor.Uint32(&valueCount) || valueCount == 0 || valueCount > cursor.Remaining() / 4)
            return B_BAD_VALUE;
        const char* const firstValue = cursor.Here();
        size_t valueBytes = 0;
        for (uint32 j = 0; j < valueCount; j++) {
            uint32 length;
            const char* bytes;
            if (!cursor.Uint32(&length) || !cursor.Bytes(length, &bytes) ||
                !IsValidValue(type, fixedSize, std::string_view(bytes, length)))
                return B_BAD_VALUE;
            valueBytes += length;
        }
        // Cannot fail for a record that parsed; it keeps a miscount from writing past the block.
        if (MessageField::PackedSize(nameLength, type, valueCount, valueBytes) >
            static_cast<size_t>(packedEnd - out))
            return B_BAD_VALUE;
        const std::string_view fieldName(name, nameLength);
        // The field takes its values in order, so they are read again from the checked record.
        const MessageField& field = fFields.emplace_back(out, fieldName, type, HashOf(fieldName),
            valueCount, [next = firstValue](uint32) mutable {
                // Ignores the index and walks forward from one value to the next, so it gives
                // right results only when asked once per value, in order. The lengths are used
                // unchecked because the loop above has already followed them.
                const uint32 length = GetUint32(next);
                const std::string_view value(next + 4, length);
                next += 4 + length;
                return value;
            });
        for (uint32 j = 0; j < valueCount; j++) {
            const std::string_view value = field.ValueAt(j);
            // The view is read-only, so the same byte is reached through the block by its offset.
            // The bytes become host order here, after packing; the input record is not modified.
            SwapToLittleEndian(type, fPacked.get() + (value.data() - fPacked.get()), value.size());
        }
    }
    // Indexed once all are read, in one pass whose steps do not wait on each other.
    return cursor.AtEnd() && Reindex(fFields.size()) ? B_OK : B_BAD_VALUE;
}

// Unlike ReadRecord, a failure here empties the message and sets `what` to 0, so old contents are
// not taken for the new. The drop data is reset either way, as a record does not carry it, while
// delivery and reply information stay as they were.
status_t BMessage::Unflatten(const char* flatBuffer, ssize_t size) {
    status_t status = B_BAD_VALUE;
    if (flatBuffer != nullptr && size >= 0)
        status = ReadRecord(flatBuffer, static_cast<size_t>(size));
    fDropped = false;
    fDropPoint = fDropOffset = BPoint();
    if (status != B_OK) {
        what = 0;
        Clear();
    }
    return status;
}

status_t BMessage::Unflatten(BDataIO* stream) {
    // Parsing a null buffer always fails, and so serves to empty the message the same way on each
    // early exit.
    auto fail = [this](status_t status) {
        Unflatten(nullptr, 0);
        return status;
    };
    char header[kHeaderSize];
    if (stream == nullptr)
        return fail(B_BAD_VALUE);
    // The header is consumed even when it turns out not to be ours; the stream is not moved back.
    if (!ReadFully(stream, header, kHeaderSize))
        return fail(B_NOT_A_MESSAGE);
    size_t recordSize = GetUint32(header + 8);
    // Nothing more is read from a stream that does not hold a record.
    if (!IsRecordHeader(header) || recordSize < kHeaderSize)
        return fail(B_NOT_A_MESSAGE);

    // A file says how much it holds: a record larger than that is refused before any allocation.
    if (auto* positioned = dynamic_cast<BPositionIO*>(stream)) {
        off_t fileSize;
        off_t position = positioned->Position();
        // The position is already past the header, so only the rest is compared: a record size of
        // 1000 with 500 bytes left fails, as 980 > 500. The signed type keeps the test right when
        // the position lies beyond the end. If the size or position is unknown, the test is
        // skipped and the reading loop finds out.
        if (positioned->GetSize(&fileSize) == B_OK && position >= 0 &&
            static_cast<off_t>(recordSize - kHeaderSize) > fileSize - position)
            return fail(B_NOT_A_MESSAGE);
    }

    // Otherwise the buffer grows only as the stream delivers bytes.
    std::string record(header, kHeaderSize);
    // A record of 150000 bytes arrives as the 20-byte header and then chunks of 65536, 65536 and
    // 18908. A record that is only a header skips the loop.
    while (record.size() < recordSize) {
        size_t offset = record.size();
        size_t chunk = std::min(kReadChunk, recordSize - offset);
        record.resize(offset + chunk);
        if (!ReadFully(stream, record.data() + offset, chunk))
            return fail(B_NOT_A_MESSAGE);
    }
    return Unflatten(record.data(), static_cast<ssize_t>(record.size()));
}

// --- Replies ---

status_t BMessage::SendReply(uint32 command, BHandler* replyTo) {
    // A local message is enough, because Reply sends a copy.
    BMessage reply(command);
    return SendReply(&reply, replyTo);
}

status_t BMessage::SendReply(BMessage* reply, BHandler* replyTo, bigtime_t timeout) {
    // A null handler leaves the return address empty, so an answer to this reply goes to the
    // application.
    const BMessenger replyMessenger =
        replyTo != nullptr ? BMessenger(replyTo) : BMessenger();
    return Reply(reply, replyMessenger, timeout, nullptr, 0);
}

status_t BMessage::SendReply(BMessage* reply, BMessenger replyTo, bigtime_t timeout) {
    return Reply(reply, replyTo, timeout, nullptr, 0);
}

status_t BMessage::SendReply(uint32 command, BMessage* replyToReply) {
    BMessage reply(command);
    return SendReply(&reply, replyToReply);
}

// Two separate limits apply: one for delivering the reply, one for waiting on the answer to it.
// The calling thread is held until that answer comes or the wait ends.
status_t BMessage::SendReply(
    BMessage* reply, BMessage* replyToReply, bigtime_t sendTimeout, bigtime_t replyTimeout) {
    if (replyToReply == nullptr)
        return B_BAD_VALUE;
    return Reply(reply, BMessenger(), sendTimeout, replyToReply, replyTimeout);
}

status_t BMessage::Reply(BMessage* reply, const BMessenger& replyTo, bigtime_t timeout,
    BMessage* replyToReply, bigtime_t replyTimeout) {
    if (reply == nullptr)
        return B_BAD_VALUE;
    // Only a message that was delivered has someone to answer; one the caller made itself is
    // refused.
    if (!fDelivered)
        return B_BAD_REPLY;
    auto answer = std::make_unique<BMessage>(*reply);
    answer->fReplyInfo = std::make_unique<ReplyInfo>();
    answer->fReplyInfo->isReply = true;
    // A copy does not take reply information along, so the earlier message has no Previous of its
    // own and a long exchange does not pile up its whole history.
    answer->fReplyInfo->previous = std::make_unique<BMessage>(*this);
    answer->fReplyInfo->returnAddress = replyTo;
    std::shared_ptr<ReplySlot> replySlot;
    if (replyToReply != nullptr) {
        // The slot is shared between this call and the answer that travels. If the receiver
        // destroys that answer without replying, ReleaseSender fills the slot with B_NO_REPLY and
        // the wait below can end.
        replySlot = std::make_shared<ReplySlot>();
        answer->fReplyInfo->waiting = replySlot;
    }

    status_t status;
    // A sender blocked on a slot is answered there directly, and `timeout` plays no part.
    // Otherwise the answer is sent to the return address, or to the application if that is empty.
    if (fReplyInfo != nullptr && fReplyInfo->waiting != nullptr) {
        status = fReplyInfo->waiting->Fill(std::move(answer));
    } else {
        const bool addressed = fReplyInfo != nullptr && fReplyInfo->returnAddress != BMessenger();
        const BMessenger target = addressed ? fReplyInfo->returnAddress : be_app_messenger;
        status = target.SendPrepared(std::move(answer), timeout);
    }
    // A failed delivery must return before the wait, as nobody would then fill the slot. Without a
    // slot the caller wanted no answer and is done.
    if (status != B_OK || replySlot == nullptr)
        return status;
    return BMessenger::TakeReply(*replySlot, replyTimeout, replyToReply);
}

// Empty when the message was never delivered, and also when the sender waits on a slot, since such
// a sender is reached by SendReply and not through a messenger.
BMessenger BMessage::ReturnAddress() const {
    if (!fDelivered || (fReplyInfo != nullptr && fReplyInfo->waiting != nullptr))
        return BMessenger();
    if (fReplyInfo != nullptr && fReplyInfo->returnAddress.IsValid())
        return fReplyInfo->returnAddress;
    return be_app_messenger;
}

bool BMessage::IsSourceWaiting() const {
    return fReplyInfo != nullptr && fReplyInfo->waiting != nullptr &&
           fReplyInfo->waiting->IsOpen();
}

bool BMessage::IsReply() const {
    return fReplyInfo != nullptr && fReplyInfo->isReply;
}

// The returned message is owned by this one and goes with it; null when this is not a reply.
const BMessage* BMessage::Previous() const {
    return fReplyInfo != nullptr ? fReplyInfo->previous.get() : nullptr;
}

// For a message that was not dropped these are just the stored defaults, so the points alone do
// not tell whether a drop took place.
BPoint BMessage::DropPoint(BPoint* offset) const {
    if (offset != nullptr)
        *offset = fDropOffset;
    return fDropPoint;
}

// Sets state that copies keep but Unflatten resets, so a message has to be marked after it was
// parsed, not before. The message must not be null.
void mark_as_dropped(BMessage* message, BPoint dropPoint, BPoint offset) {
    message->fDropped = true;
    message->fDropPoint = dropPoint;
    message->fDropOffset = offset;
}
