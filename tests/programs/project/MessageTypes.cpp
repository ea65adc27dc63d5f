// A message of every kind of value, through a flatten into memory and back.
#include <InterfaceDefs.h>
#include <Looper.h>
#include <MallocIO.h>
#include <Message.h>
#include <Messenger.h>

#include <cstdio>
#include <cstring>

int main() {
    // This looper is never run; it only gives the pointer and the messenger something live to
    // refer to. It is on the heap because Quit deletes it.
    BLooper* looper = new BLooper("typed");
    BMessage inner('innr');
    inner.AddString("text", "inside");

    BMessage message('type');
    message.AddInt8("int8", -8);
    message.AddInt16("int16", -16);
    message.AddInt32("int32", -32);
    message.AddInt64("int64", -64);
    message.AddUInt8("uint8", 8);
    message.AddUInt16("uint16", 16);
    message.AddUInt32("uint32", 32);
    message.AddUInt64("uint64", 64);
    // 1.5 and 2.5 are exact in binary, so the checks below can compare them with ==.
    message.AddFloat("float", 1.5f);
    message.AddDouble("double", 2.5);
    message.AddBool("bool", true);
    message.AddString("string", "text");
    message.AddPoint("point", BPoint(1, 2));
    message.AddRect("rect", BRect(1, 2, 3, 4));
    message.AddColor("color", rgb_color{1, 2, 3, 4});
    message.AddPointer("pointer", looper);
    // AddMessage stores the content that inner has at this moment, so its text had to be added
    // before.
    message.AddMessage("message", &inner);
    message.AddMessenger("messenger", BMessenger(looper));
    // The size 11 is the ten characters of "text/plain" and the terminating null, which lets
    // strcmp work on the data read back.
    message.AddData("mime", B_MIME_TYPE, "text/plain", 11);

    BMallocIO buffer;
    message.Flatten(&buffer);
    // Flatten leaves the position behind the last byte written; without going back to 0, Unflatten
    // would find nothing to read.
    buffer.Seek(0, SEEK_SET);
    BMessage read;
    if (read.Unflatten(&buffer) != B_OK) {
        fprintf(stderr, "cannot unflatten\n");
        return 1;
    }

    // These start uninitialised. The && chain below looks at each one only after its Find call
    // returned B_OK.
    int8 i8;
    int16 i16;
    int32 i32;
    int64 i64;
    uint8 u8;
    uint16 u16;
    uint32 u32;
    uint64 u64;
    float f;
    double d;
    bool b;
    const char* s;
    BPoint point;
    BRect rect;
    rgb_color color;
    void* pointer;
    BMessage readInner;
    BMessenger messenger;
    const void* mime;
    ssize_t mimeSize;
    const char* innerText = nullptr;
    // The strings and the raw data found here point into read and readInner, so nothing is freed
    // and both messages must outlive the comparison. The pointer is compared as a bare address,
    // which has meaning only because writer and reader are the same process.
    bool same = read.FindInt8("int8", &i8) == B_OK && i8 == -8 &&
                read.FindInt16("int16", &i16) == B_OK && i16 == -16 &&
                read.FindInt32("int32", &i32) == B_OK && i32 == -32 &&
                read.FindInt64("int64", &i64) == B_OK && i64 == -64 &&
                read.FindUInt8("uint8", &u8) == B_OK && u8 == 8 &&
                read.FindUInt16("uint16", &u16) == B_OK && u16 == 16 &&
                read.FindUInt32("uint32", &u32) == B_OK && u32 == 32 &&
                read.FindUInt64("uint64", &u64) == B_OK && u64 == 64 &&
                read.FindFloat("float", &f) == B_OK && f == 1.5f &&
                read.FindDouble("double", &d) == B_OK && d == 2.5 &&
                read.FindBool("bool", &b) == B_OK && b &&
                read.FindString("string", &s) == B_OK && strcmp(s, "text") == 0 &&
                read.FindPoint("point", &point) == B_OK && point == BPoint(1, 2) &&
                read.FindRect("rect", &rect) == B_OK && rect == BRect(1, 2, 3, 4) &&
                read.FindColor("color", &color) == B_OK && color == rgb_color{1, 2, 3, 4} &&
                read.FindPointer("pointer", &pointer) == B_OK && pointer == looper &&
                read.FindMessage("message", &readInner) == B_OK &&
                readInner.FindString("text", &innerText) == B_OK &&
                strcmp(innerText, "inside") == 0 &&
                read.FindMessenger("messenger", &messenger) == B_OK && messenger.IsValid() &&
                read.FindData("mime", B_MIME_TYPE, &mime, &mimeSize) == B_OK &&
                mimeSize == 11 && strcmp(static_cast<const char*>(mime), "text/plain") == 0;
    // Quitting comes after the comparison, since messenger.IsValid() needs the looper to be alive.
    looper->Quit();
    if (!same) {
        read.PrintToStream();
        return 1;
    }
    return 0;
}
