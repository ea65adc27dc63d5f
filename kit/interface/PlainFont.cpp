#include <PlainFont.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>

namespace {

// fonts-dejavu-core's file: read directly, so no font matching can put another face in its place.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The one face every context draws and measures with, made on first use and kept for the
// process (windows may still draw while it exits). Without the file, the toy API's match for the
// family name stands in.
cairo_font_face_t* Face() {
    static cairo_font_face_t* const face = [] {
        FT_Library library = nullptr;
        FT_Face file = nullptr;
        if (FT_Init_FreeType(&library) == 0) {
            if (FT_New_Face(library, kFontFile, 0, &file) == 0)
                return cairo_ft_font_face_create_for_ft_face(file, 0);
            FT_Done_FreeType(library);
        }
        return cairo_toy_font_face_create(
            PlainFont::kFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }();
    return face;
}

// Measuring needs a context; each call makes its own, so threads never share one.
struct Measurer {
    Measurer()
        : surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
          context(cairo_create(surface)) {}
    ~Measurer() {
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    cairo_surface_t* surface;
    cairo_t* context;
};

// The length of the UTF-8 sequence that `lead` starts, 0 for a byte that starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xc2 && lead <= 0xdf)
        return 2;
    if (lead >= 0xe0 && lead <= 0xef)
        return 3;
    if (lead >= 0xf0 && lead <= 0xf4)
        return 4;
    return 0;
}

}  // namespace

float PlainFont::Width(const char* text, float size) {
    if (text == nullptr || *text == '\0' || !IsValidText(text))
        return 0;
    Measurer measurer;
    Use(measurer.context, size);
    cairo_text_extents_t extents;
    cairo_text_extents(measurer.context, text, &extents);
    return static_cast<float>(extents.x_advance);
}

font_height PlainFont::Height(float size) {
    Measurer measurer;
    Use(measurer.context, size);
    cairo_font_extents_t extents;
    cairo_font_extents(measurer.context, &extents);
    font_height height;
    height.ascent = static_cast<float>(extents.ascent);
    height.descent = static_cast<float>(extents.descent);
    height.leading = static_cast<float>(extents.height - extents.ascent - extents.descent);
    return height;
}

void PlainFont::Use(cairo_t* context, float size) {
    cairo_set_font_face(context, Face());
    cairo_set_font_size(context, size);
    // Unhinted outlines and metrics: the same widths at every size and on every machine.
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), cairo_font_options_destroy);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(context, options.get());
}

bool PlainFont::IsValidText(const char* text) {
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0) {
        const int length = SequenceLength(*at);
        if (length == 0)
            return false;
        unsigned int code = length == 1 ? *at : *at & (0x7f >> length);
        for (int i = 1; i < length; i++) {
            if ((at[i] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (at[i] & 0x3f);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
            return false;
        at += length;
    }
    return true;
}
