#include <FileRW.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

TFileRW::TFileRW(const char* fileName)
    : TFileWriter(fileName), TFileReader(const_cast<char*>(fileName)) {}

TFileRW::~TFileRW() {
    WriteHeldBytes();
    printf("TFileRW Destructor\n");
}

void TFileRW::OpenRW(BFile** file) {
    BeforeFileAccess();
    delete *file;
    *file = new BFile();
    (*file)->SetTo(TFileReader::fFileName.c_str(), B_READ_WRITE);
    StoreSize(*file);
}

bool TFileRW::InsertALine(std::string text) {
    if (text.empty())
        return true;
    // Held bytes leave the file at the size they give it; otherwise the search just made
    // observed it, or the insertion does so now.
    if (fUnwrittenFrom < 0 && !fObserved)
        Observe(TFileWriter::fFile);
    const off_t oldSize = fSize;
    const off_t position = GetPositionWriter();
    const bool memoHolds = fSearchMemo.Holds(oldSize, fBytesWritten);
    const bool imageHolds = fImage.Holds(oldSize, fBytesWritten) && position <= oldSize;
    // Only an insertion into the image can hold its moved bytes back, and only for one scope.
    TSyncScope* scope = imageHolds ? TSyncScope::Current() : nullptr;
    if (!imageHolds || fHeldBy != scope)
        WriteHeldBytes();
    bool atLineStart = false;
    if (!MakeRoom(text, oldSize, scope != nullptr) ||
        !MoveTail(text, oldSize, imageHolds, scope, &atLineStart)) {
        WriteHeldBytes();
        fSearchMemo.Clear();
        fImage.Clear();
        fSeen.Clear();
        fObserved = false;
        return false;
    }
    // One flush for the whole change: its intermediate states are no consistent file anyway.
    SyncFile(TFileWriter::fFile);
    // Known without asking: the text went in at the position, or past the old end.
    fSize = std::max(oldSize, position) + static_cast<off_t>(text.size());
    if (imageHolds) {
        fImage.Inserted(position, text);
        fImage.Seal(fSize, fBytesWritten);
    } else {
        fImage.Clear();
    }
    if (!memoHolds) {
        fSearchMemo.Clear();
    } else {
        fSearchMemo.Inserted(position, text, atLineStart);
        fSearchMemo.Seal(fSize, fBytesWritten);
    }
    // The stat that takes the stamp replaces the one this insertion did not make before it.
    if (fUnwrittenFrom < 0 && (imageHolds || memoHolds))
        SealStamp();
    else
        fSeen.Clear();
    fObserved = false;
    return true;
}

TMarkerSearch TFileRW::Search(int32 written) {
    BFile* reader = TFileReader::fFile;
    fSearchMemo.Validate(fSize, written);
    fSearchMemo.Seal(fSize, fBytesWritten);
    if (!fImage.Holds(fSize, written))
        WriteHeldBytes();
    fImage.Refresh(reader, fSize, written, kImageBlocks * std::max<size_t>(fBlockSize, 1));
    if (!fImage.Holds(fSize, written))
        return TMarkerSearch(reader, fSize, BlockSize());
    fImage.Seal(fSize, fBytesWritten);
    return TMarkerSearch(fImage.Bytes(), fSize);
}

void TFileRW::RefreshSize() {
    if (fUnwrittenFrom < 0)
        Observe(TFileReader::fFile);
}

void TFileRW::Observe(BFile* file) {
    TFileStamp now;
    const bool known = now.Take(file);
    if (known)
        fSize = now.Size();
    if (!known || now != fSeen) {
        fImage.Clear();
        fSearchMemo.Clear();
    }
    fSeen = now;
    fObserved = known;
}

void TFileRW::SealStamp() {
    fObserved = false;
    // A size other than the one this change gave means another writer came in between.
    if (fSeen.Take(TFileWriter::fFile) && fSeen.Size() == fSize)
        return;
    fSeen.Clear();
    fImage.Clear();
    fSearchMemo.Clear();
}

void TFileRW::BeforeFileAccess() {
    WriteHeldBytes();
    fObserved = false;
}

status_t TFileRW::WriteHeldBytes() {
    if (fUnwrittenFrom < 0)
        return B_OK;
    const off_t from = fUnwrittenFrom;
    fUnwrittenFrom = -1;
    const off_t length = fImage.Length() - from;
    const ssize_t written = TFileWriter::fFile->WriteAt(from, fImage.Bytes() + from, length);
    status_t status = B_OK;
    if (written != length)
        status = written < 0 ? static_cast<status_t>(written) : static_cast<status_t>(B_IO_ERROR);
    else if (fReservedTo > fImage.Length())
        // The room reserved past the new end is freed; failing to only leaves it allocated.
        TFileWriter::fFile->SetSize(fImage.Length());
    fReservedTo = -1;
    if (fHeldBy != nullptr)
        fHeldBy->Release(this, status);
    fHeldBy = nullptr;
    if (status == B_OK)
        SealStamp();
    else
        fSeen.Clear();
    return status;
}

// Whether offset begins a line of the file: its start, or just after a terminator.
bool TFileRW::AtLineStart(off_t offset, off_t size) {
    if (offset == 0)
        return true;
    char before = 0;
    return offset <= size && TFileReader::fFile->ReadAt(offset - 1, &before, 1) == 1 &&
           (before == '\n' || before == '\0');
}

// Makes room for the bytes that the insertion adds past the old end before anything moves, so
// a full disk or a size limit stops it while the old content is still whole. An insertion that
// will hold its bytes back reserves the room and leaves the file as it is; any other writes
// those bytes, which the move then overwrites with their final content, so that it writes only
// inside the file's new size.
bool TFileRW::MakeRoom(const std::string& text, off_t oldSize, bool holding) {
    const off_t end = std::max<off_t>(oldSize, GetPositionWriter());
    if (holding) {
        const status_t status = Reserve(oldSize, end + static_cast<off_t>(text.size()));
        if (status == B_OK) {
            // Counted as the growth's write would be: the counters stay those of a write.
            fBytesWritten += static_cast<int32>(text.size());
            return true;
        }
        if (status == B_DEVICE_FULL || status == B_FILE_TOO_LARGE)
            return Refuse(oldSize);
    }
    if (WriteAtUnflushed(end, text.data(), text.size()))
        return true;
    return Refuse(oldSize);
}

// Reserves the file's room up to end: exactly at first, so that a file given one insertion has
// no room to free afterwards (freeing may wait for the disk), then ahead in steps that double
// so that a run of insertions makes few reservations; B_OK, or why not. A file system that
// cannot reserve is not asked again.
status_t TFileRW::Reserve(off_t oldSize, off_t end) {
    if (end <= fReservedTo)
        return B_OK;
    if (fCannotReserve)
        return B_UNSUPPORTED;
    BFile* file = TFileWriter::fFile;
    // Nothing reserved yet: nothing is held either, and the file ends at its old size.
    const off_t from = fReservedTo >= 0 ? fReservedTo : oldSize;
    off_t reached = fReservedTo >= 0 ? 2 * end : end;
    status_t status = file->Reserve(from, reached);
    // Near a full disk or the size limit, the room needed may still be there.
    if ((status == B_DEVICE_FULL || status == B_FILE_TOO_LARGE) && reached > end) {
        reached = end;
        status = file->Reserve(from, reached);
    }
    if (status == B_OK)
        fReservedTo = reached;
    else if (status != B_DEVICE_FULL && status != B_FILE_TOO_LARGE)
        fCannotReserve = true;
    return status;
}

// The insertion cannot be made: the file is cut back to its old size, unless room is reserved
// for held bytes: the file then still has the size they left it, and writing them frees the rest.
bool TFileRW::Refuse(off_t oldSize) {
    if (fReservedTo < 0) {
        BFile* file = TFileWriter::fFile;
        file->SetSize(oldSize);
        SyncFile(file);
    }
    return false;
}

// Moves the bytes from the write position to the old end down by the text's length, then the
// text fills the gap; *atLineStart tells whether the position began a line. The reader is left
// as the insertion leaves it: its handle at the insertion point, its counter at the old end.
bool TFileRW::MoveTail(const std::string& text, off_t oldSize, bool fromImage, TSyncScope* scope,
    bool* atLineStart) {
    const off_t position = GetPositionWriter();
    GetToPosition(position);
    const off_t tail = std::max<off_t>(oldSize - position, 0);
    bool moved;
    if (fromImage && scope != nullptr)
        moved = HoldTail(text, oldSize, scope, atLineStart);
    else if (fromImage)
        moved = MoveHeldTail(text, oldSize, atLineStart);
    else if (tail <= static_cast<off_t>(std::max<size_t>(fBlockSize, 1)))
        moved = MoveShortTail(text, oldSize, atLineStart);
    else
        moved = MoveLongTail(text, oldSize, atLineStart);
    if (!moved)
        return false;
    TFileWriter::fFile->Seek(std::max<off_t>(oldSize, position) + text.size(), SEEK_SET);
    return true;
}

// The image holds the tail and the byte before it: nothing is read. A tail that fits in a
// block goes out with the text in one write; a longer one first, then the text.
bool TFileRW::MoveHeldTail(const std::string& text, off_t oldSize, bool* atLineStart) {
    const off_t position = GetPositionWriter();
    const off_t tail = PassHeldTail(oldSize, atLineStart);
    const char* bytes = fImage.Bytes();
    if (tail > static_cast<off_t>(std::max<size_t>(fBlockSize, 1)))
        return WriteAtUnflushed(position + text.size(), bytes + position, tail) &&
               WriteAtUnflushed(position, text.data(), text.size());
    char* chunk = Chunk(text.size() + tail);
    memcpy(chunk, text.data(), text.size());
    memcpy(chunk + text.size(), bytes + position, tail);
    return WriteAtUnflushed(position, chunk, text.size() + tail);
}

// The same without a write: the text and the tail stay in the image, counted as written, and
// the bytes from the position on are held for the scope. The growth written before holds the
// text already when there is no tail.
bool TFileRW::HoldTail(
    const std::string& text, off_t oldSize, TSyncScope* scope, bool* atLineStart) {
    const off_t position = GetPositionWriter();
    const off_t tail = PassHeldTail(oldSize, atLineStart);
    fBytesWritten += static_cast<int32>(text.size() + tail);
    // A growth that was written holds the text already when there is no tail; a reserved one
    // holds nothing yet.
    if (tail == 0 && fReservedTo < 0)
        return true;
    fUnwrittenFrom = fUnwrittenFrom < 0 ? position : std::min(fUnwrittenFrom, position);
    // Held for one scope at a time: InsertALine wrote what another one held.
    if (fHeldBy == nullptr)
        scope->Hold(this);
    fHeldBy = scope;
    return true;
}

// Moves the reader's counter past the tail held in the image, as reading it would, and tells
// whether the write position begins a line; the tail's length.
off_t TFileRW::PassHeldTail(off_t oldSize, bool* atLineStart) {
    const off_t position = GetPositionWriter();
    const off_t tail = oldSize - position;
    const char* bytes = fImage.Bytes();
    fPosition += tail;
    *atLineStart = position == 0 || bytes[position - 1] == '\n' || bytes[position - 1] == '\0';
    return tail;
}

// A tail that fits in one block is read at once, with the byte before it, and written back
// behind the text in one write.
bool TFileRW::MoveShortTail(const std::string& text, off_t oldSize, bool* atLineStart) {
    const off_t position = GetPositionWriter();
    const off_t tail = std::max<off_t>(oldSize - position, 0);
    const off_t lead = position > 0 && position <= oldSize ? 1 : 0;
    char* bytes = Chunk(text.size() + tail);
    // The byte before the tail lands on the text's last byte, which is copied in after it.
    char* landing = bytes + text.size() - lead;
    const off_t wanted = lead + tail;
    if (wanted > 0 && TFileWriter::fFile->ReadAt(position - lead, landing, wanted) != wanted)
        return false;
    fPosition += tail;
    // Past the old end no line begins; at the start of the file one does.
    *atLineStart = lead > 0 ? landing[0] == '\n' || landing[0] == '\0' : position == 0;
    memcpy(bytes, text.data(), text.size());
    return WriteAtUnflushed(position, bytes, text.size() + tail);
}

// A longer tail moves in chunks, the last chunk first, so every chunk is read before anything
// is written over it. One chunk is held at a time, whatever the file's size.
bool TFileRW::MoveLongTail(const std::string& text, off_t oldSize, bool* atLineStart) {
    const off_t position = GetPositionWriter();
    *atLineStart = AtLineStart(position, oldSize);
    const off_t chunkSize = std::max<off_t>(fBlockSize, 1);
    char* chunk = Chunk(chunkSize);
    for (off_t end = oldSize; end > position;) {
        const off_t start = std::max<off_t>(position, end - chunkSize);
        if (!MoveChunk(start, end - start, text.size(), chunk))
            return false;
        end = start;
    }
    return WriteAtUnflushed(position, text.data(), text.size());
}

// Kept between insertions: most of them move a tail of about the same size.
char* TFileRW::Chunk(size_t size) {
    if (fChunkCapacity < size + 1) {
        fChunk = std::make_unique_for_overwrite<char[]>(size + 1);
        fChunkCapacity = size + 1;
    }
    return fChunk.get();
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
