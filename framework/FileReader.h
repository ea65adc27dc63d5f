#ifndef KORVALINT_FILE_READER_H
#define KORVALINT_FILE_READER_H

// Reads one file line by line and in blocks, through a read-only handle.
#include <File.h>
#include <SupportDefs.h>

#include <string>

class TFileReader {
public:
    // The read handle: owned, replaced by every OpenR, deleted by the destructor.
    BFile* fFile = nullptr;
    std::string fFileName;
    // The file's size as last asked of the platform.
    off_t fSize = 0;
    // The reader's own position counter; ReadDataAt moves it without moving the handle.
    int32 fPosition = 0;

    TFileReader(char* fileName);
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;
    virtual ~TFileReader();

    // Replaces *file by a new read-only handle on fFileName, at 0, and records the size.
    void OpenR(BFile** file);
    // Reads up to length bytes at the handle into a new malloc'd, zero-terminated buffer that
    // the caller frees; true when exactly length bytes were read.
    bool ReadData(char** buffer, int length);
    // The same at offset, without moving the handle; the count is bounded by the bytes left
    // after fPosition.
    bool ReadDataAt(int32 offset, char** buffer, int length);
    // Reads the next line without its line end ("\n" or a zero byte); false at end of file.
    bool ReadALine(std::string* line);
    // Seeks the handle from the start and sets fPosition to where it landed.
    int32 GetToPosition(int32 offset);

protected:
    // Keeps the old size when the platform cannot tell.
    void StoreSize(BFile* file);
    // Called before the file is read or its handle replaced: a derived class that holds bytes
    // back writes them here. Does nothing here.
    virtual void BeforeFileAccess() {}
};

#endif
