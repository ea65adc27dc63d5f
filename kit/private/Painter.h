#ifndef KORVALINT_PAINTER_H
#define KORVALINT_PAINTER_H

// Kit-private: source files outside the kit should not include this header.
// What a view draws with (colours, pattern bits, drawing mode, pen, line mode, font), and how a
// drawing call paints with it on a render pass's canvas: a pattern's set bits in the high colour
// and its clear ones in the low colour, met with the pixels there by the drawing mode.
#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>

#include <functional>

typedef struct _cairo cairo_t;

struct DrawState {
    rgb_color high = {0, 0, 0, 255};
    rgb_color low = {255, 255, 255, 255};
    drawing_mode mode = B_OP_COPY;
    source_alpha alphaSource = B_PIXEL_ALPHA;
    alpha_function alphaFunction = B_ALPHA_OVERLAY;
    float penSize = 1;
    BPoint pen;
    cap_mode cap = B_BUTT_CAP;
    join_mode join = B_MITER_JOIN;
    float miterLimit = B_DEFAULT_MITER_LIMIT;
    BFont font;
};

class Painter {
public:
    // Runs `draw` (which paints with the context's source and operator, keeping the path) once
    // for each pass the state's mode needs, then clears the path.
    static void Paint(cairo_t* canvas, const DrawState& state, const pattern& bits,
        const std::function<void(cairo_t*)>& draw);
    // Fills or strokes the context's current path.
    static void Fill(cairo_t* canvas, const DrawState& state, const pattern& bits);
    static void Stroke(cairo_t* canvas, const DrawState& state, const pattern& bits);
    // The width a stroke has with this pen size: a pen below one pixel still draws one.
    static double LineWidth(const DrawState& state);

private:
    // Makes the pattern, in `fore` for its set bits and `back` for its clear ones, the source.
    static void SetPatternSource(
        cairo_t* canvas, const pattern& bits, rgb_color fore, rgb_color back);
    static void SetLineMode(cairo_t* canvas, const DrawState& state);
};

#endif
