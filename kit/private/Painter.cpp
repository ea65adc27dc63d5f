/*
 * Paints the context's current path with an 8 by 8 two-colour pattern under a drawing mode. Fill
 * and Stroke hand Paint a callback; Paint maps the mode to cairo operators and colours, sets the
 * source and runs the callback. Subtract needs three passes over one path, so the callbacks use
 * the preserve calls and Paint clears the path after the last pass.
 */
#include <Painter.h>

#include <RenderPass.h>

#include <cairo.h>

namespace {

// Zero alpha makes this a source that leaves the pixels as they are under OVER and DIFFERENCE.
const rgb_color kClear = {0, 0, 0, 0};
const rgb_color kWhite = {255, 255, 255, 255};

bool IsUniform(const pattern& bits, uint8 row) {
    for (uint8 value : bits.data) {
        if (value != row)
            return false;
    }
    return true;
}

// The division drops the remainder: alpha 255 becomes 127, so an opaque blend keeps slightly more
// of the old pixel than it adds.
rgb_color HalfAlpha(rgb_color color) {
    color.alpha = static_cast<uint8>(color.alpha / 2);
    return color;
}

// ARGB32 pixels hold colours already multiplied by alpha: red 200 at alpha 128 is stored as 200 *
// 128 / 255 = 100. Rounding down keeps each channel at or below alpha.
uint32 Premultiplied(rgb_color color) {
    const uint32 alpha = color.alpha;
    auto channel = [alpha](uint8 value) { return static_cast<uint32>(value) * alpha / 255; };
    return (alpha << 24) | (channel(color.red) << 16) | (channel(color.green) << 8) |
           channel(color.blue);
}

}  // namespace

void Painter::Paint(cairo_t* canvas, const DrawState& state, const pattern& bits,
    const std::function<void(cairo_t*)>& draw) {
    cairo_save(canvas);
    auto pass = [&](cairo_operator_t op, rgb_color fore, rgb_color back) {
        cairo_set_operator(canvas, op);
        SetPatternSource(canvas, bits, fore, back);
        draw(canvas);
    };
    switch (state.mode) {
        case B_OP_OVER:
        case B_OP_ALPHA:
            pass(CAIRO_OPERATOR_OVER, state.high, kClear);
            break;
        case B_OP_ERASE:
            pass(CAIRO_OPERATOR_OVER, state.low, kClear);
            break;
        case B_OP_INVERT:
            pass(CAIRO_OPERATOR_DIFFERENCE, kWhite, kClear);
            break;
        case B_OP_ADD:
            pass(CAIRO_OPERATOR_ADD, state.high, state.low);
            break;
        case B_OP_SUBTRACT:
            // d - s is the inverse of (the inverse of d) + s.
            pass(CAIRO_OPERATOR_DIFFERENCE, kWhite, kWhite);
            // For opaque colours with d = 100 and s = 30 the passes give 155, 185, then 70. With d
            // = 20 the sum 235 + 30 stops at 255, so the result is 0.
            pass(CAIRO_OPERATOR_ADD, state.high, state.low);
            pass(CAIRO_OPERATOR_DIFFERENCE, kWhite, kWhite);
            break;
        case B_OP_BLEND:
            pass(CAIRO_OPERATOR_OVER, HalfAlpha(state.high), HalfAlpha(state.low));
            break;
        case B_OP_MIN:
            pass(CAIRO_OPERATOR_DARKEN, state.high, state.low);
            break;
        case B_OP_MAX:
            pass(CAIRO_OPERATOR_LIGHTEN, state.high, state.low);
            break;
        case B_OP_COPY:
        case B_OP_SELECT:
            pass(CAIRO_OPERATOR_OVER, state.high, state.low);
            break;
    }
    cairo_restore(canvas);
    // The path is not part of what cairo_restore puts back, so it is cleared separately.
    cairo_new_path(canvas);
}

void Painter::Fill(cairo_t* canvas, const DrawState& state, const pattern& bits) {
    Paint(canvas, state, bits, [](cairo_t* context) { cairo_fill_preserve(context); });
}

void Painter::Stroke(cairo_t* canvas, const DrawState& state, const pattern& bits) {
    Paint(canvas, state, bits, [&state](cairo_t* context) {
        SetLineMode(context, state);
        cairo_stroke_preserve(context);
    });
}

double Painter::LineWidth(const DrawState& state) {
    return state.penSize < 1 ? 1 : state.penSize;
}

void Painter::SetPatternSource(
    cairo_t* canvas, const pattern& bits, rgb_color fore, rgb_color back) {
    if (IsUniform(bits, 0xff) || IsUniform(bits, 0)) {
        RenderPass::SetSource(canvas, bits.data[0] != 0 ? fore : back);
        return;
    }
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    const int stride = cairo_image_surface_get_stride(tile);
    for (int row = 0; row < 8; row++) {
        uint32* pixels = reinterpret_cast<uint32*>(data + row * stride);
        // The highest bit is the leftmost pixel: row 0xf0 puts `fore` in columns 0 to 3 and `back`
        // in 4 to 7.
        for (int column = 0; column < 8; column++)
            pixels[column] = Premultiplied((bits.data[row] & (0x80 >> column)) != 0 ? fore : back);
    }
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t* source = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(source, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(source, CAIRO_FILTER_NEAREST);
    // The view's pixel (0, 0) is its first tile pixel: user space names pixel centres.
    cairo_matrix_t matrix;
    // The matrix maps user space to the tile: x = 9 becomes 9.5, which repeats to 1.5, the centre
    // of column 1.
    cairo_matrix_init_translate(&matrix, 0.5, 0.5);
    cairo_pattern_set_matrix(source, &matrix);
    cairo_set_source(canvas, source);
    // The context holds its own reference to the pattern, and the pattern one to the tile, so both
    // outlive these calls.
    cairo_pattern_destroy(source);
    cairo_surface_destroy(tile);
}

void Painter::SetLineMode(cairo_t* canvas, const DrawState& state) {
    cairo_set_line_width(canvas, LineWidth(state));
    switch (state.cap) {
        case B_ROUND_CAP:
            cairo_set_line_cap(canvas, CAIRO_LINE_CAP_ROUND);
            break;
        case B_SQUARE_CAP:
            cairo_set_line_cap(canvas, CAIRO_LINE_CAP_SQUARE);
            break;
        default:
            cairo_set_line_cap(canvas, CAIRO_LINE_CAP_BUTT);
            break;
    }
    switch (state.join) {
        case B_ROUND_JOIN:
            cairo_set_line_join(canvas, CAIRO_LINE_JOIN_ROUND);
            break;
        case B_BEVEL_JOIN:
            cairo_set_line_join(canvas, CAIRO_LINE_JOIN_BEVEL);
            break;
        default:
            cairo_set_line_join(canvas, CAIRO_LINE_JOIN_MITER);
            break;
    }
    // Cairo applies the limit to miter joins and bevels a corner that exceeds it.
    cairo_set_miter_limit(canvas, state.miterLimit);
}
