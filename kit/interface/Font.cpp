/*
 * Describes a font as an index into PlainFont's table of faces, plus a size and attributes that
 * are stored and reported. Choosing a family, style or face comes down to finding that index, and
 * measuring hands the index and size to PlainFont. The free functions at the end list families and
 * styles by scanning the same table, so they agree with what SetFamilyAndStyle accepts.
 */
#include <Font.h>

#include <PlainFont.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Both setters ignore a value they cannot use, so a bad face or size would leave the default of
// face 0 at size 10.
BFont MakeFont(int32 face, float size) {
    BFont font;
    font.SetFamilyAndStyle(static_cast<uint32>(face));
    font.SetSize(size);
    return font;
}

// The standard fonts, made before any user code runs and never changed.
const BFont kPlainFont = MakeFont(PlainFont::kPlainFace, PlainFont::kDefaultSize);
const BFont kBoldFont = MakeFont(PlainFont::kBoldFace, 12);
const BFont kFixedFont = MakeFont(PlainFont::kFixedFace, 12);

// The first face of each family, in the table's order.
int32 FamilyFace(int32 familyIndex) {
    int32 found = -1;
    for (int32 face = 0; face < PlainFont::CountFaces(); face++) {
        // A NULL style finds the family's first face, so the comparison holds once per family, and
        // only then does `found` advance. With faces A Book, A Bold, B Book, index 1 passes face 0
        // (found 0), skips face 1 and returns 2.
        if (PlainFont::FindFace(PlainFont::Family(face), nullptr) == face && ++found == familyIndex)
            return face;
    }
    return -1;
}

// strncpy adds no terminator when the name fills all 63 bytes, so the last byte is set by hand.
// `into` must have room for 64 bytes, which both font_family and font_style have.
void CopyName(const char* name, char* into) {
    strncpy(into, name, B_FONT_FAMILY_LENGTH);
    into[B_FONT_FAMILY_LENGTH] = '\0';
}

}  // namespace

const BFont* be_plain_font = &kPlainFont;
const BFont* be_bold_font = &kBoldFont;
const BFont* be_fixed_font = &kFixedFont;

BFont::BFont() = default;

BFont::BFont(const BFont& font) = default;

BFont::BFont(const BFont* font) : BFont(font != nullptr ? *font : BFont()) {}

// Sets the face index and the face bits together so that they agree. Bits from an earlier SetFace,
// such as B_ITALIC_FACE, are dropped on success.
status_t BFont::SetFamilyAndStyle(const font_family family, const font_style style) {
    const int32 face = PlainFont::FindFace(family, style);
    if (face < 0)
        return B_NAME_NOT_FOUND;
    fFaceIndex = face;
    fFace = PlainFont::IsBold(face) ? B_BOLD_FACE : B_REGULAR_FACE;
    return B_OK;
}

void BFont::SetFamilyAndStyle(uint32 code) {
    // A code outside the table leaves the font as it was; a negative index cast to uint32 becomes
    // huge and is refused too. Going through the names lets the other overload set the face bits
    // as well.
    if (code < static_cast<uint32>(PlainFont::CountFaces()))
        SetFamilyAndStyle(PlainFont::Family(code), PlainFont::Style(code));
}

// Bold wins when both style bits are given. The lookup stores only the bold or regular bit, so the
// full value is put back afterwards: 0x0021 (bold and italic) picks the Bold style and Face()
// still returns 0x0021.
status_t BFont::SetFamilyAndFace(const font_family family, uint16 face) {
    const status_t status = SetFamilyAndStyle(family, (face & B_BOLD_FACE) != 0 ? "Bold" : "Book");
    if (status == B_OK)
        fFace = face;
    return status;
}

void BFont::GetFamilyAndStyle(font_family* family, font_style* style) const {
    if (family != nullptr)
        CopyName(PlainFont::Family(fFaceIndex), *family);
    if (style != nullptr)
        CopyName(PlainFont::Style(fFaceIndex), *style);
}

uint32 BFont::FamilyAndStyle() const {
    return static_cast<uint32>(fFaceIndex);
}

void BFont::SetSize(float size) {
    // Zero, negative and NaN sizes fail this test and leave the old size.
    if (size > 0)
        fSize = size;
}

float BFont::Size() const {
    return fSize;
}

void BFont::SetShear(float shear) {
    // Clamped to 45 through 135 degrees, with 90 as the default: 30 becomes 45 and 150 becomes
    // 135.
    fShear = shear < 45 ? 45 : (shear > 135 ? 135 : shear);
}

float BFont::Shear() const {
    return fShear;
}

void BFont::SetRotation(float rotation) {
    fRotation = rotation;
}

float BFont::Rotation() const {
    return fRotation;
}

void BFont::SetSpacing(uint8 spacing) {
    fSpacing = spacing;
}

uint8 BFont::Spacing() const {
    return fSpacing;
}

void BFont::SetEncoding(uint8 encoding) {
    fEncoding = encoding;
}

uint8 BFont::Encoding() const {
    return fEncoding;
}

// Without a bold or regular bit the style stays and only the reported bits change: B_ITALIC_FACE
// on a Bold font still measures as Bold, while Face() returns 0x0001.
void BFont::SetFace(uint16 face) {
    if ((face & (B_BOLD_FACE | B_REGULAR_FACE)) != 0)
        SetFamilyAndFace(PlainFont::Family(fFaceIndex), face);
    fFace = face;
}

uint16 BFont::Face() const {
    return fFace;
}

void BFont::SetFlags(uint32 flags) {
    fFlags = flags;
}

uint32 BFont::Flags() const {
    return fFlags;
}

bool BFont::IsFixed() const {
    return PlainFont::IsFixed(fFaceIndex);
}

float BFont::StringWidth(const char* string) const {
    return PlainFont::Width(string, fSize, fFaceIndex);
}

float BFont::StringWidth(const char* string, int32 length) const {
    if (string == nullptr || length <= 0)
        return 0;
    // PlainFont takes a terminated string, so the bytes are copied into one. strnlen stops at the
    // terminator or at `length`, whichever comes first: "Hello" with 2 measures "He", with 99 the
    // whole word. Lengths below 1 are turned away above, as a negative one would convert to a huge
    // size.
    return PlainFont::Width(
        std::string(string, strnlen(string, length)).c_str(), fSize, fFaceIndex);
}

// Both input arrays and widthArray need numStrings entries; a count of 0 or less writes nothing.
void BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
    float widthArray[]) const {
    for (int32 index = 0; index < numStrings; index++)
        widthArray[index] = StringWidth(stringArray[index], lengthArray[index]);
}

void BFont::GetHeight(font_height* height) const {
    if (height != nullptr)
        *height = PlainFont::Height(fSize, fFaceIndex);
}

BFont& BFont::operator=(const BFont& font) = default;

// Compares every field, the floats exactly. A field added to the class has to be added here too.
bool BFont::operator==(const BFont& font) const {
    return fFaceIndex == font.fFaceIndex && fSize == font.fSize && fShear == font.fShear &&
           fRotation == font.fRotation && fSpacing == font.fSpacing &&
           fEncoding == font.fEncoding && fFace == font.fFace && fFlags == font.fFlags;
}

bool BFont::operator!=(const BFont& font) const {
    return !(*this == font);
}

void BFont::PrintToStream() const {
    printf("BFont(\"%s\" \"%s\", %g)\n", PlainFont::Family(fFaceIndex),
        PlainFont::Style(fFaceIndex), fSize);
}

int32 BFont::FaceIndex() const {
    return fFaceIndex;
}

// Family indexes run without gaps from 0, so the first one that FamilyFace refuses is the count.
int32 count_font_families() {
    int32 count = 0;
    while (FamilyFace(count) >= 0)
        count++;
    return count;
}

status_t get_font_family(int32 index, font_family* name, uint32* flags) {
    const int32 face = FamilyFace(index);
    if (face < 0 || name == nullptr)
        return B_BAD_VALUE;
    CopyName(PlainFont::Family(face), *name);
    // The flags describe the family's first face.
    if (flags != nullptr)
        *flags = PlainFont::IsFixed(face) ? B_IS_FIXED : 0;
    return B_OK;
}

int32 count_font_styles(font_family family) {
    int32 count = 0;
    for (int32 face = 0; face < PlainFont::CountFaces(); face++)
        count += strcmp(PlainFont::Family(face), family) == 0 ? 1 : 0;
    return count;
}

status_t get_font_style(font_family family, int32 index, font_style* name, uint32* flags) {
    int32 seen = -1;
    for (int32 face = 0; face < PlainFont::CountFaces(); face++) {
        // `seen` advances only on a face of this family, since && skips the increment otherwise.
        // If the family holds faces 2 and 3, index 1 stops at face 3. An unknown family or an
        // index out of range runs off the end to B_BAD_VALUE.
        if (strcmp(PlainFont::Family(face), family) == 0 && ++seen == index) {
            if (name != nullptr)
                CopyName(PlainFont::Style(face), *name);
            if (flags != nullptr)
                *flags = PlainFont::IsFixed(face) ? B_IS_FIXED : 0;
            return B_OK;
        }
    }
    return B_BAD_VALUE;
}
