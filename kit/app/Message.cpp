#include <Message.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include <MessageDrop.h>
#include <PositionIO.h>

namespace {

// Layout of the flattened record; docs/message-format.md describes it.
constexpr char kMagic[4] = {'K', 'M', 'S', 'G'};
constexpr uint32 kVersion = 1;
constexpr size_t kHeaderSize = 20;  // magic, version, record size, what, field count
constexpr size_t kMaxRecordSize = 0x7fffffff;
constexpr size_t kReadChunk = 64 * 1024;

static_assert(sizeof(void*) == 8, "pointers are flattened as 8 bytes");
static_assert(sizeof(BPoint) == 8 && sizeof(BRect) == 16, "points and rects are packed floats");

// The size every value of `type` has, 0 for types whose values vary in length, -1 for types a
// message does not hold.
ssize_t FixedSize(type_code type) {
    switch (type) {
        case B_INT32_TYPE:
        case B_FLOAT_TYPE:
            return 4;
        case B_BOOL_TYPE:
            return 1;
        case B_POINTER_TYPE:
        case B_POINT_TYPE:
            return 8;
        case B_RECT_TYPE:
            return 16;
        case B_STRING_TYPE:
        case B_RAW_TYPE:
            return 0;
        default:
            return -1;
    }
}

bool IsStorableType(type_code type) {
    return FixedSize(type) >= 0;
}

// Whether `bytes` is a well-formed value of `type` (a type the message holds).
bool IsValidValue(type_code type, std::string_view bytes) {
    ssize_t fixed = FixedSize(type);
    if (fixed > 0 && bytes.size() != static_cast<size_t>(fixed))
        return false;
    if (type == B_BOOL_TYPE)
        return bytes[0] == 0 || bytes[0] == 1;
    if (type == B_STRING_TYPE)
        return bytes.find('\0') == std::string_view::npos;
    return true;
}

// Converts a value between host order and the flattened little-endian order, in place; the
// conversion is its own inverse.
void SwapToLittleEndian(type_code type, char* bytes, size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
        (void)type;
        (void)bytes;
        (void)size;
    } else {
        size_t word = type == B_POINTER_TYPE ? 8 : 4;
        if (type == B_STRING_TYPE || type == B_RAW_TYPE || type == B_BOOL_TYPE)
            return;
        for (size_t i = 0; i + word <= size; i += word)
            std::reverse(bytes + i, bytes + i + word);
    }
}

// Writes the value little-endian and returns the byte after it.
char* PutUint32(char* out, uint32 value) {
    for (int i = 0; i < 4; i++)
        out[i] = static_cast<char>((value >> (8 * i)) & 0xff);
    return out + 4;
}

char* PutBytes(char* out, const std::string& bytes) {
    memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

uint32 GetUint32(const char* p) {
    uint32 value = 0;
    for (int i = 3; i >= 0; i--)
        value = (value << 8) | static_cast<uint8>(p[i]);
    return value;
}

// Whether the record's first bytes carry our magic and version.
bool IsRecordHeader(const char* header) {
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

    bool Bytes(size_t count, const char** p) {
        if (count > fSize - fOffset)
            return false;
        *p = fData + fOffset;
        fOffset += count;
        return true;
    }

    bool AtEnd() const { return fOffset == fSize; }
    size_t Remaining() const { return fSize - fOffset; }

private:
    const char* fData;
    size_t fSize;
    size_t fOffset = 0;
};

// Reads exactly `size` bytes, however the stream splits them up.
bool ReadFully(BDataIO* stream, char* buffer, size_t size) {
    while (size > 0) {
        ssize_t got = stream->Read(buffer, size);
        if (got <= 0)
            return false;
        buffer += got;
        size -= got;
    }
    return true;
}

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
std::string StoredBytes(type_code type, const void* data, ssize_t numBytes) {
    std::string bytes(static_cast<const char*>(data), numBytes);
    if (type == B_STRING_TYPE && !bytes.empty() && bytes.back() == '\0')
        bytes.pop_back();
    return bytes;
}

bool IsValidInput(const void* data, ssize_t numBytes) {
    return numBytes >= 0 && (data != nullptr || numBytes == 0);
}

}  // namespace

BMessage::BMessage(uint32 command) : what(command) {}

BMessage::BMessage(const BMessage& other)
    : what(other.what), fFields(other.fFields), fDropped(other.fDropped),
      fDropPoint(other.fDropPoint), fDropOffset(other.fDropOffset) {
    Reindex();
}

BMessage& BMessage::operator=(const BMessage& other) {
    if (this == &other)
        return *this;
    what = other.what;
    fFields = other.fFields;
    fDropped = other.fDropped;
    fDropPoint = other.fDropPoint;
    fDropOffset = other.fDropOffset;
    Reindex();
    return *this;
}

void BMessage::Reindex() {
    fIndex.clear();
    if (fFields.empty())
        return;
    fIndex.reserve(fFields.size());
    for (auto it = fFields.begin(); it != fFields.end(); ++it)
        fIndex.emplace(it->name, it);
}

BMessage::Field& BMessage::AppendField(std::string name, type_code type) {
    Field& field = fFields.emplace_back(Field{std::move(name), type, {}});
    fIndex.emplace(field.name, std::prev(fFields.end()));
    return field;
}

const BMessage::Field* BMessage::FieldNamed(const char* name) const {
    if (name == nullptr)
        return nullptr;
    auto found = fIndex.find(std::string_view(name));
    return found != fIndex.end() ? &*found->second : nullptr;
}

BMessage::Field* BMessage::FieldNamed(const char* name) {
    return const_cast<Field*>(static_cast<const BMessage*>(this)->FieldNamed(name));
}

// --- Inspection ---

status_t BMessage::GetInfo(
    type_code type, int32 index, char** nameFound, type_code* typeFound, int32* countFound) const {
    if (index < 0)
        return B_BAD_INDEX;
    for (const Field& field : fFields) {
        if (type != B_ANY_TYPE && field.type != type)
            continue;
        if (index-- > 0)
            continue;
        if (nameFound != nullptr)
            *nameFound = const_cast<char*>(field.name.c_str());
        if (typeFound != nullptr)
            *typeFound = field.type;
        if (countFound != nullptr)
            *countFound = static_cast<int32>(field.values.size());
        return B_OK;
    }
    return B_BAD_INDEX;
}

status_t BMessage::GetInfo(const char* name, type_code* typeFound, int32* countFound) const {
    if (name == nullptr)
        return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (typeFound != nullptr)
        *typeFound = field->type;
    if (countFound != nullptr)
        *countFound = static_cast<int32>(field->values.size());
    return B_OK;
}

int32 BMessage::CountNames(type_code type) const {
    int32 count = 0;
    for (const Field& field : fFields) {
        if (type == B_ANY_TYPE || field.type == type)
            count++;
    }
    return count;
}

bool BMessage::IsEmpty() const {
    return fFields.empty();
}

status_t BMessage::MakeEmpty() {
    fFields.clear();
    fIndex.clear();
    return B_OK;
}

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
    for (const Field& field : fFields) {
        printf("    %s = '%s'(%zu)", field.name.c_str(), fourChars(field.type).c_str(),
            field.values.size());
        if (field.type == B_STRING_TYPE)
            printf(" \"%s\"", field.values[0].c_str());
        printf("\n");
    }
    printf("}\n");
}

// --- Adding ---

status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes) {
    if (name == nullptr || *name == '\0' || !IsValidInput(data, numBytes))
        return B_BAD_VALUE;
    if (!IsStorableType(type))
        return B_BAD_TYPE;
    Field* field = FieldNamed(name);
    if (field != nullptr && field->type != type)
        return B_BAD_TYPE;
    std::string bytes = StoredBytes(type, data, numBytes);
    if (!IsValidValue(type, bytes))
        return B_BAD_VALUE;
    if (field == nullptr)
        field = &AppendField(name, type);
    field->values.push_back(std::move(bytes));
    return B_OK;
}

status_t BMessage::AddString(const char* name, const char* string) {
    if (string == nullptr)
        return B_BAD_VALUE;
    return AddData(name, B_STRING_TYPE, string, strlen(string));
}

status_t BMessage::AddInt32(const char* name, int32 value) {
    return AddData(name, B_INT32_TYPE, &value, sizeof(value));
}

status_t BMessage::AddFloat(const char* name, float value) {
    return AddData(name, B_FLOAT_TYPE, &value, sizeof(value));
}

status_t BMessage::AddBool(const char* name, bool value) {
    uint8 byte = value ? 1 : 0;
    return AddData(name, B_BOOL_TYPE, &byte, 1);
}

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

status_t BMessage::FindValue(
    const char* name, type_code type, int32 index, const std::string** value) const {
    if (name == nullptr)
        return B_BAD_VALUE;
    const Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (type != B_ANY_TYPE && field->type != type)
        return B_BAD_TYPE;
    if (index < 0 || static_cast<size_t>(index) >= field->values.size())
        return B_BAD_INDEX;
    *value = &field->values[index];
    return B_OK;
}

template <typename T>
status_t BMessage::FindFixed(const char* name, type_code type, int32 index, T* value) const {
    if (value == nullptr)
        return B_BAD_VALUE;
    const std::string* bytes;
    status_t status = FindValue(name, type, index, &bytes);
    if (status == B_OK)
        memcpy(value, bytes->data(), sizeof(T));
    return status;
}

status_t BMessage::FindData(
    const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const {
    if (data == nullptr || numBytes == nullptr)
        return B_BAD_VALUE;
    const std::string* value;
    status_t status = FindValue(name, type, index, &value);
    if (status != B_OK)
        return status;
    *data = value->c_str();
    // A string is handed out with its terminating NUL, as callers of the platform expect.
    *numBytes = value->size() + (FieldNamed(name)->type == B_STRING_TYPE ? 1 : 0);
    return B_OK;
}

status_t BMessage::FindString(const char* name, const char** string) const {
    return FindString(name, 0, string);
}

status_t BMessage::FindString(const char* name, int32 index, const char** string) const {
    if (string == nullptr)
        return B_BAD_VALUE;
    const std::string* value;
    status_t status = FindValue(name, B_STRING_TYPE, index, &value);
    if (status == B_OK)
        *string = value->c_str();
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

status_t BMessage::FindBool(const char* name, int32 index, bool* value) const {
    if (value == nullptr)
        return B_BAD_VALUE;
    const std::string* bytes;
    status_t status = FindValue(name, B_BOOL_TYPE, index, &bytes);
    if (status == B_OK)
        *value = (*bytes)[0] != 0;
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
    const std::string* value;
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
    if (type == B_ANY_TYPE)
        return B_BAD_TYPE;
    if (!IsValidInput(data, numBytes))
        return B_BAD_VALUE;
    const std::string* found;
    status_t status = FindValue(name, type, index, &found);
    if (status != B_OK)
        return status;
    std::string bytes = StoredBytes(type, data, numBytes);
    if (!IsValidValue(type, bytes))
        return B_BAD_VALUE;
    *const_cast<std::string*>(found) = std::move(bytes);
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

// --- Removing ---

status_t BMessage::RemoveName(const char* name) {
    if (name == nullptr)
        return B_BAD_VALUE;
    auto found = fIndex.find(std::string_view(name));
    if (found == fIndex.end())
        return B_NAME_NOT_FOUND;
    auto field = found->second;
    fIndex.erase(found);
    fFields.erase(field);
    return B_OK;
}

status_t BMessage::RemoveData(const char* name, int32 index) {
    if (name == nullptr)
        return B_BAD_VALUE;
    Field* field = FieldNamed(name);
    if (field == nullptr)
        return B_NAME_NOT_FOUND;
    if (index < 0 || static_cast<size_t>(index) >= field->values.size())
        return B_BAD_INDEX;
    field->values.erase(field->values.begin() + index);
    // A field without values does not exist.
    if (field->values.empty())
        return RemoveName(name);
    return B_OK;
}

// --- Flattening ---

void BMessage::FlattenInto(char* buffer, size_t size) const {
    char* out = buffer;
    memcpy(out, kMagic, sizeof(kMagic));
    out = PutUint32(out + sizeof(kMagic), kVersion);
    out = PutUint32(out, static_cast<uint32>(size));
    out = PutUint32(out, what);
    out = PutUint32(out, static_cast<uint32>(fFields.size()));
    for (const Field& field : fFields) {
        out = PutUint32(out, field.type);
        out = PutUint32(out, static_cast<uint32>(field.name.size()));
        out = PutBytes(out, field.name);
        out = PutUint32(out, static_cast<uint32>(field.values.size()));
        for (const std::string& value : field.values) {
            out = PutUint32(out, static_cast<uint32>(value.size()));
            char* bytes = out;
            out = PutBytes(out, value);
            SwapToLittleEndian(field.type, bytes, value.size());
        }
    }
}

ssize_t BMessage::FlattenedSize() const {
    size_t size = kHeaderSize;
    for (const Field& field : fFields) {
        size += 12 + field.name.size();
        for (const std::string& value : field.values)
            size += 4 + value.size();
    }
    return static_cast<ssize_t>(size);
}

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
    size_t recordSize = GetUint32(record + 8);
    if (recordSize < kHeaderSize || recordSize > size)
        return B_NOT_A_MESSAGE;

    RecordCursor cursor(record + kHeaderSize, recordSize - kHeaderSize);
    uint32 command = GetUint32(record + 12);
    uint32 fieldCount = GetUint32(record + 16);
    // The smallest field: type, name length, a one-byte name, value count, one value length.
    constexpr size_t kSmallestField = 17;
    std::list<Field> fields;
    std::unordered_map<std::string_view, std::list<Field>::iterator> index;
    index.reserve(std::min<size_t>(fieldCount, (recordSize - kHeaderSize) / kSmallestField));
    for (uint32 i = 0; i < fieldCount; i++) {
        uint32 type, nameLength, valueCount;
        const char* name;
        if (!cursor.Uint32(&type) || !IsStorableType(type) || !cursor.Uint32(&nameLength) ||
            nameLength == 0 || !cursor.Bytes(nameLength, &name) ||
            memchr(name, '\0', nameLength) != nullptr || !cursor.Uint32(&valueCount) ||
            valueCount == 0)
            return B_BAD_VALUE;
        auto field = fields.emplace(fields.end(), Field{std::string(name, nameLength), type, {}});
        if (!index.emplace(field->name, field).second)
            return B_BAD_VALUE;
        // Every value takes at least its four length bytes.
        field->values.reserve(std::min<size_t>(valueCount, cursor.Remaining() / 4));
        for (uint32 j = 0; j < valueCount; j++) {
            uint32 length;
            const char* bytes;
            if (!cursor.Uint32(&length) || !cursor.Bytes(length, &bytes) ||
                !IsValidValue(type, std::string_view(bytes, length)))
                return B_BAD_VALUE;
            std::string& value = field->values.emplace_back(bytes, length);
            SwapToLittleEndian(type, value.data(), value.size());
        }
    }
    if (!cursor.AtEnd())
        return B_BAD_VALUE;

    what = command;
    // Swapped, not assigned: the index's iterators and names go on naming the same nodes.
    fFields.swap(fields);
    fIndex.swap(index);
    return B_OK;
}

status_t BMessage::Unflatten(const char* flatBuffer, ssize_t size) {
    status_t status = B_BAD_VALUE;
    if (flatBuffer != nullptr && size >= 0)
        status = ReadRecord(flatBuffer, static_cast<size_t>(size));
    fDropped = false;
    fDropPoint = fDropOffset = BPoint();
    if (status != B_OK) {
        what = 0;
        fFields.clear();
        fIndex.clear();
    }
    return status;
}

status_t BMessage::Unflatten(BDataIO* stream) {
    auto fail = [this](status_t status) {
        Unflatten(nullptr, 0);
        return status;
    };
    char header[kHeaderSize];
    if (stream == nullptr)
        return fail(B_BAD_VALUE);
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
        if (positioned->GetSize(&fileSize) == B_OK && position >= 0 &&
            static_cast<off_t>(recordSize - kHeaderSize) > fileSize - position)
            return fail(B_NOT_A_MESSAGE);
    }

    // Otherwise the buffer grows only as the stream delivers bytes.
    std::string record(header, kHeaderSize);
    while (record.size() < recordSize) {
        size_t offset = record.size();
        size_t chunk = std::min(kReadChunk, recordSize - offset);
        record.resize(offset + chunk);
        if (!ReadFully(stream, record.data() + offset, chunk))
            return fail(B_NOT_A_MESSAGE);
    }
    return Unflatten(record.data(), static_cast<ssize_t>(record.size()));
}

BPoint BMessage::DropPoint(BPoint* offset) const {
    if (offset != nullptr)
        *offset = fDropOffset;
    return fDropPoint;
}

void mark_as_dropped(BMessage* message, BPoint dropPoint, BPoint offset) {
    message->fDropped = true;
    message->fDropPoint = dropPoint;
    message->fDropOffset = offset;
}
