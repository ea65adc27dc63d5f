#include <PlainFont.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

struct FaceFile {
    const char* family;
    const char* style;
    const char* file;
    bool fixed;
    bool bold;
};

// fonts-dejavu-core's files: read directly, so no font matching can put another face in their
// place.
constexpr FaceFile kFaces[] = {
    {"DejaVu Sans", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, false},
    {"DejaVu Sans", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", false, true},
    {"DejaVu Sans Mono", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", true,
        false},
    {"DejaVu Sans Mono", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", true,
        true},
    {"DejaVu Serif", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", false, false},
    {"DejaVu Serif", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", false, true},
};
constexpr int32 kFaceCount = sizeof(kFaces) / sizeof(kFaces[0]);

int32 ValidFace(int32 face) {
    return face >= 0 && face < kFaceCount ? face : PlainFont::kPlainFace;
}

// One file's face, made on first use and kept for the process (windows may still draw while it
// exits). Without the file, the toy API's match for the family name stands in.
cairo_font_face_t* MakeFace(const FaceFile& face) {
    static FT_Library library = nullptr;
    if (library == nullptr && FT_Init_FreeType(&library) != 0)
        library = nullptr;
    FT_Face file = nullptr;
    if (library != nullptr && FT_New_Face(library, face.file, 0, &file) == 0)
        return cairo_ft_font_face_create_for_ft_face(file, 0);
    return cairo_toy_font_face_create(face.family, CAIRO_FONT_SLANT_NORMAL,
        face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

// Every face of the table, all made at once on first use, under the static's guard.
cairo_font_face_t* Face(int32 face) {
    static const std::array<cairo_font_face_t*, kFaceCount> faces = [] {
        std::array<cairo_font_face_t*, kFaceCount> made{};
        for (int32 index = 0; index < kFaceCount; index++)
            made[index] = MakeFace(kFaces[index]);
        return made;
    }();
    return faces[ValidFace(face)];
}

// Measuring needs a context, which threads never share: each thread keeps its own, set to the
// font it measured with last, since making one and setting its font cost more than a measure.
class Measurer {
public:
    Measurer()
        : fSurface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)),
          fContext(cairo_create(fSurface)) {}
    ~Measurer() {
        cairo_destroy(fContext);
        cairo_surface_destroy(fSurface);
    }
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    static Measurer& OfThisThread() {
        thread_local Measurer measurer;
        return measurer;
    }

    // The context, set to the face and size.
    cairo_t* For(float size, int32 face) {
        if (!fSet || size != fSize || face != fFace) {
            PlainFont::Use(fContext, size, face);
            fSet = true;
            fSize = size;
            fFace = face;
        }
        return fContext;
    }

private:
    cairo_surface_t* fSurface;
    cairo_t* fContext;
    bool fSet = false;
    float fSize = 0;
    int32 fFace = 0;
};

// What a measured width is kept by: hashed, since a design of thousands of sliders keeps as
// many texts, which an ordered map compares a dozen times for each look-up.
struct WidthKey {
    std::string text;
    float size;
    int32 face;

    bool operator==(const WidthKey& other) const = default;

    struct Hash {
        std::size_t operator()(const WidthKey& key) const {
            return std::hash<std::string>()(key.text) ^
                   (std::hash<float>()(key.size) * 31 + static_cast<std::size_t>(key.face));
        }
    };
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

int32 PlainFont::CountFaces() {
    return kFaceCount;
}

const char* PlainFont::Family(int32 face) {
    return kFaces[ValidFace(face)].family;
}

const char* PlainFont::Style(int32 face) {
    return kFaces[ValidFace(face)].style;
}

bool PlainFont::IsFixed(int32 face) {
    return kFaces[ValidFace(face)].fixed;
}

bool PlainFont::IsBold(int32 face) {
    return kFaces[ValidFace(face)].bold;
}

int32 PlainFont::FindFace(const char* family, const char* style) {
    if (family == nullptr)
        return -1;
    for (int32 index = 0; index < kFaceCount; index++) {
        if (strcmp(kFaces[index].family, family) == 0 &&
            (style == nullptr || strcmp(kFaces[index].style, style) == 0))
            return index;
    }
    return -1;
}

float PlainFont::Width(const char* text, float size, int32 face) {
    if (text == nullptr || *text == '\0' || !IsValidText(text))
        return 0;
    // Controls measure the same labels again and again (each new slider its default one): the
    // answers are kept by text, size and face, up to a bound that a long list cannot pass but
    // that holds the two labels (its name, then its own) of each of some thousands of sliders.
    static std::mutex lock;
    static std::unordered_map<WidthKey, float, WidthKey::Hash> known;
    constexpr std::size_t kKnownWidths = 32768;
    WidthKey key{text, size, ValidFace(face)};
    {
        std::lock_guard<std::mutex> guard(lock);
        auto found = known.find(key);
        if (found != known.end())
            return found->second;
    }
    cairo_text_extents_t extents;
    cairo_text_extents(Measurer::OfThisThread().For(size, face), text, &extents);
    const float width = static_cast<float>(extents.x_advance);
    std::lock_guard<std::mutex> guard(lock);
    if (known.size() >= kKnownWidths)
        known.clear();
    known.emplace(std::move(key), width);
    return width;
}

font_height PlainFont::Height(float size, int32 face) {
    // Lists ask for every item's; the answers are kept by size and face.
    static std::mutex lock;
    static std::map<std::pair<float, int32>, font_height> known;
    const std::pair<float, int32> key(size, ValidFace(face));
    {
        std::lock_guard<std::mutex> guard(lock);
        auto found = known.find(key);
        if (found != known.end())
            return found->second;
    }
    cairo_font_extents_t extents;
    cairo_font_extents(Measurer::OfThisThread().For(size, face), &extents);
    font_height height;
    height.ascent = static_cast<float>(extents.ascent);
    height.descent = static_cast<float>(extents.descent);
    height.leading = static_cast<float>(extents.height - extents.ascent - extents.descent);
    std::lock_guard<std::mutex> guard(lock);
    known[key] = height;
    return height;
}

void PlainFont::Use(cairo_t* context, float size, int32 face) {
    cairo_set_font_face(context, Face(face));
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
