#ifndef KORVALINT_FILE_IMAGE_H
#define KORVALINT_FILE_IMAGE_H

// The bytes of one file as its own TFileRW last saw them, kept on the same terms as the marker
// memo: while the file changes only through that TFileRW, whose insertions update the image,
// and still has the size and the writer's count it was sealed with. Searches and tail moves then
// read memory instead of the file. Only files up to a limit are kept, which bounds the memory.
#include <File.h>
#include <SupportDefs.h>

#include <string>

class TFileImage {
public:
    // Reads the file's first size bytes unless the image holds them for size and written; a
    // file larger than limit, or one that cannot be read whole, is not kept.
    void Refresh(BFile* file, off_t size, int32 written, size_t limit);
    // Ties the image to the file as it is now.
    void Seal(off_t size, int32 written);
    bool Holds(off_t size, int32 written) const;
    void Clear();

    // Valid while the image holds and nothing is inserted.
    const char* Bytes() const { return fStore.data() + fFront; }
    off_t Length() const { return static_cast<off_t>(fStore.size() - fFront); }
    // Puts text at offset, which lies within the bytes held or at their end.
    void Inserted(off_t offset, const std::string& text);

private:
    void MakeRoomInFront(size_t needed);

    // The bytes held are those of fStore from fFront on. An insertion into their first half
    // moves the bytes before it into the room in front, one into the second half those after
    // it: a generator inserting near the top of a large file then moves few bytes.
    std::string fStore;
    size_t fFront = 0;
    bool fHeld = false;
    off_t fSize = -1;
    int32 fWritten = -1;
};

#endif
