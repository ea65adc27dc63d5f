#ifndef KORVALINT_RENDER_PASS_H
#define KORVALINT_RENDER_PASS_H

// Kit-private: source files outside the kit should not include this header.
// Draws a window's view tree into a cairo context, as a screenshot does: each view parent first,
// translated to its place and clipped to its bounds, its view colour filled, then its Draw (for a
// view with B_WILL_DRAW), its children, and, for the window's focused view, the focus mark over
// them.
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>

typedef struct _cairo cairo_t;
class BView;
class BWindow;

class RenderPass {
public:
    // Draws the window's content with its left-top pixel at `origin` of the context's user
    // space, one unit a pixel. The caller holds the window's lock.
    static void DrawWindow(BWindow* window, cairo_t* context, BPoint origin);
    // The same for the part of the window in `damage` (window coordinates): views outside it
    // are not drawn, and each Draw gets its part of it as the update rectangle.
    static void DrawWindow(BWindow* window, cairo_t* context, BPoint origin, BRect damage);
    // Makes `color`, its alpha included, what the context paints, fills and strokes with.
    static void SetSource(cairo_t* context, rgb_color color);

private:
    // `damage` is in the view's coordinates, within its bounds.
    static void DrawView(BView* view, cairo_t* context, BRect damage);
    // Draws a child whose part of its parent's damage (parent's coordinates) is not empty.
    static void DrawChild(BView* child, cairo_t* context, BRect parentDamage);
    static void DrawFocusMark(BView* view, cairo_t* context);
};

#endif
