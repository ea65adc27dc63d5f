/*
 * Keeps a picture's pixels in a buffer of 32-bit words and copies pixel data into it. The
 * constructors all go through Allocate, which sets fStatus to B_OK only once the buffer exists;
 * SetBits and ImportBits refuse to work without that status.
 */
#include <Bitmap.h>

#include <algorithm>
#include <cstring>

namespace {

// 0 marks a colour space that cannot be stored, and Allocate then makes no buffer.
int32 BytesPerPixel(color_space space) {
    switch (space) {
        case B_RGB32:
        case B_RGBA32:
            return 4;
        case B_GRAY8:
            return 1;
        default:
            return 0;
    }
}

// Rows start on 32-bit boundaries, as the platform's do.
int32 RowBytes(BRect bounds, color_space space) {
    // Bounds 9 wide hold 10 pixels: 10 grey bytes are padded to 12, while 32-bit pixels take 40
    // and need no padding.
    const int32 bytes = (bounds.IntegerWidth() + 1) * BytesPerPixel(space);
    return (bytes + 3) / 4 * 4;
}

}  // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool needsContiguous)
    : fFlags((acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0) |
             (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0)) {
    Allocate(bounds, space, -1);
}

BBitmap::BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow) : fFlags(flags) {
    Allocate(bounds, space, bytesPerRow);
    if (fStatus == B_OK && (flags & B_BITMAP_CLEAR_TO_WHITE) != 0)
        memset(fPixels.data(), 0xff, BitsLength());
}

// A NULL source gives an invalid rectangle, so Allocate returns early and ImportBits changes
// nothing.
BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
    : BBitmap(source != nullptr ? source->Bounds() : BRect(),
          source != nullptr ? source->ColorSpace() : B_NO_COLOR_SPACE, acceptsViews,
          needsContiguous) {
    ImportBits(source);
}

BBitmap::~BBitmap() = default;

void BBitmap::Allocate(BRect bounds, color_space space, int32 bytesPerRow) {
    if (!bounds.IsValid() || BytesPerPixel(space) == 0)
        return;
    bounds.OffsetTo(0, 0);
    const int32 least = RowBytes(bounds, space);
    // A row length below the least, such as the -1 for no preference, becomes the least. A longer
    // one is rounded up: with a least of 40, 50 becomes 52.
    fBytesPerRow = bytesPerRow >= least ? (bytesPerRow + 3) / 4 * 4 : least;
    fBounds = bounds;
    fSpace = space;
    fPixels.assign(static_cast<size_t>(fBytesPerRow) * (bounds.IntegerHeight() + 1) / 4, 0);
    fStatus = B_OK;
}

status_t BBitmap::InitCheck() const {
    return fStatus;
}

bool BBitmap::IsValid() const {
    return fStatus == B_OK;
}

BRect BBitmap::Bounds() const {
    return fBounds;
}

color_space BBitmap::ColorSpace() const {
    return fSpace;
}

void* BBitmap::Bits() const {
    return fPixels.empty() ? nullptr : fPixels.data();
}

int32 BBitmap::BitsLength() const {
    return static_cast<int32>(fPixels.size() * 4);
}

int32 BBitmap::BytesPerRow() const {
    return fBytesPerRow;
}

uint32 BBitmap::Flags() const {
    return fFlags;
}

void BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space space) {
    if (data == nullptr || length <= 0 || offset < 0 || fStatus != B_OK)
        return;
    auto* bytes = reinterpret_cast<uint8*>(fPixels.data());
    const int32 room = BitsLength();
    if (space == fSpace) {
        // Bytes are copied as they are, row padding included, so the data must have this bitmap's
        // row length. What runs past the end is cut off.
        if (offset < room)
            memcpy(bytes + offset, data, std::min(length, room - offset));
        return;
    }
    if (space != B_GRAY8 || BytesPerPixel(fSpace) != 4)
        return;
    // Grey levels into 32-bit pixels, from the pixel at `offset`.
    const auto* grey = static_cast<const uint8*>(data);
    // Here `length` counts grey pixels but `offset` counts bytes of the bitmap. With 40 bytes of
    // room and offset 32, two pixels are written; a third would end at byte 43.
    for (int32 index = 0; index < length && offset + 4 * index + 3 < room; index++) {
        uint8* pixel = bytes + offset + 4 * index;
        pixel[0] = pixel[1] = pixel[2] = grey[index];
        pixel[3] = 255;
    }
}

status_t BBitmap::ImportBits(const BBitmap* bitmap) {
    if (bitmap == nullptr || fStatus != B_OK || bitmap->fSpace != fSpace ||
        bitmap->fBounds != fBounds)
        return B_BAD_VALUE;
    // The row length must come along, as the source's rows may be longer. The assignment may move
    // the buffer, so a pointer taken from Bits() before may no longer hold.
    fPixels = bitmap->fPixels;
    fBytesPerRow = bitmap->fBytesPerRow;
    return B_OK;
}

bool BBitmap::Lock() {
    // Counts nested calls and does not wait for another holder.
    fLocks++;
    return true;
}

void BBitmap::Unlock() {
    // An Unlock without a matching Lock is ignored, which keeps the count from going below 0.
    if (fLocks > 0)
        fLocks--;
}

bool BBitmap::IsLocked() const {
    return fLocks > 0;
}
