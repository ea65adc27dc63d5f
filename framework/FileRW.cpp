#include <FileRW.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

TFileRW::TFileRW(const char* fileName)
    : TFileWriter(fileName), TFileReader(const_cast<char*>(fileName)) {}

TFileRW::~TFileRW() {
    printf("TFileRW Destructor\n");
}

void TFileRW::OpenRW(BFile** file) {
    delete *file;
    *file = new BFile();
    (*file)->SetTo(TFileReader::fFileName.c_str(), B_READ_WRITE);
    StoreSize(*file);
}

bool TFileRW::InsertALine(std::string text) {
    if (text.empty())
        return true;
    off_t oldSize = 0;
    TFileWriter::fFile->GetSize(&oldSize);
    return ReserveGrowth(text, oldSize) && MoveTail(text, oldSize);
}

// Writes the bytes that the insertion adds past the old end before anything moves, so a full
// disk or a size limit stops it while the old content is still whole. The move then overwrites
// them with their final content.
bool TFileRW::ReserveGrowth(const std::string& text, off_t oldSize) {
    BFile* file = TFileWriter::fFile;
    off_t end = std::max<off_t>(oldSize, GetPositionWriter());
    ssize_t written = file->WriteAt(end, text.data(), text.size());
    if (written > 0)
        fBytesWritten += written;
    if (written == static_cast<ssize_t>(text.size()) && file->Sync() == B_OK)
        return true;
    file->SetSize(oldSize);
    file->Sync();
    return false;
}

// Moves the tail down block by block, the writer one block behind the reads, so every block is
// read before the write that overwrites it. Reads stop at the old end: the reserved bytes past
// it are not part of the tail.
bool TFileRW::MoveTail(const std::string& text, off_t oldSize) {
    const int length = text.size();
    GetToPosition(GetPositionWriter());
    std::string carried = text;
    for (;;) {
        int32 offset = GetPositionWriter();
        int wanted = std::clamp<off_t>(oldSize - offset, 0, length);
        int32 before = fPosition;
        char* buffer = NULL;
        bool full = ReadDataAt(offset, &buffer, wanted) && wanted == length;
        if (buffer == NULL)
            return false;
        std::string block(buffer, fPosition - before);
        free(buffer);
        if (!WriteData(carried.data(), carried.size()))
            return false;
        if (!full)
            return WriteData(block.data(), block.size());
        carried = std::move(block);
    }
}

int32 TFileRW::GetPositionReader() {
    return TFileReader::fFile->Position();
}

int32 TFileRW::GetPositionWriter() {
    return TFileWriter::fFile->Position();
}

const char* TFileRW::GetFileName() {
    return TFileWriter::fFileName.c_str();
}

int32 TFileRW::ResetReader() {
    return GetToPosition(0);
}
