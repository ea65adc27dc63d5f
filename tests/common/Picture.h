#ifndef KORVALINT_PICTURE_H
#define KORVALINT_PICTURE_H

// A picture's pixels for probing: drawn in memory or read back from a PNG file, through cairo.
#include <InterfaceDefs.h>
#include <Rect.h>

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

class Picture {
public:
    // A white picture to draw into.
    Picture(int width, int height)
        : fSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        cairo_t* context = cairo_create(fSurface);
        cairo_set_source_rgb(context, 1, 1, 1);
        cairo_paint(context);
        cairo_destroy(context);
    }
    // A PNG file; IsValid is false when it cannot be read.
    explicit Picture(const std::string& pngPath)
        : fSurface(cairo_image_surface_create_from_png(pngPath.c_str())) {}
    ~Picture() { cairo_surface_destroy(fSurface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool IsValid() const { return cairo_surface_status(fSurface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return IsValid() ? cairo_image_surface_get_width(fSurface) : 0; }
    int Height() const { return IsValid() ? cairo_image_surface_get_height(fSurface) : 0; }
    cairo_surface_t* Surface() const { return fSurface; }

    // The pixel at (x, y), opaque pixels as they are; outside the picture, transparent black.
    rgb_color At(int x, int y) const {
        if (!IsValid() || x < 0 || y < 0 || x >= Width() || y >= Height())
            return rgb_color{0, 0, 0, 0};
        cairo_surface_flush(fSurface);
        const unsigned char* row =
            cairo_image_surface_get_data(fSurface) +
            static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(fSurface);
        const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
        // A picture without alpha (the kit writes RGB PNGs) leaves the top byte unused.
        const bool opaque = cairo_image_surface_get_format(fSurface) == CAIRO_FORMAT_RGB24;
        const uint8_t alpha = opaque ? 255 : pixel >> 24;
        if (alpha == 0)
            return rgb_color{0, 0, 0, 0};
        // Stored premultiplied.
        auto channel = [&](int shift) {
            return static_cast<uint8>(((pixel >> shift) & 0xff) * 255 / alpha);
        };
        return rgb_color{channel(16), channel(8), channel(0), alpha};
    }

    // The smallest rectangle (inclusive pixel edges) of `area` holding every pixel (x, y) for
    // which `matches(x, y)` holds; invalid when there is none.
    template <typename Match> BRect BoundsWhere(BRect area, Match matches) const {
        BRect found;
        for (int y = static_cast<int>(area.top); y <= static_cast<int>(area.bottom); y++) {
            for (int x = static_cast<int>(area.left); x <= static_cast<int>(area.right); x++) {
                if (matches(x, y))
                    found = found.IsValid() ? found | BRect(x, y, x, y) : BRect(x, y, x, y);
            }
        }
        return found;
    }

    // The smallest rectangle of `area` holding every pixel that is not `background`.
    BRect InkBounds(BRect area, rgb_color background) const {
        return BoundsWhere(area, [&](int x, int y) { return At(x, y) != background; });
    }

    // The smallest rectangle of `area` holding every pixel that is `colour`.
    BRect ColourBounds(BRect area, rgb_color colour) const {
        return BoundsWhere(area, [&](int x, int y) { return At(x, y) == colour; });
    }

    // How many pixels of `area` are `colour`.
    int Count(BRect area, rgb_color colour) const {
        int count = 0;
        for (int y = static_cast<int>(area.top); y <= static_cast<int>(area.bottom); y++) {
            for (int x = static_cast<int>(area.left); x <= static_cast<int>(area.right); x++)
                count += At(x, y) == colour ? 1 : 0;
        }
        return count;
    }

private:
    cairo_surface_t* fSurface;
};

#endif
