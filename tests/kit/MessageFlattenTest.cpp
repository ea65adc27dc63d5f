/*
 * Pins down the flattened form of a BMessage: what Flatten writes and what Unflatten accepts from
 * a memory buffer, a stream with positions or a plain stream. Sample messages are flattened by
 * Flat, then cut short, altered or followed by other bytes before being read back. Records that
 * Flatten would not produce are put together byte by byte with Record. A failed Unflatten is
 * expected to leave the message empty, which is why many tests start from a filled one. TrickleIO
 * records how far and in what sizes a plain stream is read.
 */
#include <File.h>
#include <MallocIO.h>
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MessageSamples.h"
#include "TempDir.h"

namespace {

// The buffer has exactly FlattenedSize() bytes, so a wrong size shows up here as a failed Flatten.
// The check is an EXPECT because a fatal gtest assertion cannot be used in a function that returns
// a value.
std::string Flat(const BMessage& message) {
    std::string flat(message.FlattenedSize(), '\0');
    EXPECT_EQ(message.Flatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    return flat;
}

// A stream without positions, delivering at most a few bytes per read, as a pipe may.
class TrickleIO : public BDataIO {
public:
    explicit TrickleIO(std::string data) : fData(std::move(data)) {}

    ssize_t Read(void* buffer, size_t size) override {
        // The smallest of the request, what is left and 3 wins: 5 bytes of data arrive as 3, then
        // 2, then 0, and that 0 tells the reader that the data has ended.
        size_t count = std::min({size, fData.size() - fOffset, size_t(3)});
        memcpy(buffer, fData.data() + fOffset, count);
        fOffset += count;
        // Keeps the size asked for, not the size delivered, which is at most 3 and would hide an
        // oversized request.
        fRequested = std::max(fRequested, size);
        return static_cast<ssize_t>(count);
    }
    ssize_t Write(const void*, size_t) override { return B_UNSUPPORTED; }

    size_t Offset() const { return fOffset; }
    size_t LargestRequest() const { return fRequested; }

private:
    std::string fData;
    size_t fOffset = 0;
    size_t fRequested = 0;
};

void ExpectEmpty(const BMessage& message) {
    EXPECT_EQ(message.what, 0u);
    EXPECT_TRUE(message.IsEmpty());
}

TEST(MessageFlattenTest, EveryTypeRoundTripsThroughABuffer) {
    BMessage read;
    std::string flat = Flat(EveryType());
    ASSERT_EQ(read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    ExpectEveryType(read);
}

TEST(MessageFlattenTest, StreamFlattenWritesExactlyTheFlattenedSize) {
    BMessage message = EveryType();
    BMallocIO io;
    // Starts at a value no successful call reports, so a Flatten that leaves it unset is noticed.
    ssize_t size = -1;
    ASSERT_EQ(message.Flatten(&io, &size), B_OK);
    EXPECT_EQ(size, message.FlattenedSize());
    EXPECT_EQ(static_cast<ssize_t>(io.BufferLength()), message.FlattenedSize());
    EXPECT_EQ(std::string(static_cast<const char*>(io.Buffer()), io.BufferLength()), Flat(message));
}

TEST(MessageFlattenTest, UnflattenLeavesTheBytesAfterTheRecord) {
    BMessage first = EveryType();
    BMessage second('next');
    second.AddString("tail", "after");
    BMallocIO io;
    first.Flatten(&io);
    second.Flatten(&io);
    io.Seek(0, SEEK_SET);

    BMessage read;
    ASSERT_EQ(read.Unflatten(&io), B_OK);
    ExpectEveryType(read);
    // The second record starts right here, so reading one byte too many or too few would break the
    // next Unflatten.
    EXPECT_EQ(io.Position(), first.FlattenedSize());
    ASSERT_EQ(read.Unflatten(&io), B_OK);
    EXPECT_EQ(read.what, static_cast<uint32>('next'));
    EXPECT_EQ(read.CountNames(B_ANY_TYPE), 1);
}

// The preferences file is rewritten in place without truncation; the old tail must not leak in.
TEST(MessageFlattenTest, ShorterRewriteOfAFileReadsBackOnlyTheNewRecord) {
    TempDir dir;
    std::string path = dir / "prefs";
    {
        // The inner scope destroys the file object, and so closes the file, before the path is
        // opened again.
        BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE);
        ASSERT_EQ(EveryType().Flatten(&file), B_OK);
    }
    BMessage shorter('pref');
    shorter.AddFloat("Top", 12.5f);
    {
        BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE);
        ASSERT_EQ(shorter.Flatten(&file), B_OK);
    }
    BFile file(path.c_str(), B_READ_ONLY);
    BMessage read;
    ASSERT_EQ(read.Unflatten(&file), B_OK);
    // Reading has to stop at the size in the new header, not at the end of the file, where bytes
    // of the first record remain.
    EXPECT_EQ(file.Position(), shorter.FlattenedSize());
    EXPECT_EQ(Flat(read), Flat(shorter));
}

TEST(MessageFlattenTest, PlainStreamIsReadOnlyAsFarAsTheRecord) {
    std::string flat = Flat(EveryType());
    TrickleIO stream(flat + "TRAILING BYTES");
    BMessage read;
    ASSERT_EQ(read.Unflatten(&stream), B_OK);
    ExpectEveryType(read);
    EXPECT_EQ(stream.Offset(), flat.size());
}

TEST(MessageFlattenTest, UnflattenReplacesTheWholeMessage) {
    BMessage read('old!');
    read.AddInt32("old", 1);
    std::string flat = Flat(EveryType());
    ASSERT_EQ(read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    EXPECT_FALSE(read.HasInt32("old"));
    ExpectEveryType(read);
}

TEST(MessageFlattenTest, EveryTruncationIsAnErrorAndLeavesTheMessageEmpty) {
    std::string flat = Flat(EveryType());
    // Stops one short of the full size, so every length tried is a real truncation, beginning with
    // no bytes at all.
    for (size_t length = 0; length < flat.size(); length++) {
        SCOPED_TRACE(length);
        // Filled beforehand, so that the emptiness checked below can only come from the failed
        // call.
        BMessage fromBuffer = EveryType();
        EXPECT_LT(fromBuffer.Unflatten(flat.data(), static_cast<ssize_t>(length)), B_OK);
        ExpectEmpty(fromBuffer);

        BMallocIO io;
        // WriteAt does not move the position, so Unflatten starts at byte 0 without a Seek.
        io.WriteAt(0, flat.data(), length);
        BMessage fromFile = EveryType();
        EXPECT_LT(fromFile.Unflatten(&io), B_OK);
        ExpectEmpty(fromFile);

        TrickleIO stream(flat.substr(0, length));
        BMessage fromStream = EveryType();
        EXPECT_LT(fromStream.Unflatten(&stream), B_OK);
        ExpectEmpty(fromStream);
    }
}

// Every byte of the record, in turn, flipped in a few telling ways.
TEST(MessageFlattenTest, CorruptedBytesGiveAnErrorOrAWellFormedMessage) {
    std::string flat = Flat(EveryType());
    // Flips the lowest bit, the highest, all of them, and all but the highest: 0x01 becomes 0x00,
    // 0x81, 0xfe and 0x7e.
    const unsigned char flips[] = {0x01, 0x80, 0xff, 0x7f};
    for (size_t offset = 0; offset < flat.size(); offset++) {
        for (unsigned char flip : flips) {
            std::string corrupt = flat;
            corrupt[offset] = static_cast<char>(corrupt[offset] ^ flip);
            BMessage read;
            status_t status = read.Unflatten(corrupt.data(), static_cast<ssize_t>(corrupt.size()));
            // Either outcome is fine, since a changed byte may still give a valid record, such as
            // another letter in a string. Only a failure that leaves something behind is wrong.
            if (status != B_OK) {
                ExpectEmpty(read);
                continue;
            }
            // Whatever was accepted must survive a round trip unchanged.
            BMessage again;
            std::string reflat = Flat(read);
            ASSERT_EQ(again.Unflatten(reflat.data(), static_cast<ssize_t>(reflat.size())), B_OK);
            EXPECT_EQ(Flat(again), reflat);
        }
    }
}

// Builds a record by hand, so that single fields can be made ill-formed.
class Record {
public:
    Record& U32(uint32 value) {
        // Low byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8)
            fBytes.push_back(static_cast<char>(value >> shift));
        return *this;
    }
    Record& Text(const std::string& text) {
        fBytes += text;
        return *this;
    }
    // Writes a field with a single value: type, name length, name, value count, value length,
    // value. The lengths come from the strings, so a test that needs a false count or length
    // spells the field out with U32 and Text instead.
    Record& Field(type_code type, const std::string& name, const std::string& value) {
        return U32(type)
            .U32(static_cast<uint32>(name.size()))
            .Text(name)
            .U32(1)
            .U32(static_cast<uint32>(value.size()))
            .Text(value);
    }
    // The header, with the record size counted from what follows.
    std::string Finish(uint32 fieldCount) const {
        Record header;
        // The header takes 20 bytes, the four letters and four 32-bit words, and the size includes
        // it. An int32 field named "n" takes 4 + 4 + 1 + 4 + 4 + 4 = 21 bytes, so its record
        // states 41. The field count is written as given, so it may disagree with the fields
        // present.
        header.Text("KMSG")
            .U32(1)
            .U32(static_cast<uint32>(20 + fBytes.size()))
            .U32('what')
            .U32(fieldCount);
        return header.fBytes + fBytes;
    }

private:
    std::string fBytes;
};

TEST(MessageFlattenTest, HandBuiltRecordMatchesTheDocumentedLayout) {
    BMessage message('what');
    message.AddInt32("n", 0x01020304);
    EXPECT_EQ(Flat(message), Record().Field(B_INT32_TYPE, "n", "\x04\x03\x02\x01").Finish(1));
}

TEST(MessageFlattenTest, IllFormedFieldsAreRefused) {
    // Built with its length, as the zero bytes would otherwise end the string after the first
    // byte.
    const std::string int32Value("\1\0\0\0", 4);
    // Each record has a sound header size, so the refusal has to come from the fields. Bytes left
    // over after the last counted field are as much an error as a missing field. The huge lengths
    // also catch sums that wrap in 32 bits, where 0xfffffff0 + 32 is 16.
    struct Case {
        const char* what;
        std::string record;
    } cases[] = {
        {"bool of two bytes", Record().Field(B_BOOL_TYPE, "b", std::string("\1\0", 2)).Finish(1)},
        {"bool other than 0 or 1", Record().Field(B_BOOL_TYPE, "b", "\2").Finish(1)},
        {"int32 of three bytes", Record().Field(B_INT32_TYPE, "i", "abc").Finish(1)},
        {"rect of eight bytes", Record().Field(B_RECT_TYPE, "r", "12345678").Finish(1)},
        {"the any type", Record().Field(B_ANY_TYPE, "z", "x").Finish(1)},
        {"empty name", Record().Field(B_INT32_TYPE, "", int32Value).Finish(1)},
        {"name holding NUL",
            Record().Field(B_INT32_TYPE, std::string("a\0b", 3), int32Value).Finish(1)},
        {"string holding NUL",
            Record().Field(B_STRING_TYPE, "s", std::string("a\0b", 3)).Finish(1)},
        {"duplicate names", Record()
                                .Field(B_INT32_TYPE, "i", int32Value)
                                .Field(B_INT32_TYPE, "i", int32Value)
                                .Finish(2)},
        {"field without values", Record().U32(B_INT32_TYPE).U32(1).Text("i").U32(0).Finish(1)},
        {"more fields than present", Record().Field(B_INT32_TYPE, "i", int32Value).Finish(2)},
        {"fewer fields than present", Record().Field(B_INT32_TYPE, "i", int32Value).Finish(0)},
        {"huge value count", Record().U32(B_INT32_TYPE).U32(1).Text("i").U32(0xffffffff).Finish(1)},
        {"huge value length",
            Record().U32(B_RAW_TYPE).U32(1).Text("r").U32(1).U32(0xfffffff0).Finish(1)},
        {"huge name length", Record().U32(B_RAW_TYPE).U32(0xfffffff0).Text("r").Finish(1)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        BMessage read('full');
        read.AddInt32("x", 1);
        EXPECT_LT(
            read.Unflatten(test.record.data(), static_cast<ssize_t>(test.record.size())), B_OK);
        ExpectEmpty(read);
    }
}

// Short names and values are copied and checked a word at a time, with pieces that overlap:
// every length around the word sizes must come back whole, and a NUL anywhere must be seen.
TEST(MessageFlattenTest, NamesAndValuesOfEveryShortLengthRoundTrip) {
    BMessage message('lens');
    // Letters repeat after 26 lengths, but the names stay distinct: lengths 1 and 27 both use 'b'
    // and differ in size.
    auto nameOf = [](size_t length) {
        return std::string(length, static_cast<char>('a' + length % 26));
    };
    // Neighbouring letters are 7 apart and the first depends on the length, so length 3 gives
    // "DKR". A piece copied to the wrong place therefore changes the text, which a run of one
    // letter would not show.
    auto valueOf = [](size_t length) {
        std::string value;
        for (size_t i = 0; i < length; i++)
            value.push_back(static_cast<char>('A' + (i * 7 + length) % 26));
        return value;
    };
    for (size_t length = 1; length <= 40; length++) {
        ASSERT_EQ(message.AddString(nameOf(length).c_str(), valueOf(length).c_str()), B_OK);
        // Adds a second value under the same name, one character shorter. The size passed counts
        // the terminating NUL, so at length 1 this is an empty string given as one byte.
        ASSERT_EQ(message.AddData(
                      nameOf(length).c_str(), B_STRING_TYPE, valueOf(length - 1).c_str(), length),
            B_OK);
    }
    BMessage read;
    const std::string flat = Flat(message);
    ASSERT_EQ(read.Unflatten(flat.data(), static_cast<ssize_t>(flat.size())), B_OK);
    // The braced list copies its elements, so the lookups run on copies of the message and test
    // copying along with unflattening.
    for (const BMessage& copy : {read, BMessage(read)}) {
        for (size_t length = 1; length <= 40; length++) {
            SCOPED_TRACE(length);
            const char* found = nullptr;
            ASSERT_EQ(copy.FindString(nameOf(length).c_str(), 0, &found), B_OK);
            EXPECT_EQ(std::string(found), valueOf(length));
            ASSERT_EQ(copy.FindString(nameOf(length).c_str(), 1, &found), B_OK);
            EXPECT_EQ(std::string(found), valueOf(length - 1));
        }
    }
}

TEST(MessageFlattenTest, ANulAtAnyPlaceOfANameOrAStringIsRefused) {
    for (size_t length = 1; length <= 24; length++) {
        // The last place counts too: a string value ending in NUL is refused, so strings are
        // stored in a record without their terminator.
        for (size_t at = 0; at < length; at++) {
            SCOPED_TRACE(std::to_string(length) + " bytes, NUL at " + std::to_string(at));
            std::string text(length, 'x');
            text[at] = '\0';
            // The same text serves once as a field's name and once as its value, with the rest of
            // the record valid.
            for (const std::string& record : {Record().Field(B_STRING_TYPE, text, "v").Finish(1),
                     Record().Field(B_STRING_TYPE, "s", text).Finish(1)}) {
                BMessage read;
                EXPECT_EQ(read.Unflatten(record.data(), static_cast<ssize_t>(record.size())),
                    B_BAD_VALUE);
            }
        }
    }
}

TEST(MessageFlattenTest, HeaderFaultsAreNotAMessage) {
    std::string good = Flat(EveryType());
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string badVersion = good;
    // Byte 4 is the low byte of the word after the four letters, which Record writes as 1.
    badVersion[4] = 2;
    std::string sizeTooSmall = good;
    // With the three higher bytes cleared the stated size is exactly 3, less than the header
    // itself.
    sizeTooSmall[8] = 3;
    sizeTooSmall[9] = sizeTooSmall[10] = sizeTooSmall[11] = 0;
    for (const std::string& record : {badMagic, badVersion, sizeTooSmall}) {
        BMessage read;
        EXPECT_EQ(
            read.Unflatten(record.data(), static_cast<ssize_t>(record.size())), B_NOT_A_MESSAGE);
        ExpectEmpty(read);
    }
    // A stream without a record is not read past the header's bytes.
    TrickleIO stream(badMagic);
    BMessage fromStream;
    EXPECT_EQ(fromStream.Unflatten(&stream), B_NOT_A_MESSAGE);
    // The whole header is taken and nothing after it, although the stream still holds the fields.
    EXPECT_EQ(stream.Offset(), 20u);

    BMessage read;
    EXPECT_LT(read.Unflatten(nullptr, 10), B_OK);
    // The cast selects the overload that takes a stream.
    EXPECT_LT(read.Unflatten(static_cast<BDataIO*>(nullptr)), B_OK);
}

// A record claiming 4 GiB is not allocated up front: a plain stream is read in bounded chunks.
TEST(MessageFlattenTest, HugeDeclaredSizeIsNotAllocatedAhead) {
    // A bare header that promises one field. Its size word is then set to 0xffffffff, while only
    // 1000 bytes follow in the stream, so the claim can't be met.
    std::string record = Record().Finish(1);
    record[8] = record[9] = record[10] = record[11] = static_cast<char>(0xff);
    TrickleIO stream(record + std::string(1000, 'x'));
    BMessage read;
    EXPECT_EQ(read.Unflatten(&stream), B_NOT_A_MESSAGE);
    EXPECT_LE(stream.LargestRequest(), 64u * 1024);

    BMallocIO io;
    io.WriteAt(0, record.data(), record.size());
    EXPECT_EQ(read.Unflatten(&io), B_NOT_A_MESSAGE);
    // The position is just past the header, so the stated size is refused here without reading on.
    EXPECT_EQ(io.Position(), 20);
}

TEST(MessageFlattenTest, FlattenIntoATooSmallBufferFails) {
    BMessage message = EveryType();
    // One byte short, the closest size that still has to be refused.
    std::string buffer(message.FlattenedSize() - 1, '\0');
    EXPECT_EQ(message.Flatten(buffer.data(), static_cast<ssize_t>(buffer.size())), B_BAD_VALUE);
}

}  // namespace
