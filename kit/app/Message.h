#ifndef KORVALINT_MESSAGE_H
#define KORVALINT_MESSAGE_H

// A 32-bit command code and named, typed fields, kept in the order they were added.
#include <AppDefs.h>
#include <DataIO.h>
#include <OS.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>
#include <TypeConstants.h>

#include <memory>
#include <string_view>
#include <vector>

class BHandler;
class BMessenger;
class BString;
class MessageField;
struct entry_ref;
struct rgb_color;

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
    // `fixedSize`: whether every value of the field's type has one size.
    status_t GetInfo(const char* name, type_code* typeFound, bool* fixedSize) const;
    int32 CountNames(type_code type) const;
    bool IsEmpty() const;
    // A system message: its code starts with an underscore ('_QRQ').
    bool IsSystem() const;
    status_t MakeEmpty();
    void PrintToStream() const;

    // A name holds values of one type: adding another type fails with B_BAD_TYPE. The types held
    // may be any code but B_ANY_TYPE (B_BAD_TYPE); those of TypeConstants.h with a size of their
    // own refuse a value of another size (B_BAD_VALUE), every other code holds bytes as they
    // come. A string is stored without its NUL, which AddData's byte count may or may not
    // include. `isFixedSize` and `count` are hints the kit has no use for.
    status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
        bool isFixedSize = true, int32 count = 1);
    status_t AddString(const char* name, const char* string);
    status_t AddString(const char* name, const BString& string);
    status_t AddInt32(const char* name, int32 value);
    status_t AddFloat(const char* name, float value);
    status_t AddBool(const char* name, bool value);
    status_t AddPointer(const char* name, const void* pointer);
    status_t AddPoint(const char* name, BPoint point);
    status_t AddRect(const char* name, BRect rect);
    status_t AddInt8(const char* name, int8 value);
    status_t AddInt16(const char* name, int16 value);
    status_t AddInt64(const char* name, int64 value);
    status_t AddUInt8(const char* name, uint8 value);
    status_t AddUInt16(const char* name, uint16 value);
    status_t AddUInt32(const char* name, uint32 value);
    status_t AddUInt64(const char* name, uint64 value);
    status_t AddDouble(const char* name, double value);
    status_t AddColor(const char* name, rgb_color value);
    status_t AddMessenger(const char* name, BMessenger value);
    // A copy of the ref (B_REF_TYPE); B_BAD_VALUE for NULL.
    status_t AddRef(const char* name, const entry_ref* ref);
    // Kept flattened: a later change to `message` does not reach the copy held.
    status_t AddMessage(const char* name, const BMessage* message);

    // B_NAME_NOT_FOUND for a missing name, B_BAD_TYPE for another type, B_BAD_INDEX past the last,
    // B_BAD_VALUE for a NULL name or out argument. A found string stays valid until its field
    // changes; FindData counts a string's NUL in `numBytes`.
    status_t FindData(
        const char* name, type_code type, int32 index, const void** data, ssize_t* numBytes) const;
    status_t FindData(
        const char* name, type_code type, const void** data, ssize_t* numBytes) const;
    status_t FindString(const char* name, const char** string) const;
    status_t FindString(const char* name, int32 index, const char** string) const;
    status_t FindString(const char* name, BString* string) const;
    status_t FindString(const char* name, int32 index, BString* string) const;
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
    status_t FindInt8(const char* name, int8* value) const;
    status_t FindInt8(const char* name, int32 index, int8* value) const;
    status_t FindInt16(const char* name, int16* value) const;
    status_t FindInt16(const char* name, int32 index, int16* value) const;
    status_t FindInt64(const char* name, int64* value) const;
    status_t FindInt64(const char* name, int32 index, int64* value) const;
    status_t FindUInt8(const char* name, uint8* value) const;
    status_t FindUInt8(const char* name, int32 index, uint8* value) const;
    status_t FindUInt16(const char* name, uint16* value) const;
    status_t FindUInt16(const char* name, int32 index, uint16* value) const;
    status_t FindUInt32(const char* name, uint32* value) const;
    status_t FindUInt32(const char* name, int32 index, uint32* value) const;
    status_t FindUInt64(const char* name, uint64* value) const;
    status_t FindUInt64(const char* name, int32 index, uint64* value) const;
    status_t FindDouble(const char* name, double* value) const;
    status_t FindDouble(const char* name, int32 index, double* value) const;
    status_t FindColor(const char* name, rgb_color* value) const;
    status_t FindColor(const char* name, int32 index, rgb_color* value) const;
    status_t FindMessenger(const char* name, BMessenger* value) const;
    status_t FindMessenger(const char* name, int32 index, BMessenger* value) const;
    // B_BAD_VALUE also for bytes that are no ref (a message read from a file, say).
    status_t FindRef(const char* name, entry_ref* ref) const;
    status_t FindRef(const char* name, int32 index, entry_ref* ref) const;
    status_t FindMessage(const char* name, BMessage* message) const;
    status_t FindMessage(const char* name, int32 index, BMessage* message) const;

    bool HasData(const char* name, type_code type, int32 index = 0) const;
    bool HasString(const char* name, int32 index = 0) const;
    bool HasInt32(const char* name, int32 index = 0) const;
    bool HasFloat(const char* name, int32 index = 0) const;
    bool HasBool(const char* name, int32 index = 0) const;
    bool HasPointer(const char* name, int32 index = 0) const;
    bool HasPoint(const char* name, int32 index = 0) const;
    bool HasRect(const char* name, int32 index = 0) const;
    bool HasInt8(const char* name, int32 index = 0) const;
    bool HasInt16(const char* name, int32 index = 0) const;
    bool HasInt64(const char* name, int32 index = 0) const;
    bool HasUInt8(const char* name, int32 index = 0) const;
    bool HasUInt16(const char* name, int32 index = 0) const;
    bool HasUInt32(const char* name, int32 index = 0) const;
    bool HasUInt64(const char* name, int32 index = 0) const;
    bool HasDouble(const char* name, int32 index = 0) const;
    bool HasColor(const char* name, int32 index = 0) const;
    bool HasMessenger(const char* name, int32 index = 0) const;
    bool HasRef(const char* name, int32 index = 0) const;
    bool HasMessage(const char* name, int32 index = 0) const;

    status_t ReplaceData(
        const char* name, type_code type, int32 index, const void* data, ssize_t numBytes);
    status_t ReplaceString(const char* name, const char* string);
    status_t ReplaceString(const char* name, int32 index, const char* string);
    status_t ReplaceString(const char* name, const BString& string);
    status_t ReplaceString(const char* name, int32 index, const BString& string);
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
    status_t ReplaceInt8(const char* name, int8 value);
    status_t ReplaceInt8(const char* name, int32 index, int8 value);
    status_t ReplaceInt16(const char* name, int16 value);
    status_t ReplaceInt16(const char* name, int32 index, int16 value);
    status_t ReplaceInt64(const char* name, int64 value);
    status_t ReplaceInt64(const char* name, int32 index, int64 value);
    status_t ReplaceUInt8(const char* name, uint8 value);
    status_t ReplaceUInt8(const char* name, int32 index, uint8 value);
    status_t ReplaceUInt16(const char* name, uint16 value);
    status_t ReplaceUInt16(const char* name, int32 index, uint16 value);
    status_t ReplaceUInt32(const char* name, uint32 value);
    status_t ReplaceUInt32(const char* name, int32 index, uint32 value);
    status_t ReplaceUInt64(const char* name, uint64 value);
    status_t ReplaceUInt64(const char* name, int32 index, uint64 value);
    status_t ReplaceDouble(const char* name, double value);
    status_t ReplaceDouble(const char* name, int32 index, double value);
    status_t ReplaceColor(const char* name, rgb_color value);
    status_t ReplaceColor(const char* name, int32 index, rgb_color value);
    status_t ReplaceMessenger(const char* name, BMessenger value);
    status_t ReplaceMessenger(const char* name, int32 index, BMessenger value);
    status_t ReplaceRef(const char* name, const entry_ref* ref);
    status_t ReplaceRef(const char* name, int32 index, const entry_ref* ref);
    status_t ReplaceMessage(const char* name, const BMessage* message);
    status_t ReplaceMessage(const char* name, int32 index, const BMessage* message);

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

    // Replies. A message that a looper delivered is answered to its sender: the waiting sender of
    // a synchronous send, once (B_DUPLICATE_REPLY after that), else the reply handler it named or,
    // failing one, the application. B_BAD_REPLY for a message no looper delivered; a sender that
    // quit or stopped waiting gives B_BAD_PORT_ID. The reply is a copy that IsReply and knows
    // this message as its Previous; `replyTo` receives the replies to it.
    status_t SendReply(uint32 command, BHandler* replyTo = nullptr);
    status_t SendReply(
        BMessage* reply, BHandler* replyTo = nullptr, bigtime_t timeout = B_INFINITE_TIMEOUT);
    status_t SendReply(
        BMessage* reply, BMessenger replyTo, bigtime_t timeout = B_INFINITE_TIMEOUT);
    // Replies and waits for the reply to the reply, as BMessenger::SendMessage does.
    status_t SendReply(uint32 command, BMessage* replyToReply);
    status_t SendReply(BMessage* reply, BMessage* replyToReply,
        bigtime_t sendTimeout = B_INFINITE_TIMEOUT, bigtime_t replyTimeout = B_INFINITE_TIMEOUT);
    // Where asynchronous replies go (invalid for a synchronous sender, which no messenger
    // reaches, and for a message no looper delivered).
    BMessenger ReturnAddress() const;
    // A synchronous sender waits and has no reply yet.
    bool IsSourceWaiting() const;
    // Every sender is in this process.
    bool IsSourceRemote() const { return false; }
    bool WasDelivered() const { return fDelivered; }
    bool IsReply() const;
    // On a reply: the message it answers, owned by the reply; else NULL.
    const BMessage* Previous() const;

    // Set by the kit on a message delivered by a drag and drop.
    bool WasDropped() const { return fDropped; }
    // The drop point in screen coordinates; `offset` receives the pointer's offset in the drag
    // rectangle.
    BPoint DropPoint(BPoint* offset = nullptr) const;

private:
    // Kit-private (MessageDrop.h): the desktop sets the drop state through it alone.
    friend void mark_as_dropped(BMessage* message, BPoint dropPoint, BPoint offset);
    // Messengers address the messages they send for the reply, loopers mark them delivered.
    friend class BLooper;
    friend class BMessenger;
    struct ReplyInfo;  // ReplySlot.h

    status_t Reply(BMessage* reply, const BMessenger& replyTo, bigtime_t timeout,
        BMessage* replyToReply, bigtime_t replyTimeout);
    // A synchronous sender still waiting gets B_NO_REPLY; the message forgets its sender.
    void ReleaseSender();

    struct FlatMessenger;
    static FlatMessenger Flat(const BMessenger& messenger);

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
    // Neither is copied: a copy is a new message that nobody sent.
    bool fDelivered = false;
    std::unique_ptr<ReplyInfo> fReplyInfo;  // NULL for a message sent without a reply address
};

#endif
