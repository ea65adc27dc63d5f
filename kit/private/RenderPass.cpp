#include <RenderPass.h>

#include <View.h>
#include <Window.h>

#include <cairo.h>

#include <mutex>

namespace {

// The view colour of a window's hidden root: a new view's, which nothing changes there.
const rgb_color kWindowColor = {255, 255, 255, 255};

// Windows on a display draw in their own threads at once; the glyphs and caches that cairo and
// FreeType share between them are drawn through one window at a time. Taken inside a window's
// lock, never held while taking one.
std::mutex& DrawingLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

void RenderPass::DrawWindow(BWindow* window, cairo_t* context, BPoint origin) {
    DrawWindow(window, context, origin, window->Bounds());
}

void RenderPass::DrawWindow(BWindow* window, cairo_t* context, BPoint origin, BRect damage) {
    damage = damage & window->Bounds();
    if (!damage.IsValid())
        return;
    std::lock_guard<std::mutex> drawing(DrawingLock());
    cairo_save(context);
    // Integer view coordinates name pixel centres.
    cairo_translate(context, origin.x + 0.5, origin.y + 0.5);
    // The window's own background, as its hidden root view fills it, under the views in it.
    cairo_rectangle(
        context, damage.left - 0.5, damage.top - 0.5, damage.Width() + 1, damage.Height() + 1);
    cairo_clip(context);
    SetSource(context, kWindowColor);
    cairo_paint(context);
    for (int32 index = 0; index < window->CountChildren(); index++)
        DrawChild(window->ChildAt(index), context, damage);
    cairo_restore(context);
}

void RenderPass::SetSource(cairo_t* context, rgb_color color) {
    cairo_set_source_rgba(
        context, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

void RenderPass::DrawView(BView* view, cairo_t* context, BRect damage) {
    const BRect frame = view->Frame();
    cairo_save(context);
    cairo_translate(context, frame.left, frame.top);
    cairo_rectangle(context, -0.5, -0.5, frame.Width() + 1, frame.Height() + 1);
    cairo_clip(context);
    // A scrolled view draws its own coordinates from its bounds' left-top on.
    const BPoint origin = view->Bounds().LeftTop();
    cairo_translate(context, -origin.x, -origin.y);
    if (view->ViewColor() != B_TRANSPARENT_COLOR) {
        SetSource(context, view->ViewColor());
        cairo_paint(context);
    }
    if ((view->Flags() & B_WILL_DRAW) != 0) {
        cairo_save(context);
        view->fCanvas = context;
        view->Draw(damage);
        view->fCanvas = nullptr;
        cairo_restore(context);
    }
    for (int32 index = 0; index < view->CountChildren(); index++)
        DrawChild(view->ChildAt(index), context, damage);
    if ((view->Flags() & B_DRAW_ON_CHILDREN) != 0) {
        cairo_save(context);
        view->fCanvas = context;
        view->DrawAfterChildren(damage);
        view->fCanvas = nullptr;
        cairo_restore(context);
    }
    if (view->IsFocus())
        DrawFocusMark(view, context);
    cairo_restore(context);
}

void RenderPass::DrawChild(BView* child, cairo_t* context, BRect parentDamage) {
    const BRect damage = child->ConvertFromParent(parentDamage) & child->Bounds();
    if (damage.IsValid())
        DrawView(child, context, damage);
}

void RenderPass::DrawFocusMark(BView* view, cairo_t* context) {
    // One unit wide on the view's edges: the outline a builder shows around a selected component.
    const BRect bounds = view->Bounds();
    SetSource(context, ui_color(B_KEYBOARD_NAVIGATION_COLOR));
    cairo_set_line_width(context, 1);
    cairo_rectangle(context, bounds.left, bounds.top, bounds.Width(), bounds.Height());
    cairo_stroke(context);
}
