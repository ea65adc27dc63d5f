#ifndef KORVALINT_FONT_H
#define KORVALINT_FONT_H

// A typeface at a size, as views draw and measure text with it: one of the kit's DejaVu faces
// (DejaVu Sans, DejaVu Sans Mono, DejaVu Serif, each in Book and Bold).
#include <InterfaceDefs.h>

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// Character spacing.
enum {
    B_CHAR_SPACING = 0,
    B_STRING_SPACING = 1,
    B_BITMAP_SPACING = 2,
    B_FIXED_SPACING = 3,
};

// What SetFont takes from the font it is given.
enum {
    B_FONT_FAMILY_AND_STYLE = 0x00000001,
    B_FONT_SIZE = 0x00000002,
    B_FONT_SHEAR = 0x00000004,
    B_FONT_ROTATION = 0x00000008,
    B_FONT_SPACING = 0x00000010,
    B_FONT_ENCODING = 0x00000020,
    B_FONT_FACE = 0x00000040,
    B_FONT_FLAGS = 0x00000080,
    B_FONT_ALL = 0x000000ff,
};

// Faces.
enum {
    B_ITALIC_FACE = 0x0001,
    B_UNDERSCORE_FACE = 0x0002,
    B_NEGATIVE_FACE = 0x0004,
    B_OUTLINED_FACE = 0x0008,
    B_STRIKEOUT_FACE = 0x0010,
    B_BOLD_FACE = 0x0020,
    B_REGULAR_FACE = 0x0040,
};

enum {
    B_UNICODE_UTF8 = 0,
};

// What get_font_family and get_font_style say of a face.
enum {
    B_HAS_TUNED_FONT = 0x0001,
    B_IS_FIXED = 0x0002,
};

// Extra room a string gets at each character (nonspace) and each space.
struct escapement_delta {
    float nonspace;
    float space;
};

class BFont {
public:
    // The plain font: DejaVu Sans Book at 10.
    BFont();
    BFont(const BFont& font);
    explicit BFont(const BFont* font);

    // B_NAME_NOT_FOUND (the font unchanged) for a family or style the kit does not have; a NULL
    // style takes the family's first.
    status_t SetFamilyAndStyle(const font_family family, const font_style style);
    // A code that FamilyAndStyle gave.
    void SetFamilyAndStyle(uint32 code);
    // The family's Bold style for B_BOLD_FACE, its Book style otherwise.
    status_t SetFamilyAndFace(const font_family family, uint16 face);
    void GetFamilyAndStyle(font_family* family, font_style* style) const;
    uint32 FamilyAndStyle() const;

    void SetSize(float size);
    float Size() const;
    // Kept and reported; the kit draws every font upright and along the baseline.
    void SetShear(float shear);
    float Shear() const;
    void SetRotation(float rotation);
    float Rotation() const;
    void SetSpacing(uint8 spacing);
    uint8 Spacing() const;
    void SetEncoding(uint8 encoding);
    uint8 Encoding() const;
    // B_BOLD_FACE and B_REGULAR_FACE choose the family's Bold and Book styles; other faces are
    // kept and reported.
    void SetFace(uint16 face);
    uint16 Face() const;
    void SetFlags(uint32 flags);
    uint32 Flags() const;

    bool IsFixed() const;

    // Advances of UTF-8 text (0 for text that is not UTF-8); `length` counts bytes.
    float StringWidth(const char* string) const;
    float StringWidth(const char* string, int32 length) const;
    void GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
        float widthArray[]) const;
    void GetHeight(font_height* height) const;

    BFont& operator=(const BFont& font);
    bool operator==(const BFont& font) const;
    bool operator!=(const BFont& font) const;
    void PrintToStream() const;

private:
    friend class BView;

    // The index of the face in the kit's table of faces.
    int32 FaceIndex() const;

    int32 fFaceIndex = 0;
    float fSize = 10;
    float fShear = 90;
    float fRotation = 0;
    uint8 fSpacing = B_CHAR_SPACING;
    uint8 fEncoding = B_UNICODE_UTF8;
    uint16 fFace = B_REGULAR_FACE;
    uint32 fFlags = 0;
};

// The kit's standard fonts: plain (DejaVu Sans 10), bold (DejaVu Sans Bold 12) and fixed
// (DejaVu Sans Mono 12).
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

// The families and styles the kit has.
int32 count_font_families();
status_t get_font_family(int32 index, font_family* name, uint32* flags = nullptr);
int32 count_font_styles(font_family family);
status_t get_font_style(font_family family, int32 index, font_style* name, uint32* flags = nullptr);

#endif
