/*
 * Holds one text in a std::string and gives it a wide set of editing, searching and comparing
 * calls that work in place. Two units run side by side: plain calls take byte offsets and counts,
 * the *Chars calls take character indexes, and ByteOffsetOfChar turns the second into the first.
 * Most editing calls return a BString reference, so they can be chained. The private members carry
 * an ignoreCase flag or a count limit in place of separate methods for each variant. Pointers got
 * from String(), the conversion to const char* or LockBuffer belong to the string and may go stale
 * with its next change.
 */
#ifndef KORVALINT_STRING_H
#define KORVALINT_STRING_H

// A text of bytes, UTF-8 by convention: byte offsets and counts everywhere, and the *Chars
// operations counting whole UTF-8 characters. Case changes touch ASCII letters only.
#include <SupportDefs.h>

#include <cstring>
#include <string>

class BString {
public:
    // Starts as the empty text. String() then still gives a valid pointer, to a single NUL byte,
    // so callers need no null check.
    BString() = default;
    // Not explicit, so a C string can be passed wherever a const BString& is wanted, at the cost
    // of a temporary copy of the text.
    BString(const char* string);
    BString(const char* string, int32 maxLength);
    BString(const BString& string) = default;
    // Takes over the bytes of the other string, whose text is unspecified afterwards until it is
    // set again. Being noexcept, it lets a std::vector of BString move its elements when it grows,
    // where it would otherwise copy them.
    BString(BString&& string) noexcept = default;
    ~BString() = default;

    // Access.
    const char* String() const { return fText.c_str(); }
    // Counts bytes in constant time, embedded NUL bytes included, while C functions reading
    // String() stop at the first NUL. The size is narrowed to int32, so a text has to stay within
    // 2147483647 bytes.
    int32 Length() const { return static_cast<int32>(fText.size()); }
    int32 CountChars() const;
    // Bytes of `charCount` characters from character `fromCharOffset`.
    int32 CountBytes(int32 fromCharOffset, int32 charCount) const;
    // The test to use for an empty text: String() is not null even then, so a check of the pointer
    // tells nothing.
    bool IsEmpty() const { return fText.empty(); }
    uint32 HashValue() const;
    // Takes a bare C string, so a key can be hashed without building a BString first.
    static uint32 HashValue(const char* string);

    // Assignment.
    BString& operator=(const BString& string) = default;
    BString& operator=(BString&& string) noexcept = default;
    BString& operator=(const char* string);
    BString& operator=(char c);
    BString& SetTo(const char* string);
    BString& SetTo(const char* string, int32 maxLength);
    BString& SetTo(const BString& string);
    BString& SetTo(const BString& string, int32 maxLength);
    // The quotes choose the overload: SetTo('x', 3) asks for three copies of a byte, giving "xxx",
    // while in SetTo("x", 3) the 3 is an upper limit on the bytes taken.
    BString& SetTo(char c, int32 count);
    // Takes the text of `from`, leaving it empty.
    BString& Adopt(BString& from);
    // Unlike a move assignment, which promises nothing about the text left in the source, the
    // adopting calls change `from` in a defined way. It is therefore a non-const reference, and a
    // temporary cannot be passed.
    BString& Adopt(BString& from, int32 maxLength);
    // The text printf would write for the format and values.
    BString& SetToFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    BString& SetToChars(const char* string, int32 charCount);
    BString& SetToChars(const BString& string, int32 charCount);
    BString& AdoptChars(BString& from, int32 charCount);

    // Substring copying.
    BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;
    // The raw buffer comes without its size, so the caller must see to it that the bytes asked for
    // fit.
    void CopyInto(char* into, int32 fromOffset, int32 length) const;
    BString& CopyCharsInto(BString& into, int32 fromCharOffset, int32 charCount) const;
    bool CopyCharsInto(char* into, int32* intoLength, int32 fromCharOffset,
        int32 charCount) const;
    // Moves bytes out of this string into another.
    BString& MoveInto(BString& into, int32 from, int32 length);
    void MoveInto(char* into, int32 from, int32 length);
    BString& MoveCharsInto(BString& into, int32 fromCharOffset, int32 charCount);

    // Appending, prepending and inserting.
    BString& operator+=(const BString& string);
    BString& operator+=(const char* string);
    BString& operator+=(char c);
    BString& Append(const BString& string);
    BString& Append(const char* string);
    // The second argument is a length here and in Prepend, but a position in Insert: Append("xy",
    // 1) is about one byte of "xy", Insert("xy", 1) about all of "xy" at offset 1.
    BString& Append(const BString& string, int32 length);
    BString& Append(const char* string, int32 length);
    BString& Append(char c, int32 count);
    BString& AppendChars(const BString& string, int32 charCount);
    BString& AppendChars(const char* string, int32 charCount);
    BString& Prepend(const char* string);
    BString& Prepend(const BString& string);
    BString& Prepend(const char* string, int32 length);
    BString& Prepend(const BString& string, int32 length);
    BString& Prepend(char c, int32 count);
    BString& PrependChars(const char* string, int32 charCount);
    BString& PrependChars(const BString& string, int32 charCount);
    BString& Insert(const char* string, int32 position);
    BString& Insert(const char* string, int32 length, int32 position);
    // With more numbers the position stays last: first the offset into the source, then the length
    // taken from it, then the place in this string. All are int32, so the compiler cannot catch a
    // swapped pair.
    BString& Insert(const char* string, int32 fromOffset, int32 length, int32 position);
    BString& Insert(const BString& string, int32 position);
    BString& Insert(const BString& string, int32 length, int32 position);
    BString& Insert(const BString& string, int32 fromOffset, int32 length, int32 position);
    BString& Insert(char c, int32 count, int32 position);
    BString& InsertChars(const char* string, int32 charPosition);
    BString& InsertChars(const char* string, int32 charCount, int32 charPosition);
    BString& InsertChars(
        const char* string, int32 fromCharOffset, int32 charCount, int32 charPosition);
    BString& InsertChars(const BString& string, int32 charPosition);
    BString& InsertChars(const BString& string, int32 charCount, int32 charPosition);
    BString& InsertChars(
        const BString& string, int32 fromCharOffset, int32 charCount, int32 charPosition);

    // Removing.
    BString& Truncate(int32 newLength, bool lazy = true);
    // Cuts between characters where Truncate may cut inside one. In "aé", of bytes 61 C3 A9, a
    // length of 2 bytes would keep half of the é, while 2 characters are all 3 bytes.
    BString& TruncateChars(int32 newCharCount, bool lazy = true);
    BString& Remove(int32 from, int32 length);
    BString& RemoveChars(int32 fromCharOffset, int32 charCount);
    BString& RemoveFirst(const BString& string);
    BString& RemoveLast(const BString& string);
    BString& RemoveAll(const BString& string);
    BString& RemoveFirst(const char* string);
    BString& RemoveLast(const char* string);
    // Removes the argument as a whole text, where RemoveSet takes it as a list of single bytes.
    // From "cabba", RemoveAll("ab") leaves "cba" and RemoveSet("ab") leaves "c".
    BString& RemoveAll(const char* string);
    // Removes every byte that is one of setOfBytesToRemove.
    BString& RemoveSet(const char* setOfBytesToRemove);
    // Removes every character (a whole UTF-8 sequence) that occurs in setOfCharsToRemove.
    BString& RemoveCharsSet(const char* setOfCharsToRemove);
    BString& MakeEmpty();
    // Removes white space at both ends.
    BString& Trim();

    // Comparison: bytes compared as unsigned.
    bool operator<(const BString& string) const;
    // Unsigned order keeps UTF-8 texts in code point order: é starts with byte 0xC3, 195, and so
    // comes after z, 122. As a signed char it would be -61 and sort before every ASCII letter.
    bool operator<=(const BString& string) const;
    bool operator==(const BString& string) const;
    bool operator>=(const BString& string) const;
    bool operator>(const BString& string) const;
    bool operator!=(const BString& string) const;
    // The const char* forms are needed beside the BString ones. With conversions in both
    // directions, string == "x" would otherwise be ambiguous between building a BString and
    // comparing two pointers.
    bool operator<(const char* string) const;
    bool operator<=(const char* string) const;
    bool operator==(const char* string) const;
    bool operator>=(const char* string) const;
    bool operator>(const char* string) const;
    bool operator!=(const char* string) const;
    operator const char*() const { return String(); }

    int Compare(const BString& string) const;
    int Compare(const char* string) const;
    int Compare(const BString& string, int32 length) const;
    int Compare(const char* string, int32 length) const;
    int CompareChars(const BString& string, int32 charCount) const;
    int CompareChars(const char* string, int32 charCount) const;
    int ICompare(const BString& string) const;
    int ICompare(const char* string) const;
    int ICompare(const BString& string, int32 length) const;
    int ICompare(const char* string, int32 length) const;

    // Searching: byte offsets, B_ERROR when not found.
    int32 FindFirst(const BString& string) const;
    // Offset 0 is a match at the very start, so the result must be compared with B_ERROR and not
    // used as a truth value.
    int32 FindFirst(const char* string) const;
    int32 FindFirst(const BString& string, int32 fromOffset) const;
    int32 FindFirst(const char* string, int32 fromOffset) const;
    int32 FindFirst(char c) const;
    int32 FindFirst(char c, int32 fromOffset) const;
    int32 FindFirstChars(const BString& string, int32 fromCharOffset) const;
    int32 FindFirstChars(const char* string, int32 fromCharOffset) const;
    int32 FindLast(const BString& string) const;
    int32 FindLast(const char* string) const;
    int32 FindLast(const BString& string, int32 beforeOffset) const;
    int32 FindLast(const char* string, int32 beforeOffset) const;
    int32 FindLast(char c) const;
    int32 FindLast(char c, int32 beforeOffset) const;
    int32 FindLastChars(const BString& string, int32 beforeCharOffset) const;
    int32 FindLastChars(const char* string, int32 beforeCharOffset) const;
    int32 IFindFirst(const BString& string) const;
    int32 IFindFirst(const char* string) const;
    int32 IFindFirst(const BString& string, int32 fromOffset) const;
    int32 IFindFirst(const char* string, int32 fromOffset) const;
    int32 IFindLast(const BString& string) const;
    int32 IFindLast(const char* string) const;
    int32 IFindLast(const BString& string, int32 beforeOffset) const;
    int32 IFindLast(const char* string, int32 beforeOffset) const;
    bool StartsWith(const BString& string) const;
    bool StartsWith(const char* string) const;
    bool EndsWith(const BString& string) const;
    bool EndsWith(const char* string) const;

    // Replacing.
    BString& ReplaceFirst(char replaceThis, char withThis);
    BString& ReplaceLast(char replaceThis, char withThis);
    // The third argument is where to start, while in Replace it is how many to replace:
    // ReplaceAll('a', 'b', 3) skips the first three bytes, Replace('a', 'b', 3) changes at most
    // three.
    BString& ReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
    BString& Replace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset = 0);
    BString& ReplaceFirst(const char* replaceThis, const char* withThis);
    BString& ReplaceLast(const char* replaceThis, const char* withThis);
    BString& ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
    BString& Replace(const char* replaceThis, const char* withThis, int32 maxReplaceCount,
        int32 fromOffset = 0);
    BString& IReplaceFirst(char replaceThis, char withThis);
    BString& IReplaceLast(char replaceThis, char withThis);
    BString& IReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);
    BString& IReplace(char replaceThis, char withThis, int32 maxReplaceCount, int32 fromOffset = 0);
    BString& IReplaceFirst(const char* replaceThis, const char* withThis);
    BString& IReplaceLast(const char* replaceThis, const char* withThis);
    BString& IReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
    BString& IReplace(const char* replaceThis, const char* withThis, int32 maxReplaceCount,
        int32 fromOffset = 0);
    // Replaces every byte that is one of setOfBytes with `with`.
    BString& ReplaceSet(const char* setOfBytes, char with);
    // A text as the replacement can change the length of the string, which the char form, swapping
    // byte for byte, cannot.
    BString& ReplaceSet(const char* setOfBytes, const char* with);
    BString& ReplaceCharsSet(const char* setOfChars, const char* with);

    // Bytes and characters.
    char operator[](int32 index) const { return fText[index]; }
    char ByteAt(int32 index) const;
    // The character at character index `charIndex`; its byte count in `bytes`. NULL past the end.
    const char* CharAt(int32 charIndex, int32* bytes = nullptr) const;
    bool CharAt(int32 charIndex, char* buffer, int32* bytes) const;
    // The way to write a single byte: operator[] returns a copy, so nothing can be assigned
    // through it.
    BString& SetByteAt(int32 index, char c);

    // Direct access: LockBuffer gives room for maxLength bytes and a terminating NUL;
    // UnlockBuffer sets the length (-1: up to the first NUL).
    char* LockBuffer(int32 maxLength);
    // The default length relies on a NUL in the buffer, so data that may hold NUL bytes needs its
    // length given. After writing "ab", a NUL and "cd", -1 leaves 2 bytes and 5 keeps them all.
    BString& UnlockBuffer(int32 length = -1);

    // Case, on ASCII letters.
    BString& ToLower();
    BString& ToUpper();
    BString& Capitalize();
    BString& CapitalizeEachWord();

    // Escaping: a byte of the set gets `escapeWith` before it; de-escaping removes it.
    BString& CharacterEscape(const char* original, const char* setOfCharsToEscape, char escapeWith);
    BString& CharacterEscape(const char* setOfCharsToEscape, char escapeWith);
    BString& CharacterDeescape(const char* original, char escapeChar);
    // Undoes CharacterEscape only if the escape character was itself in the escaped set. With a
    // set of just the quote, a\b passes through unchanged, and de-escaping then drops its
    // backslash, leaving ab.
    BString& CharacterDeescape(char escapeChar);

    // Formatted appending.
    BString& operator<<(const char* string);
    BString& operator<<(const BString& string);
    BString& operator<<(char c);
    // Smaller integer types and bool are promoted to int and land here, so a uint8 of 65 is taken
    // as a number, while a char 'A' goes to the char overload.
    BString& operator<<(int value);
    BString& operator<<(unsigned int value);
    BString& operator<<(unsigned long value);
    BString& operator<<(long value);
    BString& operator<<(unsigned long long value);
    BString& operator<<(long long value);
    // Two digits after the point, as the platform writes them.
    BString& operator<<(float value);
    BString& operator<<(double value);

private:
    // The byte offset of character `charIndex`, or Length() past the end.
    int32 ByteOffsetOfChar(int32 charIndex) const;
    // Both searches work on byte offsets, so a character index has to go through ByteOffsetOfChar
    // first. In "aéb" character 2 is at byte 3.
    int32 Find(const char* string, int32 fromOffset, bool ignoreCase) const;
    int32 FindBackward(const char* string, int32 beforeOffset, bool ignoreCase) const;
    BString& ReplaceBytes(char replaceThis, char withThis, int32 maxCount, int32 fromOffset,
        bool ignoreCase);
    // Kept apart from ReplaceBytes because the two texts may differ in length, which shifts
    // everything after a match.
    BString& ReplaceTexts(const char* replaceThis, const char* withThis, int32 maxCount,
        int32 fromOffset, bool ignoreCase);
    BString& ReplaceLastText(const char* replaceThis, const char* withThis, bool ignoreCase);
    BString& InsertBytes(const char* bytes, int32 length, int32 position);

    // The only data member. It owns the bytes, which is why copying, moving and destruction can
    // all be defaulted.
    std::string fText;
};

// Members cannot have a C string on their left side. Without these, "a" < string could turn the
// BString into a const char* and compare addresses instead of texts.
bool operator<(const char* a, const BString& b);
bool operator<=(const char* a, const BString& b);
bool operator==(const char* a, const BString& b);
bool operator>(const char* a, const BString& b);
bool operator>=(const char* a, const BString& b);
bool operator!=(const char* a, const BString& b);

int Compare(const BString& a, const BString& b);
int ICompare(const BString& a, const BString& b);
// For sorting lists of BString pointers.
int Compare(const BString* a, const BString* b);
int ICompare(const BString* a, const BString* b);

#endif
