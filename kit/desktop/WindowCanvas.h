#ifndef KORVALINT_WINDOW_CANVAS_H
#define KORVALINT_WINDOW_CANVAS_H

// Kit-private: source files outside the kit (its tests and benchmarks aside) should not include
// this header. A window's picture as the display shows it, kept between redraws so that only
// the damaged part is drawn again.
#include <Rect.h>

#include <memory>

typedef struct _cairo_surface cairo_surface_t;
class BWindow;

class WindowCanvas {
public:
    // A picture of the window's bounds; the caller holds the window's lock.
    explicit WindowCanvas(BWindow* window);
    ~WindowCanvas();

    // Follows the window's new bounds; the whole picture must then be drawn again.
    void Resize(BRect bounds);
    // Draws the part of the window in `damage` (window coordinates; clipped to the bounds) and
    // returns the part drawn, invalid when nothing was. The caller holds the window's lock.
    BRect Redraw(BWindow* window, BRect damage);

    // The picture in cairo's RGB24 layout, rows Stride() bytes apart.
    const unsigned char* Data() const;
    int32 Stride() const;
    BRect Bounds() const;

private:
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> fSurface;
    BRect fBounds;
};

#endif
