#include <WindowCanvas.h>

#include <RenderPass.h>
#include <Window.h>

#include <cairo.h>

#include <cmath>

namespace {

cairo_surface_t* MakeSurface(BRect bounds) {
    return cairo_image_surface_create(CAIRO_FORMAT_RGB24,
        static_cast<int>(std::floor(bounds.Width())) + 1,
        static_cast<int>(std::floor(bounds.Height())) + 1);
}

}  // namespace

WindowCanvas::WindowCanvas(BWindow* window)
    : fSurface(MakeSurface(window->Bounds()), cairo_surface_destroy), fBounds(window->Bounds()) {}

WindowCanvas::~WindowCanvas() = default;

void WindowCanvas::Resize(BRect bounds) {
    if (bounds == fBounds)
        return;
    fSurface.reset(MakeSurface(bounds));
    fBounds = bounds;
}

BRect WindowCanvas::Redraw(BWindow* window, BRect damage) {
    if (cairo_surface_status(fSurface.get()) != CAIRO_STATUS_SUCCESS)
        return BRect();
    // Whole pixels of the picture: a damaged rectangle's edges are pixel centres, and a window's
    // bounds may be off the grid by a rounding error (a frame a third of the way down a screen).
    const BRect pixels(0, 0, cairo_image_surface_get_width(fSurface.get()) - 1,
        cairo_image_surface_get_height(fSurface.get()) - 1);
    damage = BRect(std::floor(damage.left), std::floor(damage.top), std::ceil(damage.right),
                 std::ceil(damage.bottom)) &
             pixels;
    if (!damage.IsValid())
        return BRect();
    cairo_t* context = cairo_create(fSurface.get());
    RenderPass::DrawWindow(window, context, BPoint(0, 0), damage);
    cairo_destroy(context);
    cairo_surface_flush(fSurface.get());
    return damage;
}

const unsigned char* WindowCanvas::Data() const {
    return cairo_image_surface_get_data(fSurface.get());
}

int32 WindowCanvas::Stride() const {
    return cairo_image_surface_get_stride(fSurface.get());
}

BRect WindowCanvas::Bounds() const {
    return fBounds;
}
