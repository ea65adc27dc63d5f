#ifndef KORVALINT_FILE_RW_H
#define KORVALINT_FILE_RW_H

// One project file open twice, for writing and read-only, with insertion that moves the rest
// of the file down. Inside a TSyncScope an insertion into a file kept in memory holds its bytes
// back: they are written once, before the file is next read or written otherwise through this
// object, when it is deleted, or at the scope's end, whichever comes first. Until then the file
// belongs to the scope. The room they need is reserved first, ahead in doubling steps, so a full
// disk or a size limit still stops the insertion that lacks it, and the file keeps its old size
// and content; the room left past its end is freed once they are written. Where the file
// system reserves nothing, each insertion writes the bytes it adds past the old end instead,
// and the file has its new size but not yet its new content.
//
// The image and the memo are trusted only while the file is as this object left it: the one
// stat that an insertion call makes anyway (the size asked before a search, or before an
// insertion that no search preceded) is compared with the stamp taken after this object's own
// last change, so an edit by another writer between two calls, even one of the same size, drops
// them and the file is read again.
#include <FileImage.h>
#include <FileReader.h>
#include <FileStamp.h>
#include <FileWriter.h>
#include <MarkerMemo.h>
#include <MarkerSearch.h>
#include <SyncScope.h>

#include <memory>
#include <string>

class TFileRW : public TFileWriter, public TFileReader {
public:
    // The writer part opens first so that a missing file exists when the reader part opens it.
    TFileRW(const char* fileName);
    ~TFileRW() override;

    // Replaces *file by a read-write handle on the file (neither created nor emptied) and
    // records its size in the reader part.
    void OpenRW(BFile** file);
    // Inserts text at the write position, moving the bytes after it down (or holding them back,
    // see above); the write position ends at the new end of the file. False when a write fails;
    // the file is then unchanged if the failure came from a full disk or a file-size limit.
    // Afterwards the reader's handle and counter disagree: reposition it before reading lines
    // again.
    bool InsertALine(std::string text);
    int32 GetPositionReader();
    int32 GetPositionWriter();
    // Valid while the object lives.
    const char* GetFileName();
    // Rewinds the reader's handle and counter; returns 0.
    int32 ResetReader();
    // The size of the blocks in which the file is searched and its tail moved: it bounds the
    // memory that a search or an insertion holds, whatever the file's size.
    size_t BlockSize() const { return fBlockSize; }
    // What the code generator's searches found, shifted by every insertion made here.
    TMarkerMemo& SearchMemo() { return fSearchMemo; }
    // A search of the file at its size as last stored (fSize), from memory when the file is
    // small enough to keep: it ties the memo and the image to the file as it is now, clearing
    // them unless the file still has the size and the count written (taken before the writer's
    // rewind) they were sealed with.
    TMarkerSearch Search(int32 written);
    // Stores the file's size in fSize and checks the file against the stamp, unless bytes are
    // held back: the size is then known and the file the scope's.
    void RefreshSize();
    // Writes the bytes held back, if any; B_OK, or the failure, which the scope holding the
    // file also reports from its Commit.
    status_t WriteHeldBytes();

protected:
    void BeforeFileAccess() override;

    // Tests make it small, so that small files cross several blocks.
    size_t fBlockSize = 64 * 1024;

private:
    // Takes the file's stamp through file and its size into fSize; drops the image and the memo
    // unless the file is as this object last left it. Never while bytes are held back.
    void Observe(BFile* file);
    // After a change of this object's own: the stamp that the next Observe compares with.
    void SealStamp();
    bool MakeRoom(const std::string& text, off_t oldSize, bool holding);
    status_t Reserve(off_t oldSize, off_t end);
    bool Refuse(off_t oldSize);
    bool MoveTail(const std::string& text, off_t oldSize, bool fromImage, TSyncScope* scope,
        bool* atLineStart);
    bool MoveHeldTail(const std::string& text, off_t oldSize, bool* atLineStart);
    bool HoldTail(const std::string& text, off_t oldSize, TSyncScope* scope, bool* atLineStart);
    off_t PassHeldTail(off_t oldSize, bool* atLineStart);
    bool MoveShortTail(const std::string& text, off_t oldSize, bool* atLineStart);
    bool MoveLongTail(const std::string& text, off_t oldSize, bool* atLineStart);
    char* Chunk(size_t size);
    bool MoveChunk(off_t start, size_t length, off_t shift, char* chunk);
    bool AtLineStart(off_t offset, off_t size);

    // A file of up to this many blocks is kept in memory between insertions.
    static constexpr size_t kImageBlocks = 16;

    TMarkerMemo fSearchMemo;
    TFileImage fImage;
    std::unique_ptr<char[]> fChunk;
    size_t fChunkCapacity = 0;
    // The image's bytes from here on are not yet in the file (-1: all are), held for fHeldBy.
    off_t fUnwrittenFrom = -1;
    TSyncScope* fHeldBy = nullptr;
    // The file's room is reserved up to here while bytes are held (-1: none is).
    off_t fReservedTo = -1;
    bool fCannotReserve = false;
    // The file as this object saw it after its own last change, which the image and the memo
    // describe; empty when not known (while bytes are held back, say).
    TFileStamp fSeen;
    // An Observe since this object's last change or access found the file as fSeen.
    bool fObserved = false;
};

#endif
