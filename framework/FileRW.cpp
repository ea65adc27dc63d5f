#include <FileRW.h>

#include <algorithm>
#include <cstdio>
#include <memory>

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
    const off_t position = GetPositionWriter();
    const bool memoHolds = fSearchMemo.Holds(oldSize, fBytesWritten);
    const bool atLineStart = memoHolds && AtLineStart(position, oldSize);
    if (!ReserveGrowth(text, oldSize) || !MoveTail(text, oldSize)) {
        fSearchMemo.Clear();
        return false;
    }
    // One flush for the whole change: its intermediate states are no consistent file anyway.
    SyncFile(TFileWriter::fFile);
    StoreSize(TFileReader::fFile);
    if (!memoHolds) {
        fSearchMemo.Clear();
        return true;
    }
    fSearchMemo.Inserted(position, text, atLineStart);
    fSearchMemo.Seal(oldSize + text.size(), fBytesWritten);
    return true;
}

// Whether offset begins a line of the file: its start, or just after a terminator.
bool TFileRW::AtLineStart(off_t offset, off_t size) {
    if (offset == 0)
        return true;
    char before = 0;
    return offset <= size && TFileReader::fFile->ReadAt(offset - 1, &before, 1) == 1 &&
           (before == '\n' || before == '\0');
}

// Writes the bytes that the insertion adds past the old end before anything moves, so a full
// disk or a size limit stops it while the old content is still whole. The move then overwrites
// them with their final content, and writes only inside the file's new size.
bool TFileRW::ReserveGrowth(const std::string& text, off_t oldSize) {
    off_t end = std::max<off_t>(oldSize, GetPositionWriter());
    if (WriteAtUnflushed(end, text.data(), text.size()))
        return true;
    BFile* file = TFileWriter::fFile;
    file->SetSize(oldSize);
    SyncFile(file);
    return false;
}

// Moves the bytes from the write position to the old end down by the text's length in chunks,
// the last chunk first, so every chunk is read before anything is written over it; then the
// text fills the gap. One chunk is held at a time, whatever the file's size. The reader is left
// as the insertion leaves it: its handle at the insertion point, its counter at the old end.
bool TFileRW::MoveTail(const std::string& text, off_t oldSize) {
    const off_t position = GetPositionWriter();
    GetToPosition(position);
    const off_t chunkSize = std::max<off_t>(fBlockSize, 1);
    const auto chunk = std::make_unique_for_overwrite<char[]>(
        std::min<off_t>(chunkSize, std::max<off_t>(oldSize - position, 0)) + 1);
    for (off_t end = oldSize; end > position;) {
        const off_t start = std::max<off_t>(position, end - chunkSize);
        if (!MoveChunk(start, end - start, text.size(), chunk.get()))
            return false;
        end = start;
    }
    if (!WriteAtUnflushed(position, text.data(), text.size()))
        return false;
    TFileWriter::fFile->Seek(std::max<off_t>(oldSize, position) + text.size(), SEEK_SET);
    return true;
}

bool TFileRW::MoveChunk(off_t start, size_t length, off_t shift, char* chunk) {
    ssize_t count = TFileWriter::fFile->ReadAt(start, chunk, length);
    if (count != static_cast<ssize_t>(length))
        return false;
    fPosition += count;
    return WriteAtUnflushed(start + shift, chunk, length);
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
