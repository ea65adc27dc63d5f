// Unflatten on arbitrary bytes: a buffer and a stream agree, and whatever is accepted flattens
// back to the very bytes of its record and survives another round trip.
#include "FuzzCheck.h"

#include <MallocIO.h>
#include <Message.h>

#include <cstring>
#include <string>

using fuzz_check::Require;
using fuzz_check::RequireSameFields;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    BMessage message;
    status_t status = message.Unflatten(bytes, size);

    BMallocIO stream;
    stream.Write(data, size);
    // Writing leaves the position at the end of the stream; without the seek the read would start
    // after the data.
    stream.Seek(0, SEEK_SET);
    BMessage fromStream;
    Require((fromStream.Unflatten(&stream) == B_OK) == (status == B_OK),
        "buffer and stream accept alike");

    // A refusal partway through must not leave the fields read so far, nor the code, in either
    // message.
    if (status != B_OK) {
        Require(message.IsEmpty() && message.what == 0, "refused message left empty");
        Require(fromStream.IsEmpty() && fromStream.what == 0, "refused stream message left empty");
        return 0;
    }
    RequireSameFields(message, fromStream);

    std::string flat(message.FlattenedSize(), '\0');
    Require(message.Flatten(flat.data(), flat.size()) == B_OK, "flatten succeeds");
    // Bytes may follow the record, so the flat form may be shorter than the input: for a 32-byte
    // record in 40 bytes of input, 32 bytes are compared and the stream must stand at 32. The size
    // test comes first to keep memcmp inside the input.
    Require(flat.size() <= size && memcmp(flat.data(), bytes, flat.size()) == 0,
        "flattens to the bytes of its record");
    Require(stream.Position() == static_cast<off_t>(flat.size()),
        "stream read stops at the record's end");
    BMessage again;
    Require(again.Unflatten(flat.data(), flat.size()) == B_OK, "round trip accepted");
    RequireSameFields(message, again);
    return 0;
}
