#ifndef KORVALINT_BITMAP_H
#define KORVALINT_BITMAP_H

// Pixels in memory that a view draws with DrawBitmap: 32-bit B_RGB32 (blue, green, red, unused
// per pixel, as the platform lays them out), B_RGBA32 (the fourth byte alpha, not premultiplied)
// or 8-bit B_GRAY8; rows are BytesPerRow apart.
#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

enum {
    B_BITMAP_CLEAR_TO_WHITE = 0x00000001,
    B_BITMAP_ACCEPTS_VIEWS = 0x00000002,
    B_BITMAP_IS_AREA = 0x00000004,
    B_BITMAP_IS_LOCKED = 0x00000008,
    B_BITMAP_IS_CONTIGUOUS = 0x00000010,
    B_BITMAP_IS_OFFSCREEN = 0x00000020,
};

class BBitmap {
public:
    // Pixels for `bounds` (from (0, 0): its width + 1 by height + 1), cleared to 0.
    // `acceptsViews` is accepted for the platform's shape: views cannot draw into a bitmap here.
    BBitmap(
        BRect bounds, color_space space, bool acceptsViews = false, bool needsContiguous = false);
    BBitmap(BRect bounds, uint32 flags, color_space space, int32 bytesPerRow = -1);
    BBitmap(const BBitmap* source, bool acceptsViews = false, bool needsContiguous = false);
    virtual ~BBitmap();

    BBitmap(const BBitmap&) = delete;
    BBitmap& operator=(const BBitmap&) = delete;

    // B_OK, or B_BAD_VALUE for an empty rectangle or a colour space the kit does not hold.
    status_t InitCheck() const;
    bool IsValid() const;

    BRect Bounds() const;
    color_space ColorSpace() const;
    void* Bits() const;
    int32 BitsLength() const;
    int32 BytesPerRow() const;
    uint32 Flags() const;

    // Copies `length` bytes of `data`, laid out in `space`, into the pixels from byte `offset`:
    // B_RGB32 and B_RGBA32 as they are, B_GRAY8 into 32-bit pixels as grey.
    void SetBits(const void* data, int32 length, int32 offset, color_space space);
    // Copies the pixels of another bitmap of the same colour space and size.
    status_t ImportBits(const BBitmap* bitmap);

    // Accepted for the platform's shape: nothing but the caller uses the pixels.
    bool Lock();
    void Unlock();
    bool IsLocked() const;

private:
    void Allocate(BRect bounds, color_space space, int32 bytesPerRow);

    BRect fBounds;
    color_space fSpace = B_NO_COLOR_SPACE;
    int32 fBytesPerRow = 0;
    uint32 fFlags = 0;
    // mutable: Bits is const on the platform and hands out the pixels to write.
    mutable std::vector<uint32> fPixels;
    status_t fStatus = B_BAD_VALUE;
    int32 fLocks = 0;
};

#endif
