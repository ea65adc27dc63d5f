#ifndef KORVALINT_PLAIN_FONT_H
#define KORVALINT_PLAIN_FONT_H

// The kit's typefaces, the DejaVu faces of fonts-dejavu-core read from their files through
// cairo-ft, unhinted: the metrics that controls lay out with are those of the glyphs a render
// pass draws. A face is named by its index in the kit's table; 0 is the plain face.
#include <InterfaceDefs.h>

typedef struct _cairo cairo_t;

class PlainFont {
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    // The platform's plain font size: its ascent and descent fit the controls' 12-unit text rows.
    static constexpr float kDefaultSize = 10;
    // Indices of the faces that the kit's standard fonts use.
    static constexpr int32 kPlainFace = 0;
    static constexpr int32 kBoldFace = 1;
    static constexpr int32 kFixedFace = 2;

    // The table of faces: a family and style name each, fixed-width or not.
    static int32 CountFaces();
    static const char* Family(int32 face);
    static const char* Style(int32 face);
    static bool IsFixed(int32 face);
    static bool IsBold(int32 face);
    // The face of that family and style (a NULL style: the family's first), or -1.
    static int32 FindFace(const char* family, const char* style);

    // The advance of `text` (UTF-8) at `size`; 0 for NULL or text that is not valid UTF-8.
    static float Width(const char* text, float size, int32 face = kPlainFace);
    static font_height Height(float size, int32 face = kPlainFace);
    // Selects the face, the size and the rendering options on `context`.
    static void Use(cairo_t* context, float size, int32 face = kPlainFace);
    // Whether cairo can show `text`: a string that is not UTF-8 would put a context in error.
    static bool IsValidText(const char* text);
};

#endif
