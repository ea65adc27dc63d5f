#include <FileReader.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Most source lines fit in one block: one call to the file per line.
constexpr size_t kLineBlockSize = 256;

}  // namespace

TFileReader::TFileReader(char* fileName) : fFileName(fileName) {
    OpenR(&fFile);
}

TFileReader::~TFileReader() {
    printf("TFileReader Destructor\n");
    delete fFile;
}

void TFileReader::OpenR(BFile** file) {
    BeforeFileAccess();
    delete *file;
    *file = new BFile();
    (*file)->SetTo(fFileName.c_str(), B_READ_ONLY);
    StoreSize(*file);
}

void TFileReader::StoreSize(BFile* file) {
    off_t size = 0;
    if (file->GetSize(&size) == B_OK)
        fSize = size;
}

bool TFileReader::ReadData(char** buffer, int length) {
    if (fFile == nullptr)
        return false;
    BeforeFileAccess();
    length = std::max(length, 0);
    *buffer = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (*buffer == nullptr)
        return false;
    ssize_t count = std::max<ssize_t>(fFile->Read(*buffer, length), 0);
    (*buffer)[count] = '\0';
    fPosition += count;
    return count == length;
}

bool TFileReader::ReadDataAt(int32 offset, char** buffer, int length) {
    if (fFile == nullptr)
        return false;
    BeforeFileAccess();
    StoreSize(fFile);
    // Bounded by the counter, not the offset: callers keep the two equal.
    off_t wanted = std::clamp<off_t>(length, 0, std::max<off_t>(fSize - fPosition, 0));
    *buffer = static_cast<char*>(malloc(wanted + 1));
    if (*buffer == nullptr)
        return false;
    ssize_t count = std::max<ssize_t>(fFile->ReadAt(offset, *buffer, wanted), 0);
    (*buffer)[count] = '\0';
    fPosition += count;
    return count == length;
}

bool TFileReader::ReadALine(std::string* line) {
    if (fFile == nullptr)
        return false;
    BeforeFileAccess();
    line->clear();
    StoreSize(fFile);
    if (fSize <= fPosition)
        return false;
    // A line end or a zero byte ends the line; so does the size just asked for, when the handle
    // stands before it.
    const char stops[] = {'\n', '\0'};
    char block[kLineBlockSize];
    for (;;) {
        size_t wanted = sizeof(block);
        const off_t position = fFile->Position();
        if (position >= 0 && position < fSize)
            wanted = std::min<off_t>(wanted, fSize - position);
        ssize_t count = fFile->ReadThrough(block, wanted, stops, sizeof(stops));
        if (count <= 0)
            break;
        fPosition += count;
        const char last = block[count - 1];
        if (last == '\n' || last == '\0') {
            line->append(block, count - 1);
            break;
        }
        line->append(block, count);
        if (fFile->Position() == fSize)
            break;
    }
    return true;
}

int32 TFileReader::GetToPosition(int32 offset) {
    off_t reached = fFile->Seek(offset, SEEK_SET);
    // A failed seek leaves the handle where it was (0 on a handle that never opened).
    if (reached < 0)
        reached = std::max<off_t>(fFile->Position(), 0);
    fPosition = reached;
    return fPosition;
}
