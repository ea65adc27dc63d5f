#ifndef KORVALINT_MESSAGE_H
#define KORVALINT_MESSAGE_H

// A 32-bit command code and named, typed fields, kept in the order they were added.
#include <DataIO.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <memory>
#include <string_view>
#include <vector>

class MessageField;

class BMessage {
public:
    uint32 what = 0;

    BMessage();
    explicit BMessage(uint32 what);
    BMessage(const BMessage& other);
    BMessage& operator=(const BMessage& other);
    virtual ~BMessage();

    // The index-th field holding values of `type` (B_ANY_TYPE: any field); B_BAD_INDEX past the
    // last. `nameFound` points into the message and stays valid until the field is removed.
    // Any out argument may be NULL.
    status_t GetInfo(type_code type, int32 index, char** nameFound, type_code* typeFound,
        int32* countFound = nullptr) const;
    status_t GetInfo(const char* name, type_code* typeFound, int32* countFound = nullptr) const;
    int32 CountNames(type_code type) const;
    bool IsEmpty() const;
    status_t MakeEmpty();
    void PrintToStream() const;

    // A name holds values of one type: adding another type fails with B_BAD_TYPE. The types held
    // are those of TypeConstants.h (B_RAW_TYPE for uninterpreted bytes); another type code is
    // B_BAD_TYPE, a value of the wrong size B_BAD_VALUE. A string is stored without its NUL,
    // which AddData's byte count may or may not include.
    status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes);
    status_t AddString(const char* name, const char* string);
    status_t AddInt32(const char* name, int32 value);
    status_t AddFloat(const char* name, float value);
    status_t AddBool(const char* name, bool value);
    status_t AddPointer(const char* name, const void* pointer);
    status_t AddPoint(const char* name, BPoint point);
    status_t AddRect(const char* name, BRect rect);

    // B_NAME_NOT_FOUND for a missing name, B_BAD_TYPE for another type, B_BAD_INDEX past the last,
    // B_BAD_VALUE for a NULL name or out argument. A found string stays valid until its field
    // changes; FindData counts a string's NUL in `numBytes`.
    status_t FindData(
        const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;
    status_t FindString(const char* name, const char** string) const;
    status_t FindString(const char* name, int32 index, const char** string) const;
    status_t FindInt32(const char* name, int32* value) const;
    status_t FindInt32(const char* name, int32 index, int32* value) const;
    status_t FindFloat(const char* name, float* value) const;
    status_t FindFloat(const char* name, int32 index, float* value) const;
    status_t FindBool(const char* name, bool* value) const;
    status_t FindBool(const char* name, int32 index, bool* value) const;
    status_t FindPointer(const char* name, void** pointer) const;
    status_t FindPointer(const char* name, int32 index, void** pointer) const;
    status_t FindPoint(const char* name, BPoint* point) const;
    status_t FindPoint(const char* name, int32 index, BPoint* point) const;
    status_t FindRect(const char* name, BRect* rect) const;
    status_t FindRect(const char* name, int32 index, BRect* rect) const;

    bool HasData(const char* name, type_code type, int32 index = 0) const;
    bool HasString(const char* name, int32 index = 0) const;
    bool HasInt32(const char* name, int32 index = 0) const;
    bool HasFloat(const char* name, int32 index = 0) const;
    bool HasBool(const char* name, int32 index = 0) const;
    bool HasPointer(const char* name, int32 index = 0) const;
    bool HasPoint(const char* name, int32 index = 0) const;
    bool HasRect(const char* name, int32 index = 0) const;

    status_t ReplaceData(
        const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);
    status_t ReplaceString(const char* name, const char* string);
    status_t ReplaceString(const char* name, int32 index, const char* string);
    status_t ReplaceInt32(const char* name, int32 value);
    status_t ReplaceInt32(const char* name, int32 index, int32 value);
    status_t ReplaceFloat(const char* name, float value);
    status_t ReplaceFloat(const char* name, int32 index, float value);
    status_t ReplaceBool(const char* name, bool value);
    status_t ReplaceBool(const char* name, int32 index, bool value);
    status_t ReplacePointer(const char* name, const void* pointer);
    status_t ReplacePointer(const char* name, int32 index, const void* pointer);
    status_t ReplacePoint(const char* name, BPoint point);
    status_t ReplacePoint(const char* name, int32 index, BPoint point);
    status_t ReplaceRect(const char* name, BRect rect);
    status_t ReplaceRect(const char* name, int32 index, BRect rect);

    status_t RemoveName(const char* name);
    status_t RemoveData(const char* name, int32 index = 0);

    // The flattened form keeps the code and the fields; see docs/message-format.md.
    ssize_t FlattenedSize() const;
    status_t Flatten(char* buffer, ssize_t size) const;
    status_t Flatten(BDataIO* stream, ssize_t* size = nullptr) const;
    // Reads exactly one record and no byte after it; on malformed input the message is left empty
    // (what 0, no fields) and the status is B_NOT_A_MESSAGE or B_BAD_VALUE. The drop state is not
    // flattened; unflattening clears it.
    status_t Unflatten(const char* flatBuffer, ssize_t size);
    status_t Unflatten(BDataIO* stream);

    // Set by the kit on a message delivered by a drag and drop.
    bool WasDropped() const { return fDropped; }
    // The drop point in screen coordinates; `offset` receives the pointer's offset in the drag
    // rectangle.
    BPoint DropPoint(BPoint* offset = nullptr) const;

private:
    // Kit-private (MessageDrop.h): the desktop sets the drop state through it alone.
    friend void mark_as_dropped(BMessage* message, BPoint dropPoint, BPoint offset);

    int32 PositionOf(std::string_view name, size_t hash) const;
    const MessageField* FieldNamed(const char* name) const;
    MessageField* FieldNamed(const char* name);
    // The field holding it goes to `fieldFound` when that is not null.
    status_t FindValue(const char* name, type_code type, int32 index, std::string_view* value,
        const MessageField** fieldFound = nullptr) const;
    // Copies out a value of a type whose values are all sizeof(T) bytes.
    template <typename T>
    status_t FindFixed(const char* name, type_code type, int32 index, T* value) const;
    MessageField& AppendField(std::string_view name, type_code type, size_t hash);
    // Enters the last field in the index; false when its name is taken.
    bool IndexLastField();
    bool PutInIndex(uint32 position);
    void TakeOutOfIndex(uint32 position);
    bool Reindex(size_t capacity);
    void Clear();
    void DropRemovedFields();
    void PackFieldsOf(const BMessage& other);
    // Writes the record, `size` bytes as FlattenedSize() gives them, into `buffer`.
    void FlattenInto(char* buffer, size_t size) const;
    status_t ReadRecord(const char* record, size_t size);
    status_t ReadFields(const char* fields, size_t size, uint32 fieldCount);

    // In the order they were added, removed ones among them until they are many. Moving a field
    // leaves its name and values where they are, so what GetInfo and the Find methods hand out
    // stays put while other fields come and go.
    std::vector<MessageField> fFields;
    size_t fRemoved = 0;
    // Every field by name: open addressing over positions in fFields (0: a free slot, else the
    // position + 1), at most half full, so a lookup costs the same whatever the number of fields.
    std::vector<uint32> fSlots;
    // The bytes of the fields read from a record or copied from another message, in one piece.
    std::unique_ptr<char[]> fPacked;
    bool fDropped = false;
    BPoint fDropPoint;
    BPoint fDropOffset;
};

#endif
