#ifndef KORVALINT_PLAIN_FONT_H
#define KORVALINT_PLAIN_FONT_H

// The kit's one typeface, DejaVu Sans read from its file through cairo-ft, unhinted: the metrics
// that controls lay out with are those of the glyphs a render pass draws.
#include <InterfaceDefs.h>

typedef struct _cairo cairo_t;

class PlainFont {
public:
    static constexpr const char* kFamily = "DejaVu Sans";
    // The platform's plain font size: its ascent and descent fit the controls' 12-unit text rows.
    static constexpr float kDefaultSize = 10;

    // The advance of `text` (UTF-8) at `size`; 0 for NULL or text that is not valid UTF-8.
    static float Width(const char* text, float size);
    static font_height Height(float size);
    // Selects the face, the size and the rendering options on `context`.
    static void Use(cairo_t* context, float size);
    // Whether cairo can show `text`: a string that is not UTF-8 would put a context in error.
    static bool IsValidText(const char* text);
};

#endif
