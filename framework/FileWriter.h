#ifndef KORVALINT_FILE_WRITER_H
#define KORVALINT_FILE_WRITER_H

// Writes bytes into one file at its write position; the file is never truncated.
#include <File.h>
#include <SupportDefs.h>

#include <string>

class TFileWriter {
public:
    // Fixed at construction.
    std::string fFileName;
    // The write handle: owned, replaced by every OpenW, deleted by the destructor. The code
    // generator seeks it directly to move the write position.
    BFile* fFile = nullptr;
    // Bytes the platform reported written since the last open.
    int32 fBytesWritten = 0;

    // Opens the file for writing, creating it empty when it is missing.
    TFileWriter(const char* fileName);
    TFileWriter(const TFileWriter&) = delete;
    TFileWriter& operator=(const TFileWriter&) = delete;
    virtual ~TFileWriter();

    // Replaces *file by a new handle on fFileName, read-write, created if missing, at 0.
    void OpenW(BFile** file);
    // Reopens the write handle: the write position returns to 0.
    void OpenClose();
    // The same without a new handle when the open one is sound: a search through the reader,
    // which keeps its handle, and the insertion then see the same file.
    void Rewind();
    // Writes length bytes at the write position and flushes them; false unless all were written.
    bool WriteData(const char* data, uint32 length);
    // Writes the line's characters up to its first zero byte; no line end is added.
    bool WriteALine(std::string line);

protected:
    // Called before the file is written at the write position or its handle replaced: a derived
    // class that holds bytes back writes them here. Does nothing here.
    virtual void BeforeFileAccess() {}
    // Flushes the file to the disk, or, inside a TSyncScope, marks it for the scope's end.
    void SyncFile(BFile* file);
    // Writes length bytes at offset, leaving the write position, and counts them in
    // fBytesWritten; true when all were written. Not flushed: for a change made of several
    // writes, which syncs once when it is complete.
    bool WriteAtUnflushed(off_t offset, const char* data, uint32 length);
};

#endif
