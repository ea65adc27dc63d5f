/*
 * Bytes go out either at the handle's position through WriteData or at a given offset through
 * WriteAtUnflushed, and both add what was really written to one counter. WriteData first calls
 * BeforeFileAccess and syncs afterwards; WriteAtUnflushed does neither, so its caller must handle
 * both. OpenW and Rewind zero the counter.
 */
#include <FileWriter.h>
#include <SyncScope.h>

#include <cstdio>
#include <cstring>

TFileWriter::TFileWriter(const char* fileName) : fFileName(fileName) {
    OpenW(&fFile);
}

TFileWriter::~TFileWriter() {
    printf("TFileWriter destructor \n");
    delete fFile;
}

void TFileWriter::OpenW(BFile** file) {
    // From the constructor this reaches the empty version here, as no derived part exists yet.
    BeforeFileAccess();
    delete *file;
    *file = new BFile();
    // No B_ERASE_FILE: the user's file keeps its content and is patched in place.
    (*file)->SetTo(fFileName.c_str(), B_READ_WRITE | B_CREATE_FILE);
    fBytesWritten = 0;
    SyncFile(*file);
}

void TFileWriter::OpenClose() {
    OpenW(&fFile);
}

void TFileWriter::Rewind() {
    if (fFile == nullptr || fFile->InitCheck() != B_OK) {
        OpenW(&fFile);
        return;
    }
    // BeforeFileAccess is not called on this path, so bytes held back by a derived class stay
    // held.
    fFile->Seek(0, SEEK_SET);
    fBytesWritten = 0;
    SyncFile(fFile);
}

bool TFileWriter::WriteData(const char* data, uint32 length) {
    if (fFile == nullptr)
        return false;
    BeforeFileAccess();
    ssize_t written = fFile->Write(data, length);
    if (written > 0)
        fBytesWritten += written;
    SyncFile(fFile);
    return written == static_cast<ssize_t>(length);
}

void TFileWriter::SyncFile(BFile* file) {
    TSyncScope* scope = TSyncScope::Current();
    if (scope == nullptr)
        file->Sync();
    else if (file->InitCheck() == B_OK)
        scope->Mark(fFileName);
}

bool TFileWriter::WriteALine(std::string line) {
    return WriteData(line.c_str(), strlen(line.c_str()));
}

bool TFileWriter::WriteAtUnflushed(off_t offset, const char* data, uint32 length) {
    if (fFile == nullptr)
        return false;
    ssize_t written = fFile->WriteAt(offset, data, length);
    if (written > 0)
        fBytesWritten += written;
    return written == static_cast<ssize_t>(length);
}
