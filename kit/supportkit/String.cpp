/*
 * Implements BString over one std::string, fText, whose bytes are read as UTF-8. Plain offsets and
 * lengths are bytes; methods that count characters turn them into byte ranges with
 * ByteOffsetOfChar, CountBytes or BytesOfChars and then use the byte versions. The many overloads
 * lead to a few workers: InsertBytes for insertion, Find and FindBackward for searching,
 * ReplaceBytes, ReplaceTexts and ReplaceLastText for replacing. Null C strings are generally read
 * as empty through OrEmpty, but Find and FindBackward answer B_BAD_VALUE. Changes of case and
 * case-blind matching cover ASCII letters only.
 */
#include <String.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// In UTF-8 the bytes after a character's first have the top bits 10: 0xA9 & 0xC0 is 0x80, while
// 'a' (0x61) gives 0x40. Counting the bytes that fail this test therefore counts characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Ignores the locale and passes bytes from 0x80 up through unchanged, so changing case cannot
// break a multi-byte character.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Tab to carriage return is the range 9 to 13, which takes in newline, vertical tab and form feed.
bool IsAsciiSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A letter or digit, or a byte of a non-ASCII character: what a word is made of.
bool IsWordByte(char c) {
    unsigned char byte = static_cast<unsigned char>(c);
    // A letter is recognised by its lower and upper forms being different; digits and non-ASCII
    // bytes have no such pair here and need their own tests.
    return byte >= 0x80 || (c >= '0' && c <= '9') || AsciiLower(c) != AsciiUpper(c);
}

const char* OrEmpty(const char* string) {
    return string != nullptr ? string : "";
}

// The bytes of `string` from `from` for `length`, both clamped to it.
std::string Slice(const std::string& string, int32 from, int32 length) {
    // A negative start uses up part of the length: from -2 with length 5 becomes 0 with length 3,
    // the part of the range inside the string.
    if (from < 0) {
        length += from;
        from = 0;
    }
    // substr throws for a start past the end, so that is caught here; a length that runs past the
    // end is clipped by substr itself.
    if (length <= 0 || static_cast<size_t>(from) >= string.size())
        return std::string();
    return string.substr(from, length);
}

// The byte length of the first `charCount` characters of `string`.
int32 BytesOfChars(const char* string, int32 charCount) {
    string = OrEmpty(string);
    int32 bytes = 0;
    for (int32 chars = 0; string[bytes] != '\0'; bytes++) {
        // The count is checked at the first byte of each character, so the loop stops where the
        // character after the wanted ones begins. For "éa" and a charCount of 1 it stops at 2, the
        // length of é.
        if (!IsContinuationByte(string[bytes]) && chars++ == charCount)
            break;
    }
    return bytes;
}

// std::string::compare promises only the sign of its result; this makes it exactly -1, 0 or 1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// std::string compares bytes as unsigned values, which sorts valid UTF-8 by code point.
int CompareBytes(const std::string& a, const std::string& b) {
    return Sign(a.compare(b));
}

int CompareFolded(const std::string& a, const std::string& b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; i++) {
        // Plain char may be signed, which would sort bytes from 0x80 up before ASCII, so both
        // sides are compared unsigned.
        unsigned char x = static_cast<unsigned char>(AsciiLower(a[i]));
        unsigned char y = static_cast<unsigned char>(AsciiLower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When the common part is equal the longer string is greater: sizes 5 and 3 give 1 - 0 = 1,
    // and equal sizes give 0.
    return Sign(static_cast<int>(a.size() > common) - static_cast<int>(b.size() > common));
}

// The caller must see to it that at + length does not pass the end of text; Find and FindBackward
// bound their loops accordingly.
bool EqualAt(const std::string& text, size_t at, const char* pattern, size_t length,
    bool ignoreCase) {
    for (size_t i = 0; i < length; i++) {
        char a = text[at + i];
        char b = pattern[i];
        if (ignoreCase ? AsciiLower(a) != AsciiLower(b) : a != b)
            return false;
    }
    return true;
}

// The length in bytes of the UTF-8 character that starts at `text`.
int32 CharLength(const char* text) {
    // The first byte is counted without a look, so text must not point at the terminator.
    int32 length = 1;
    while (text[length] != '\0' && IsContinuationByte(text[length]))
        length++;
    return length;
}

// True when the UTF-8 character `c` of `length` bytes is one of the characters of `set`.
bool SetHoldsChar(const char* set, const char* c, int32 length) {
    // Steps through the set by whole characters, so a shared byte is no match: é (C3 A9) is not
    // found in a set that holds è (C3 A8).
    for (const char* member = set; *member != '\0'; member += CharLength(member)) {
        if (CharLength(member) == length && std::memcmp(member, c, length) == 0)
            return true;
    }
    return false;
}

}  // namespace

BString::BString(const char* string) : fText(OrEmpty(string)) {}

BString::BString(const char* string, int32 maxLength) {
    SetTo(string, maxLength);
}

int32 BString::CountChars() const {
    return static_cast<int32>(
        std::count_if(fText.begin(), fText.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Clamps to both ends: an index of 0 or less gives 0, one past the last character gives Length().
// In "aéb" character 2 starts at byte 3, because é takes two bytes. The scan starts from the front
// on each call, so its cost grows with the index.
int32 BString::ByteOffsetOfChar(int32 charIndex) const {
    if (charIndex <= 0)
        return 0;
    int32 chars = 0;
    for (int32 offset = 0; offset < Length(); offset++) {
        if (!IsContinuationByte(fText[offset]) && chars++ == charIndex)
            return offset;
    }
    return Length();
}

// Measures the bytes between two character offsets: in "aéb" one character from 1 spans bytes 1 to
// 3, which gives 2. A negative start counts as 0 and, unlike in Slice, does not shorten charCount.
int32 BString::CountBytes(int32 fromCharOffset, int32 charCount) const {
    int32 start = ByteOffsetOfChar(fromCharOffset);
    // A string has no more characters than bytes, so nothing can follow a start at or beyond
    // Length().
    if (charCount <= 0 || fromCharOffset >= Length())
        return 0;
    // No more characters than bytes follow, so the sum stays within int32.
    int32 endChar = std::max(fromCharOffset, 0) + std::min(charCount, Length());
    return ByteOffsetOfChar(endChar) - start;
}

// Uses the same routine as the static overload, so a text hashes alike whether it is held in a
// BString or passed as a pointer.
uint32 BString::HashValue() const {
    return HashValue(String());
}

uint32 BString::HashValue(const char* string) {
    // FNV-1a, 32 bits.
    uint32 hash = 2166136261u;
    for (const char* byte = OrEmpty(string); *byte != '\0'; byte++)
        hash = (hash ^ static_cast<unsigned char>(*byte)) * 16777619u;
    return hash;
}

BString& BString::operator=(const char* string) {
    return SetTo(string);
}

BString& BString::operator=(char c) {
    return SetTo(c, 1);
}

BString& BString::SetTo(const char* string) {
    fText = OrEmpty(string);
    return *this;
}

BString& BString::SetTo(const char* string, int32 maxLength) {
    string = OrEmpty(string);
    // strnlen looks at no more than maxLength bytes, so a string of at least that size needs no
    // terminator. A negative maxLength counts as 0.
    fText.assign(string, strnlen(string, std::max(maxLength, 0)));
    return *this;
}

BString& BString::SetTo(const BString& string) {
    fText = string.fText;
    return *this;
}

BString& BString::SetTo(const BString& string, int32 maxLength) {
    // Slice builds a separate string first, so this also works when string is the object itself.
    fText = Slice(string.fText, 0, maxLength);
    return *this;
}

BString& BString::SetTo(char c, int32 count) {
    fText.assign(std::max(count, 0), c);
    return *this;
}

BString& BString::Adopt(BString& from) {
    // Adopting itself must do nothing, or the clear below would empty the text.
    if (&from != this) {
        fText = std::move(from.fText);
        // A moved-from std::string holds unspecified text, so it is cleared to leave the source
        // reliably empty.
        from.fText.clear();
    }
    return *this;
}

BString& BString::Adopt(BString& from, int32 maxLength) {
    // The source ends up empty even when maxLength keeps only part of its text; the rest is
    // dropped.
    Adopt(from);
    return Truncate(maxLength);
}

BString& BString::SetToFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    // The measuring pass uses up the argument list, so the writing pass needs its own copy.
    va_copy(again, arguments);
    // With no buffer vsnprintf just returns the length needed, without the terminator. A negative
    // result reports an error and leaves the string empty.
    int length = vsnprintf(nullptr, 0, OrEmpty(format), arguments);
    va_end(arguments);
    fText.assign(std::max(length, 0), '\0');
    // The extra byte is for the terminator, which lands on the one std::string keeps after its
    // last character.
    if (length > 0)
        vsnprintf(fText.data(), fText.size() + 1, OrEmpty(format), again);
    va_end(again);
    return *this;
}

BString& BString::SetToChars(const char* string, int32 charCount) {
    return SetTo(string, BytesOfChars(string, charCount));
}

BString& BString::SetToChars(const BString& string, int32 charCount) {
    return SetTo(string, string.CountBytes(0, charCount));
}

BString& BString::AdoptChars(BString& from, int32 charCount) {
    // Must be measured first, since Adopt empties the source.
    int32 bytes = from.CountBytes(0, charCount);
    return Adopt(from, bytes);
}

BString& BString::CopyInto(BString& into, int32 fromOffset, int32 length) const {
    into.fText = Slice(fText, fromOffset, length);
    return into;
}

void BString::CopyInto(char* into, int32 fromOffset, int32 length) const {
    if (into == nullptr)
        return;
    // Copies the clamped range and adds no terminator. The caller must provide room for the bytes.
    std::string slice = Slice(fText, fromOffset, length);
    std::memcpy(into, slice.data(), slice.size());
}

BString& BString::CopyCharsInto(BString& into, int32 fromCharOffset, int32 charCount) const {
    return CopyInto(into, ByteOffsetOfChar(fromCharOffset), CountBytes(fromCharOffset, charCount));
}

bool BString::CopyCharsInto(
    char* into, int32* intoLength, int32 fromCharOffset, int32 charCount) const {
    if (into == nullptr || intoLength == nullptr)
        return false;
    // On entry intoLength gives the room in the buffer, on success the bytes written. If the room
    // is too small, nothing is copied and it keeps its value.
    int32 bytes = CountBytes(fromCharOffset, charCount);
    if (bytes > *intoLength)
        return false;
    CopyInto(into, ByteOffsetOfChar(fromCharOffset), bytes);
    *intoLength = bytes;
    return true;
}

BString& BString::MoveInto(BString& into, int32 from, int32 length) {
    // The piece is cut out before Remove changes the text, and the target is set last, so the
    // target may be this object, which then holds just the piece. Slice and Remove clamp a range
    // in the same way, so exactly the moved bytes disappear.
    std::string moved = Slice(fText, from, length);
    Remove(from, length);
    into.fText = std::move(moved);
    return into;
}

void BString::MoveInto(char* into, int32 from, int32 length) {
    // Copying has to come first, because Remove shifts the bytes behind the range over it.
    CopyInto(into, from, length);
    Remove(from, length);
}

BString& BString::MoveCharsInto(BString& into, int32 fromCharOffset, int32 charCount) {
    // Both byte values are worked out on the unchanged text, before MoveInto removes anything.
    return MoveInto(into, ByteOffsetOfChar(fromCharOffset), CountBytes(fromCharOffset, charCount));
}

BString& BString::operator+=(const BString& string) {
    return Append(string);
}

BString& BString::operator+=(const char* string) {
    return Append(string);
}

BString& BString::operator+=(char c) {
    fText += c;
    return *this;
}

BString& BString::Append(const BString& string) {
    fText += string.fText;
    return *this;
}

BString& BString::Append(const char* string) {
    fText += OrEmpty(string);
    return *this;
}

BString& BString::Append(const BString& string, int32 length) {
    fText += Slice(string.fText, 0, length);
    return *this;
}

BString& BString::Append(const char* string, int32 length) {
    string = OrEmpty(string);
    fText.append(string, strnlen(string, std::max(length, 0)));
    return *this;
}

BString& BString::Append(char c, int32 count) {
    fText.append(std::max(count, 0), c);
    return *this;
}

BString& BString::AppendChars(const BString& string, int32 charCount) {
    return Append(string, string.CountBytes(0, charCount));
}

BString& BString::AppendChars(const char* string, int32 charCount) {
    return Append(string, BytesOfChars(string, charCount));
}

BString& BString::Prepend(const char* string) {
    return Insert(string, 0);
}

BString& BString::Prepend(const BString& string) {
    return Insert(string, 0);
}

BString& BString::Prepend(const char* string, int32 length) {
    return Insert(string, length, 0);
}

BString& BString::Prepend(const BString& string, int32 length) {
    return Insert(string, length, 0);
}

BString& BString::Prepend(char c, int32 count) {
    return Insert(c, count, 0);
}

BString& BString::PrependChars(const char* string, int32 charCount) {
    return Insert(string, BytesOfChars(string, charCount), 0);
}

BString& BString::PrependChars(const BString& string, int32 charCount) {
    return Insert(string, string.CountBytes(0, charCount), 0);
}

// The Insert, Prepend and InsertChars overloads end here. A position outside 0 to Length() leaves
// the string as it was instead of being clamped; Length() itself appends.
BString& BString::InsertBytes(const char* bytes, int32 length, int32 position) {
    if (position >= 0 && position <= Length() && length > 0)
        fText.insert(position, bytes, length);
    return *this;
}

BString& BString::Insert(const char* string, int32 position) {
    string = OrEmpty(string);
    return InsertBytes(string, static_cast<int32>(strlen(string)), position);
}

BString& BString::Insert(const char* string, int32 length, int32 position) {
    string = OrEmpty(string);
    return InsertBytes(string, static_cast<int32>(strnlen(string, std::max(length, 0))), position);
}

BString& BString::Insert(const char* string, int32 fromOffset, int32 length, int32 position) {
    std::string slice = Slice(OrEmpty(string), fromOffset, length);
    return InsertBytes(slice.data(), static_cast<int32>(slice.size()), position);
}

BString& BString::Insert(const BString& string, int32 position) {
    // Inserting from a copy lets a string be inserted into itself.
    std::string copy = string.fText;
    return InsertBytes(copy.data(), static_cast<int32>(copy.size()), position);
}

BString& BString::Insert(const BString& string, int32 length, int32 position) {
    return Insert(string, 0, length, position);
}

BString& BString::Insert(const BString& string, int32 fromOffset, int32 length, int32 position) {
    std::string slice = Slice(string.fText, fromOffset, length);
    return InsertBytes(slice.data(), static_cast<int32>(slice.size()), position);
}

BString& BString::Insert(char c, int32 count, int32 position) {
    std::string repeated(std::max(count, 0), c);
    return InsertBytes(repeated.data(), static_cast<int32>(repeated.size()), position);
}

BString& BString::InsertChars(const char* string, int32 charPosition) {
    // INT32_MAX asks for the whole string, and CountBytes caps it at the byte length before
    // adding.
    return InsertChars(string, 0, INT32_MAX, charPosition);
}

BString& BString::InsertChars(const char* string, int32 charCount, int32 charPosition) {
    return InsertChars(string, 0, charCount, charPosition);
}

BString& BString::InsertChars(
    const char* string, int32 fromCharOffset, int32 charCount, int32 charPosition) {
    return InsertChars(BString(string), fromCharOffset, charCount, charPosition);
}

BString& BString::InsertChars(const BString& string, int32 charPosition) {
    return InsertChars(string, 0, INT32_MAX, charPosition);
}

BString& BString::InsertChars(const BString& string, int32 charCount, int32 charPosition) {
    return InsertChars(string, 0, charCount, charPosition);
}

BString& BString::InsertChars(
    const BString& string, int32 fromCharOffset, int32 charCount, int32 charPosition) {
    // ByteOffsetOfChar clamps, so without this check a position past the end would append and a
    // negative one would insert at the front, where the byte version refuses both.
    if (charPosition < 0 || charPosition > CountChars())
        return *this;
    return Insert(string, string.ByteOffsetOfChar(fromCharOffset),
        string.CountBytes(fromCharOffset, charCount), ByteOffsetOfChar(charPosition));
}

// Shortens but does not lengthen, and a negative length empties the string. The cut falls at a
// byte and may split a character; TruncateChars finds a character boundary first.
BString& BString::Truncate(int32 newLength, bool) {
    if (newLength < Length())
        fText.resize(std::max(newLength, 0));
    return *this;
}

BString& BString::TruncateChars(int32 newCharCount, bool lazy) {
    return Truncate(ByteOffsetOfChar(newCharCount), lazy);
}

BString& BString::Remove(int32 from, int32 length) {
    // The same clamping as in Slice: from -1 with length 3 removes the first two bytes.
    if (from < 0) {
        length += from;
        from = 0;
    }
    // erase clips a length that passes the end but throws for a start beyond it, hence the test of
    // from.
    if (length > 0 && from < Length())
        fText.erase(from, length);
    return *this;
}

BString& BString::RemoveChars(int32 fromCharOffset, int32 charCount) {
    return Remove(ByteOffsetOfChar(fromCharOffset), CountBytes(fromCharOffset, charCount));
}

BString& BString::RemoveFirst(const BString& string) {
    return RemoveFirst(string.String());
}

BString& BString::RemoveLast(const BString& string) {
    return RemoveLast(string.String());
}

BString& BString::RemoveAll(const BString& string) {
    return RemoveAll(string.String());
}

BString& BString::RemoveFirst(const char* string) {
    // Removal is replacement by nothing, so it shares the rule that a null or empty search string
    // changes nothing.
    return ReplaceFirst(string, "");
}

BString& BString::RemoveLast(const char* string) {
    return ReplaceLast(string, "");
}

BString& BString::RemoveAll(const char* string) {
    return ReplaceAll(string, "");
}

BString& BString::RemoveSet(const char* setOfBytesToRemove) {
    const char* set = OrEmpty(setOfBytesToRemove);
    // strchr also finds the terminator of the set, so a zero byte in the text would count as a
    // member without the first test.
    std::erase_if(fText, [set](char c) { return c != '\0' && std::strchr(set, c) != nullptr; });
    return *this;
}

BString& BString::RemoveCharsSet(const char* setOfCharsToRemove) {
    // Works on whole characters where RemoveSet works on bytes, so this is the one to use when the
    // set holds non-ASCII characters.
    return ReplaceCharsSet(setOfCharsToRemove, "");
}

BString& BString::MakeEmpty() {
    fText.clear();
    return *this;
}

BString& BString::Trim() {
    size_t start = 0;
    while (start < fText.size() && IsAsciiSpace(fText[start]))
        start++;
    size_t end = fText.size();
    // Stopping at start makes a text of nothing but spaces come out as an empty range.
    while (end > start && IsAsciiSpace(fText[end - 1]))
        end--;
    fText = fText.substr(start, end - start);
    return *this;
}

bool BString::operator<(const BString& string) const {
    return Compare(string) < 0;
}

bool BString::operator<=(const BString& string) const {
    return Compare(string) <= 0;
}

bool BString::operator==(const BString& string) const {
    return fText == string.fText;
}

bool BString::operator>=(const BString& string) const {
    return Compare(string) >= 0;
}

bool BString::operator>(const BString& string) const {
    return Compare(string) > 0;
}

bool BString::operator!=(const BString& string) const {
    return fText != string.fText;
}

// In the comparisons with a C string, a null pointer compares as the empty string.
bool BString::operator<(const char* string) const {
    return Compare(string) < 0;
}

bool BString::operator<=(const char* string) const {
    return Compare(string) <= 0;
}

bool BString::operator==(const char* string) const {
    return fText == OrEmpty(string);
}

bool BString::operator>=(const char* string) const {
    return Compare(string) >= 0;
}

bool BString::operator>(const char* string) const {
    return Compare(string) > 0;
}

bool BString::operator!=(const char* string) const {
    return fText != OrEmpty(string);
}

int BString::Compare(const BString& string) const {
    return CompareBytes(fText, string.fText);
}

int BString::Compare(const char* string) const {
    return CompareBytes(fText, OrEmpty(string));
}

int BString::Compare(const BString& string, int32 length) const {
    // Cutting both sides first compares prefixes: "abcd" and "abxx" are equal at length 2 and
    // differ at length 3. A length of 0 or less makes any two strings equal.
    return CompareBytes(Slice(fText, 0, length), Slice(string.fText, 0, length));
}

int BString::Compare(const char* string, int32 length) const {
    return Compare(BString(string), length);
}

int BString::CompareChars(const BString& string, int32 charCount) const {
    // Each side is measured on its own, since the same number of characters can take a different
    // number of bytes.
    return CompareBytes(Slice(fText, 0, CountBytes(0, charCount)),
        Slice(string.fText, 0, string.CountBytes(0, charCount)));
}

int BString::CompareChars(const char* string, int32 charCount) const {
    return CompareChars(BString(string), charCount);
}

int BString::ICompare(const BString& string) const {
    return CompareFolded(fText, string.fText);
}

int BString::ICompare(const char* string) const {
    return CompareFolded(fText, OrEmpty(string));
}

int BString::ICompare(const BString& string, int32 length) const {
    return CompareFolded(Slice(fText, 0, length), Slice(string.fText, 0, length));
}

int BString::ICompare(const char* string, int32 length) const {
    return ICompare(BString(string), length);
}

// Gives the byte offset of the first match at or after fromOffset. Failures are negative statuses:
// B_BAD_VALUE for a null string, B_ERROR when there is no match, so callers test the sign.
int32 BString::Find(const char* string, int32 fromOffset, bool ignoreCase) const {
    if (string == nullptr)
        return B_BAD_VALUE;
    size_t length = strlen(string);
    // The negative case is tested before the cast, which would turn it into a huge number. The sum
    // rejects a start so late that the string no longer fits.
    if (fromOffset < 0 || static_cast<size_t>(fromOffset) + length > fText.size())
        return B_ERROR;
    for (size_t at = fromOffset; at + length <= fText.size(); at++) {
        if (EqualAt(fText, at, string, length, ignoreCase))
            return static_cast<int32>(at);
    }
    return B_ERROR;
}

int32 BString::FindBackward(const char* string, int32 beforeOffset, bool ignoreCase) const {
    if (string == nullptr)
        return B_BAD_VALUE;
    int32 length = static_cast<int32>(strlen(string));
    // beforeOffset limits where a match may start, not where it ends. Looking for "abc" in
    // "abcabc" before 4 starts at min(3, 3) = 3 and matches there; before 3 it starts at 2 and
    // goes down to 0. A pattern longer than the text gives a negative start, and the loop does not
    // run.
    for (int32 at = std::min(beforeOffset - 1, Length() - length); at >= 0; at--) {
        if (EqualAt(fText, at, string, length, ignoreCase))
            return at;
    }
    return B_ERROR;
}

int32 BString::FindFirst(const BString& string) const {
    return Find(string.String(), 0, false);
}

int32 BString::FindFirst(const char* string) const {
    return Find(string, 0, false);
}

int32 BString::FindFirst(const BString& string, int32 fromOffset) const {
    return Find(string.String(), fromOffset, false);
}

int32 BString::FindFirst(const char* string, int32 fromOffset) const {
    return Find(string, fromOffset, false);
}

int32 BString::FindFirst(char c) const {
    return FindFirst(c, 0);
}

int32 BString::FindFirst(char c, int32 fromOffset) const {
    // Makes the byte a C string of length 1, so that one search routine serves both kinds of
    // pattern.
    const char single[2] = {c, '\0'};
    return Find(single, fromOffset, false);
}

int32 BString::FindFirstChars(const BString& string, int32 fromCharOffset) const {
    int32 offset = Find(string.String(), ByteOffsetOfChar(fromCharOffset), false);
    // Turns the byte offset back into a character index by counting the characters in front of it;
    // a negative status is passed on unchanged.
    return offset < 0 ? offset : BString(fText.substr(0, offset).c_str()).CountChars();
}

int32 BString::FindFirstChars(const char* string, int32 fromCharOffset) const {
    return FindFirstChars(BString(string), fromCharOffset);
}

int32 BString::FindLast(const BString& string) const {
    // Length() as the limit lets a match start at any byte that leaves room for the pattern.
    return FindBackward(string.String(), Length(), false);
}

int32 BString::FindLast(const char* string) const {
    return FindBackward(string, Length(), false);
}

int32 BString::FindLast(const BString& string, int32 beforeOffset) const {
    return FindBackward(string.String(), beforeOffset, false);
}

int32 BString::FindLast(const char* string, int32 beforeOffset) const {
    return FindBackward(string, beforeOffset, false);
}

int32 BString::FindLast(char c) const {
    return FindLast(c, Length());
}

int32 BString::FindLast(char c, int32 beforeOffset) const {
    const char single[2] = {c, '\0'};
    return FindBackward(single, beforeOffset, false);
}

int32 BString::FindLastChars(const BString& string, int32 beforeCharOffset) const {
    // The limit goes from characters to bytes for the search, and the result goes back the other
    // way.
    int32 offset = FindBackward(string.String(), ByteOffsetOfChar(beforeCharOffset), false);
    return offset < 0 ? offset : BString(fText.substr(0, offset).c_str()).CountChars();
}

int32 BString::FindLastChars(const char* string, int32 beforeCharOffset) const {
    return FindLastChars(BString(string), beforeCharOffset);
}

int32 BString::IFindFirst(const BString& string) const {
    return Find(string.String(), 0, true);
}

int32 BString::IFindFirst(const char* string) const {
    return Find(string, 0, true);
}

int32 BString::IFindFirst(const BString& string, int32 fromOffset) const {
    return Find(string.String(), fromOffset, true);
}

int32 BString::IFindFirst(const char* string, int32 fromOffset) const {
    return Find(string, fromOffset, true);
}

int32 BString::IFindLast(const BString& string) const {
    return FindBackward(string.String(), Length(), true);
}

int32 BString::IFindLast(const char* string) const {
    return FindBackward(string, Length(), true);
}

int32 BString::IFindLast(const BString& string, int32 beforeOffset) const {
    return FindBackward(string.String(), beforeOffset, true);
}

int32 BString::IFindLast(const char* string, int32 beforeOffset) const {
    return FindBackward(string, beforeOffset, true);
}

bool BString::StartsWith(const BString& string) const {
    return fText.starts_with(string.fText);
}

bool BString::StartsWith(const char* string) const {
    // A null or empty prefix matches any text, and the same goes for EndsWith.
    return fText.starts_with(OrEmpty(string));
}

bool BString::EndsWith(const BString& string) const {
    return fText.ends_with(string.fText);
}

bool BString::EndsWith(const char* string) const {
    return fText.ends_with(OrEmpty(string));
}

BString& BString::ReplaceBytes(
    char replaceThis, char withThis, int32 maxCount, int32 fromOffset, bool ignoreCase) {
    // maxCount falls with each match, not with each byte looked at, so 0 or less changes nothing.
    // One byte replaces one byte, so the length stays and the offsets remain valid.
    for (int32 at = std::max(fromOffset, 0); at < Length() && maxCount > 0; at++) {
        bool match = ignoreCase ? AsciiLower(fText[at]) == AsciiLower(replaceThis)
                                : fText[at] == replaceThis;
        if (match) {
            fText[at] = withThis;
            maxCount--;
        }
    }
    return *this;
}

BString& BString::ReplaceTexts(const char* replaceThis, const char* withThis, int32 maxCount,
    int32 fromOffset, bool ignoreCase) {
    // An empty pattern would match at every offset, so it is taken as nothing to do.
    if (replaceThis == nullptr || *replaceThis == '\0')
        return *this;
    std::string with = OrEmpty(withThis);
    size_t length = strlen(replaceThis);
    // Each search resumes behind the text just inserted, so a replacement that contains the
    // pattern is not replaced again: "a" by "aa" turns "aba" into "aabaa". Starting at the match
    // instead would not end for such a pair until maxCount ran out.
    for (int32 at = Find(replaceThis, std::max(fromOffset, 0), ignoreCase);
         at >= 0 && maxCount > 0;
         at = Find(replaceThis, at + static_cast<int32>(with.size()), ignoreCase), maxCount--)
        fText.replace(at, length, with);
    return *this;
}

BString& BString::ReplaceLastText(
    const char* replaceThis, const char* withThis, bool ignoreCase) {
    if (replaceThis == nullptr || *replaceThis == '\0')
        return *this;
    // Searching from the back finds the last match directly, so there is at most one replacement
    // and no loop.
    int32 at = FindBackward(replaceThis, Length(), ignoreCase);
    if (at >= 0)
        fText.replace(at, strlen(replaceThis), OrEmpty(withThis));
    return *this;
}

BString& BString::ReplaceFirst(char replaceThis, char withThis) {
    return ReplaceBytes(replaceThis, withThis, 1, 0, false);
}

BString& BString::ReplaceLast(char replaceThis, char withThis) {
    int32 at = FindLast(replaceThis);
    // SetByteAt ignores bad indexes anyway; the test makes it plain that no match means no change.
    return at < 0 ? *this : SetByteAt(at, withThis);
}

BString& BString::ReplaceAll(char replaceThis, char withThis, int32 fromOffset) {
    return ReplaceBytes(replaceThis, withThis, INT32_MAX, fromOffset, false);
}

BString& BString::Replace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset) {
    return ReplaceBytes(replaceThis, withThis, maxReplaceCount, fromOffset, false);
}

BString& BString::ReplaceFirst(const char* replaceThis, const char* withThis) {
    return ReplaceTexts(replaceThis, withThis, 1, 0, false);
}

BString& BString::ReplaceLast(const char* replaceThis, const char* withThis) {
    return ReplaceLastText(replaceThis, withThis, false);
}

BString& BString::ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset) {
    return ReplaceTexts(replaceThis, withThis, INT32_MAX, fromOffset, false);
}

BString& BString::Replace(
    const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset) {
    return ReplaceTexts(replaceThis, withThis, maxReplaceCount, fromOffset, false);
}

BString& BString::IReplaceFirst(char replaceThis, char withThis) {
    return ReplaceBytes(replaceThis, withThis, 1, 0, true);
}

BString& BString::IReplaceLast(char replaceThis, char withThis) {
    // FindBackward takes a C string, so the byte is wrapped to get the case-blind search.
    const char single[2] = {replaceThis, '\0'};
    int32 at = FindBackward(single, Length(), true);
    return at < 0 ? *this : SetByteAt(at, withThis);
}

BString& BString::IReplaceAll(char replaceThis, char withThis, int32 fromOffset) {
    return ReplaceBytes(replaceThis, withThis, INT32_MAX, fromOffset, true);
}

BString& BString::IReplace(
    char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset) {
    return ReplaceBytes(replaceThis, withThis, maxReplaceCount, fromOffset, true);
}

BString& BString::IReplaceFirst(const char* replaceThis, const char* withThis) {
    return ReplaceTexts(replaceThis, withThis, 1, 0, true);
}

BString& BString::IReplaceLast(const char* replaceThis, const char* withThis) {
    return ReplaceLastText(replaceThis, withThis, true);
}

BString& BString::IReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset) {
    return ReplaceTexts(replaceThis, withThis, INT32_MAX, fromOffset, true);
}

BString& BString::IReplace(
    const char* replaceThis, const char* withThis, int32 maxReplaceCount, int32 fromOffset) {
    return ReplaceTexts(replaceThis, withThis, maxReplaceCount, fromOffset, true);
}

BString& BString::ReplaceSet(const char* setOfBytes, char with) {
    const char* set = OrEmpty(setOfBytes);
    for (char& c : fText) {
        // Compares single bytes and overwrites them in place, so the length stays the same. The
        // zero byte is left out because strchr would find the terminator of the set.
        if (std::strchr(set, c) != nullptr && c != '\0')
            c = with;
    }
    return *this;
}

BString& BString::ReplaceSet(const char* setOfBytes, const char* with) {
    const char* set = OrEmpty(setOfBytes);
    // Built separately, because the replacement may be shorter or longer than the byte it stands
    // in for.
    std::string replaced;
    for (char c : fText)
        replaced += std::strchr(set, c) != nullptr ? std::string(OrEmpty(with)) : std::string(1, c);
    fText = std::move(replaced);
    return *this;
}

// Each matching character gives one copy of the replacement, however many bytes it has. With the
// set "é" and the replacement "-", "xéy" becomes "x-y", where the byte-wise ReplaceSet would give
// "x--y". A null or empty replacement drops the matches.
BString& BString::ReplaceCharsSet(const char* setOfChars, const char* with) {
    const char* set = OrEmpty(setOfChars);
    std::string replaced;
    for (const char* c = String(); *c != '\0'; c += CharLength(c)) {
        int32 length = CharLength(c);
        if (SetHoldsChar(set, c, length))
            replaced += OrEmpty(with);
        else
            replaced.append(c, length);
    }
    fText = std::move(replaced);
    return *this;
}

char BString::ByteAt(int32 index) const {
    // An index outside the text gives a zero byte instead of reading beyond it.
    return index >= 0 && index < Length() ? fText[index] : '\0';
}

// The result points into the string itself and is not cut off after the character, so the length
// must come from bytes. Changing the string can invalidate the pointer. An index out of range
// gives null.
const char* BString::CharAt(int32 charIndex, int32* bytes) const {
    if (charIndex < 0 || charIndex >= CountChars())
        return nullptr;
    const char* c = String() + ByteOffsetOfChar(charIndex);
    if (bytes != nullptr)
        *bytes = CharLength(c);
    return c;
}

bool BString::CharAt(int32 charIndex, char* buffer, int32* bytes) const {
    int32 length = 0;
    const char* c = CharAt(charIndex, &length);
    // The caller passes the room in the buffer through bytes and gets the character's length back.
    // On failure both stay untouched, and no terminator is added on success.
    if (c == nullptr || buffer == nullptr || bytes == nullptr || *bytes < length)
        return false;
    std::memcpy(buffer, c, length);
    *bytes = length;
    return true;
}

BString& BString::SetByteAt(int32 index, char c) {
    // A bad index is ignored. Only one byte is written, so setting part of a multi-byte character
    // leaves broken UTF-8.
    if (index >= 0 && index < Length())
        fText[index] = c;
    return *this;
}

// Lets the caller write into the text directly, after growing it with zero bytes to maxLength if
// it is shorter. Length() reports the grown size until UnlockBuffer sets the final one, so the two
// calls belong together.
char* BString::LockBuffer(int32 maxLength) {
    if (maxLength > Length())
        fText.resize(maxLength, '\0');
    return fText.data();
}

BString& BString::UnlockBuffer(int32 length) {
    // A negative length means the text ends at its first zero byte: after LockBuffer(10) on an
    // empty string and writing "abc", it gives 3. Any other length is taken as it is, and one
    // above the current size pads with zero bytes.
    fText.resize(length < 0 ? strlen(fText.c_str()) : static_cast<size_t>(length));
    return *this;
}

BString& BString::ToLower() {
    std::transform(fText.begin(), fText.end(), fText.begin(), AsciiLower);
    return *this;
}

BString& BString::ToUpper() {
    std::transform(fText.begin(), fText.end(), fText.begin(), AsciiUpper);
    return *this;
}

BString& BString::Capitalize() {
    // The whole text is lowered before the first byte is raised, so "hELLO wORLD" becomes "Hello
    // world". A first character outside ASCII stays as it is.
    ToLower();
    if (!fText.empty())
        fText[0] = AsciiUpper(fText[0]);
    return *this;
}

BString& BString::CapitalizeEachWord() {
    bool inWord = false;
    for (char& c : fText) {
        // The case depends on whether the byte before belonged to a word. "foo-bar 2nd" becomes
        // "Foo-Bar 2nd": the hyphen ends a word, and the digit already opens one, so the n stays
        // low.
        c = inWord ? AsciiLower(c) : AsciiUpper(c);
        inWord = IsWordByte(c);
    }
    return *this;
}

BString& BString::CharacterEscape(
    const char* original, const char* setOfCharsToEscape, char escapeWith) {
    SetTo(original);
    return CharacterEscape(setOfCharsToEscape, escapeWith);
}

// Puts escapeWith in front of each byte found in the set. The set must hold escapeWith itself if
// CharacterDeescape is to give the text back, since a bare one would otherwise be dropped there.
BString& BString::CharacterEscape(const char* setOfCharsToEscape, char escapeWith) {
    const char* set = OrEmpty(setOfCharsToEscape);
    std::string escaped;
    for (char c : fText) {
        if (std::strchr(set, c) != nullptr && c != '\0')
            escaped += escapeWith;
        escaped += c;
    }
    fText = std::move(escaped);
    return *this;
}

BString& BString::CharacterDeescape(const char* original, char escapeChar) {
    SetTo(original);
    return CharacterDeescape(escapeChar);
}

BString& BString::CharacterDeescape(char escapeChar) {
    std::string plain;
    for (size_t i = 0; i < fText.size(); i++) {
        // Skips the escape and takes the next byte as it is, even when that is another escape.
        // With % as the escape, "a%%b%c%" becomes "a%bc%"; the last one has nothing after it and
        // is kept.
        if (fText[i] == escapeChar && i + 1 < fText.size())
            i++;
        plain += fText[i];
    }
    fText = std::move(plain);
    return *this;
}

BString& BString::operator<<(const char* string) {
    return Append(string);
}

BString& BString::operator<<(const BString& string) {
    return Append(string);
}

BString& BString::operator<<(char c) {
    fText += c;
    return *this;
}

BString& BString::operator<<(int value) {
    fText += std::to_string(value);
    return *this;
}

BString& BString::operator<<(unsigned int value) {
    fText += std::to_string(value);
    return *this;
}

BString& BString::operator<<(unsigned long value) {
    fText += std::to_string(value);
    return *this;
}

BString& BString::operator<<(long value) {
    fText += std::to_string(value);
    return *this;
}

BString& BString::operator<<(unsigned long long value) {
    fText += std::to_string(value);
    return *this;
}

BString& BString::operator<<(long long value) {
    fText += std::to_string(value);
    return *this;
}

BString& BString::operator<<(float value) {
    // Widened so that both floating-point types share one format.
    return *this << static_cast<double>(value);
}

BString& BString::operator<<(double value) {
    char text[64];
    // Rounds to two decimals, so 2.718 is appended as 2.72. The decimal point follows the C locale
    // in force.
    snprintf(text, sizeof(text), "%.2f", value);
    fText += text;
    return *this;
}

bool operator<(const char* a, const BString& b) {
    // With the C string on the left the operands change places and the operator is mirrored, so
    // that the member versions do the work: a < b is asked as b > a.
    return b > a;
}

bool operator<=(const char* a, const BString& b) {
    return b >= a;
}

bool operator==(const char* a, const BString& b) {
    return b == a;
}

bool operator>(const char* a, const BString& b) {
    return b < a;
}

bool operator>=(const char* a, const BString& b) {
    return b <= a;
}

bool operator!=(const char* a, const BString& b) {
    return b != a;
}

int Compare(const BString& a, const BString& b) {
    // Gives -1, 0 or 1 by byte order, as the member does.
    return a.Compare(b);
}

int ICompare(const BString& a, const BString& b) {
    return a.ICompare(b);
}

int Compare(const BString* a, const BString* b) {
    // Compares the texts, not the addresses, so neither pointer may be null.
    return a->Compare(*b);
}

int ICompare(const BString* a, const BString* b) {
    return a->ICompare(*b);
}
