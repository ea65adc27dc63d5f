/*
 * Implements the view tree of a window: nested rectangles that draw, convert coordinates, follow
 * their parent's size and pass messages upwards. AddChild and RemoveChild keep the parent and
 * window pointers of a whole subtree in step and run the attach and detach hooks around that.
 * Changes of frame, scroll position or content end as damage on the window or, without a canvas,
 * as a coalesced update message. Drawing calls take colours, font, pen and modes from the view's
 * DrawState and paint on fCanvas; while that is null they paint nothing. A running window must be
 * locked while its views are changed.
 */
#include <View.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <Desktop.h>
#include <Message.h>
#include <Painter.h>
#include <PlainFont.h>
#include <Polygon.h>
#include <RenderPass.h>
#include <ScrollBar.h>
#include <Window.h>
#include <WindowMessages.h>

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>

namespace {

// Whole coordinates name pixel centres throughout the drawing code, so the middle of a rectangle
// from 0 to 9 is 4.5, between two pixels.
BPoint Centre(BRect rect) {
    return BPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The pixels a rectangle names, edges included: from the first one's left-top corner to the
// last one's right-bottom corner.
void PixelRectPath(cairo_t* canvas, BRect rect) {
    // BRect(0, 0, 9, 9) has a Width of 9 but names ten pixels: the path runs from -0.5 to 9.5,
    // hence the half-pixel shift and the added 1.
    cairo_rectangle(canvas, rect.left - 0.5, rect.top - 0.5, rect.Width() + 1, rect.Height() + 1);
}

// An elliptical arc about `centre`; angles in degrees counterclockwise from the positive x axis,
// which is clockwise in the canvas's y-down space.
void ArcPath(cairo_t* canvas, BPoint centre, double radiusX, double radiusY, double startAngle,
    double arcAngle) {
    // A zero radius would give cairo_scale a matrix that cannot be inverted, which puts the canvas
    // into a lasting error state. No path is added instead.
    if (radiusX <= 0 || radiusY <= 0)
        return;
    const double degree = std::numbers::pi / 180;
    // The arc is a unit circle stretched by the matrix. Restoring the matrix keeps the path but
    // not the scale, so a later stroke has an even pen width instead of one stretched with the
    // ellipse.
    cairo_save(canvas);
    cairo_translate(canvas, centre.x, centre.y);
    cairo_scale(canvas, radiusX, radiusY);
    // The angles are negated because the canvas's y axis points down. A start of 0 with an arc of
    // 90 runs from 0 to -pi/2, from the rightmost point up to the top one, so it needs
    // cairo_arc_negative; a negative arc goes the other way round.
    const double from = -startAngle * degree;
    const double to = -(startAngle + arcAngle) * degree;
    if (arcAngle >= 0)
        cairo_arc_negative(canvas, 0, 0, 1, from, to);
    else
        cairo_arc(canvas, 0, 0, 1, from, to);
    cairo_restore(canvas);
}

// A closed ellipse path inscribed in the given extents (centre and radii).
void EllipsePath(cairo_t* canvas, BPoint centre, double radiusX, double radiusY) {
    if (radiusX <= 0 || radiusY <= 0)
        return;
    // Without a new subpath cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(canvas);
    ArcPath(canvas, centre, radiusX, radiusY, 0, 360);
    cairo_close_path(canvas);
}

// A rectangle with elliptical corners of the given radii (at most half its sides).
void RoundRectPath(cairo_t* canvas, BRect rect, double radiusX, double radiusY) {
    // A rectangle 40 wide and 20 high asked for radii of 30 gets 20 and 10, so that opposite
    // corners meet without overlapping. The rectangle must be valid: with a negative side the
    // bounds of clamp would cross, which is undefined.
    radiusX = std::clamp(radiusX, 0.0, rect.Width() / 2.0);
    radiusY = std::clamp(radiusY, 0.0, rect.Height() / 2.0);
    if (radiusX == 0 || radiusY == 0) {
        cairo_rectangle(canvas, rect.left, rect.top, rect.Width(), rect.Height());
        return;
    }
    const float insetX = static_cast<float>(radiusX);
    const float insetY = static_cast<float>(radiusY);
    cairo_new_sub_path(canvas);
    // The corners go counterclockwise from the right-top one. The straight sides need no calls of
    // their own, because cairo joins the current point to the start of the next arc with a line,
    // and closing the path adds the last side.
    ArcPath(canvas, BPoint(rect.right - insetX, rect.top + insetY), radiusX, radiusY, 0, 90);
    ArcPath(canvas, BPoint(rect.left + insetX, rect.top + insetY), radiusX, radiusY, 90, 90);
    ArcPath(canvas, BPoint(rect.left + insetX, rect.bottom - insetY), radiusX, radiusY, 180, 90);
    ArcPath(canvas, BPoint(rect.right - insetX, rect.bottom - insetY), radiusX, radiusY, 270, 90);
    cairo_close_path(canvas);
}

// A cairo picture of a bitmap's pixels: premultiplied where alpha counts, opaque otherwise.
cairo_surface_t* BitmapSurface(const BBitmap* bitmap, bool useAlpha) {
    // Bounds from 0 to 9 hold ten pixels, hence the added 1. The caller owns the returned surface
    // and must destroy it.
    const int width = bitmap->Bounds().IntegerWidth() + 1;
    const int height = bitmap->Bounds().IntegerHeight() + 1;
    const bool alpha = useAlpha && bitmap->ColorSpace() == B_RGBA32;
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    // cairo requires a flush before its pixels are written directly and cairo_surface_mark_dirty
    // afterwards; otherwise it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const auto* source = static_cast<const uint8*>(bitmap->Bits());
    const bool grey = bitmap->ColorSpace() == B_GRAY8;
    for (int y = 0; y < height; y++) {
        // The two row lengths are kept apart because cairo chooses its own stride, which need not
        // equal the bitmap's BytesPerRow.
        const uint8* row = source + static_cast<ptrdiff_t>(y) * bitmap->BytesPerRow();
        auto* out = reinterpret_cast<uint32*>(target + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; x++) {
            // A grey pixel is one byte used for all three colours. Pixels of other colour spaces
            // are read as four bytes: blue, green, red, alpha.
            const uint8* pixel = grey ? row + x : row + 4 * x;
            const uint32 blue = pixel[0];
            const uint32 green = grey ? pixel[0] : pixel[1];
            const uint32 red = grey ? pixel[0] : pixel[2];
            const uint32 a = alpha ? pixel[3] : 255;
            // cairo expects colours already multiplied by alpha, in one native 32-bit word. Red
            // 200 at alpha 128 is stored as 200 * 128 / 255 = 100; with alpha 255 the colours stay
            // as they were.
            out[x] = (a << 24) | (red * a / 255 << 16) | (green * a / 255 << 8) | (blue * a / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Reads points[0] without a check, so the count must be at least 1. StrokePolygon and FillPolygon
// ensure that by turning away fewer than two and three points.
void PolygonPath(cairo_t* canvas, const BPoint* points, int32 count, bool closed) {
    cairo_move_to(canvas, points[0].x, points[0].y);
    for (int32 index = 1; index < count; index++)
        cairo_line_to(canvas, points[index].x, points[index].y);
    if (closed)
        cairo_close_path(canvas);
}

// What an edge field of a resizing mode may hold.
constexpr uint32 kFollowsBottom = 3;
constexpr uint32 kFollowsRight = 4;
constexpr uint32 kFollowsCentre = 5;

// How far an edge moves when the parent grows by `delta` along the edge's axis: an edge that
// follows the parent's far side moves with it, one that follows the centre moves half as far,
// and one that follows the near side (or nothing) stays.
float EdgeShift(uint32 follows, uint32 farSide, float delta) {
    // For a parent 20 wider, an edge that follows the right moves 20, one that follows the centre
    // 10, and another value 0. A shrinking parent gives a negative delta and moves the edges back.
    if (follows == farSide)
        return delta;
    if (follows == kFollowsCentre)
        return delta / 2;
    return 0;
}

}  // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fFrame(frame), fResizingMode(resizingMode), fFlags(flags),
      fState(std::make_unique<DrawState>()) {}

BView::~BView() {
    // The scroll bars outlive this view or go separately, so they must drop their pointer to it
    // first. The cast picks the overload of SetTarget that takes a view.
    for (BScrollBar* bar : {fHorizontalBar, fVerticalBar}) {
        if (bar != nullptr)
            bar->SetTarget(static_cast<BView*>(nullptr));
    }
    // Leaving the parent also detaches the whole subtree from the window. Since this runs in the
    // base destructor, the hooks called for this view are BView's own and not a subclass's; code
    // that depends on its overrides must remove the view before deleting it.
    if (fParentView != nullptr)
        fParentView->RemoveChild(this);
    // A view owns its children. Each is unlinked before it is deleted, so that its own destructor
    // finds no parent to call back into while this list is being emptied.
    while (!fChildViews.empty()) {
        BView* child = fChildViews.back();
        RemoveChild(child);
        delete child;
    }
    // Still set only for a view that had no parent to leave, since RemoveChild clears the window
    // pointer of the others.
    if (fWindow != nullptr)
        DetachFromWindow();
}

BRect BView::Frame() const {
    return fFrame;
}

BRect BView::Bounds() const {
    // The view's own coordinates start at the scroll position, not at zero. A frame of (10, 20,
    // 110, 70) scrolled to (0, 30) has the bounds (0, 30, 100, 80).
    return BRect(fScrollOrigin.x, fScrollOrigin.y, fScrollOrigin.x + fFrame.Width(),
        fScrollOrigin.y + fFrame.Height());
}

void BView::MoveTo(BPoint where) {
    CheckLock("MoveTo");
    SetFrame(fFrame.OffsetToCopy(where.x, where.y));
}

void BView::MoveTo(float x, float y) {
    MoveTo(BPoint(x, y));
}

void BView::MoveBy(float dx, float dy) {
    MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void BView::ResizeTo(float width, float height) {
    CheckLock("ResizeTo");
    // Width and height are distances between edge pixels, as in BRect: ResizeTo(9, 9) makes a view
    // of ten by ten pixels.
    SetFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
}

void BView::ResizeBy(float dWidth, float dHeight) {
    ResizeTo(fFrame.Width() + dWidth, fFrame.Height() + dHeight);
}

void BView::GetPreferredSize(float* width, float* height) {
    if (width != nullptr)
        *width = fFrame.Width();
    if (height != nullptr)
        *height = fFrame.Height();
}

void BView::ResizeToPreferred() {
    float width = 0;
    float height = 0;
    // GetPreferredSize is virtual, so a subclass decides the size here; BView's own answer is the
    // present size, which makes this call change nothing.
    GetPreferredSize(&width, &height);
    ResizeTo(width, height);
}

void BView::SetResizingMode(uint32 mode) {
    CheckLock("SetResizingMode");
    fResizingMode = mode;
}

uint32 BView::ResizingMode() const {
    return fResizingMode;
}

void BView::SetFlags(uint32 flags) {
    CheckLock("SetFlags");
    fFlags = flags;
    // The flags include the wish for pulses, so the window is told again after a change, just as
    // AttachTo tells it at first.
    if (fWindow != nullptr)
        fWindow->NotePulseNeed(this);
}

uint32 BView::Flags() const {
    return fFlags;
}

void BView::AddChild(BView* child, BView* before) {
    CheckLock("AddChild");
    // The child is left untouched when it is refused, here or below, and stays the caller's to
    // delete.
    if (child == nullptr || child == this || child->fIsTopView)
        return;
    if (child->fParentView != nullptr) {
        fprintf(stderr, "BView::AddChild: \"%s\" already has a parent\n", child->Name());
        return;
    }
    // Appending needs no search: a scan per child would make adding N children quadratic.
    auto place = before != nullptr ? std::find(fChildViews.begin(), fChildViews.end(), before)
                                   : fChildViews.end();
    // Order in this list is depth: later children are drawn over earlier ones and are asked first
    // by ViewAt. A `before` that is not a child here is not found, and the new view is appended.
    fChildViews.insert(place, child);
    child->fParentView = this;
    if (fWindow != nullptr) {
        // The whole subtree gets its window before the first hook runs, so AttachedToWindow can
        // already rely on the window of its children.
        child->AttachTo(fWindow);
        child->CallAttached();
    }
}

// Unlinks a direct child without deleting it; the caller owns it afterwards. Returns false for
// null or for a view whose parent is another one.
bool BView::RemoveChild(BView* child) {
    CheckLock("RemoveChild");
    if (child == nullptr || child->fParentView != this)
        return false;
    if (fWindow != nullptr) {
        // What the child covered is drawn again without it.
        DamageOnDisplay(child->Frame());
        // The hooks run while Window() still answers; DetachFromWindow then clears the pointer
        // throughout the subtree.
        child->CallDetached();
        child->DetachFromWindow();
    }
    // From the back: views are mostly removed in the reverse of the order they were added.
    fChildViews.erase(std::find(fChildViews.rbegin(), fChildViews.rend(), child).base() - 1);
    child->fParentView = nullptr;
    return true;
}

bool BView::RemoveSelf() {
    return fParentView != nullptr && fParentView->RemoveChild(this);
}

BView* BView::Parent() const {
    // The hidden top view is kept from callers: a view directly on the window reports no parent.
    // Code in this class that must reach the top view uses fParentView instead.
    return fParentView != nullptr && !fParentView->fIsTopView ? fParentView : nullptr;
}

BWindow* BView::Window() const {
    return fWindow;
}

BView* BView::ChildAt(int32 index) const {
    if (index < 0 || index >= CountChildren())
        return nullptr;
    return fChildViews[index];
}

int32 BView::CountChildren() const {
    return static_cast<int32>(fChildViews.size());
}

// Searches depth first, starting with this view itself, and returns the first match, so of two
// views with the same name the one earlier in the tree wins.
BView* BView::FindView(const char* name) const {
    if (name == nullptr || *name == '\0')
        return nullptr;
    // The hidden top view's name is empty, so it never matches.
    if (strcmp(Name(), name) == 0)
        return const_cast<BView*>(this);
    for (BView* child : fChildViews) {
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

void BView::MakeFocus(bool focus) {
    CheckLock("MakeFocus");
    if (fWindow == nullptr)
        return;
    // Giving up the focus acts only for the view that holds it; otherwise MakeFocus(false) on one
    // view would take the focus from another.
    if (focus)
        fWindow->SetFocus(this);
    else if (IsFocus())
        fWindow->SetFocus(nullptr);
}

bool BView::IsFocus() const {
    return fWindow != nullptr && fWindow->fFocus == this;
}

void BView::Invalidate() {
    Invalidate(Bounds());
}

// The rectangle is in this view's coordinates. It counts only with a canvas; the headless message
// names just the view, and fUpdatePending goes along so that repeated calls can be merged into one
// update.
void BView::Invalidate(BRect rect) {
    CheckLock("Invalidate");
    // On a display the window draws the damaged part; headless, Draw runs without a canvas.
    if (fWindow != nullptr && !DamageOnDisplay(rect))
        fWindow->PostCoalesced(kUpdate, this, &fUpdatePending);
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool) {
    const BDesktop::MouseState state = BDesktop::Default().ReadMouse();
    if (location != nullptr)
        *location = ConvertFromScreen(state.where);
    if (buttons != nullptr)
        *buttons = state.buttons;
}

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler*) {
    CheckLock("DragMessage");
    if (message == nullptr || fWindow == nullptr)
        return;
    BDesktop& desktop = BDesktop::Default();
    const BPoint pointer = ConvertFromScreen(desktop.DragPointer());
    // The second argument is where inside the dragged rectangle the pointer holds it. With the
    // pointer at (30, 40) and the rectangle's left-top at (20, 25) it is (10, 15).
    desktop.StartDrag(*message, pointer - dragRect.LeftTop());
}

void BView::SetMouseEventMask(uint32 mask, uint32) {
    if (fWindow != nullptr && (mask & B_POINTER_EVENTS) != 0)
        fWindow->fMouseGrab = this;
}

void BView::SetViewColor(rgb_color color) {
    CheckLock("SetViewColor");
    // Only stores the colour; a caller that wants it seen at once must also call Invalidate.
    fViewColor = color;
}

void BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) {
    SetViewColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::ViewColor() const {
    return fViewColor;
}

void BView::SetHighColor(rgb_color color) {
    fState->high = color;
}

void BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) {
    SetHighColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::HighColor() const {
    return fState->high;
}

void BView::SetLowColor(rgb_color color) {
    fState->low = color;
}

void BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) {
    SetLowColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::LowColor() const {
    return fState->low;
}

void BView::SetFont(const BFont* font, uint32 mask) {
    if (font == nullptr)
        return;
    BFont& mine = fState->font;
    // B_FONT_ALL is a set of bits, and only a mask holding them all copies the font whole. A
    // smaller mask changes just what it names: B_FONT_SIZE alone keeps the family, face and the
    // rest.
    if ((mask & B_FONT_ALL) == B_FONT_ALL) {
        mine = *font;
        return;
    }
    if ((mask & B_FONT_FAMILY_AND_STYLE) != 0)
        mine.SetFamilyAndStyle(font->FamilyAndStyle());
    if ((mask & B_FONT_SIZE) != 0)
        mine.SetSize(font->Size());
    if ((mask & B_FONT_SHEAR) != 0)
        mine.SetShear(font->Shear());
    if ((mask & B_FONT_ROTATION) != 0)
        mine.SetRotation(font->Rotation());
    if ((mask & B_FONT_SPACING) != 0)
        mine.SetSpacing(font->Spacing());
    if ((mask & B_FONT_ENCODING) != 0)
        mine.SetEncoding(font->Encoding());
    if ((mask & B_FONT_FACE) != 0)
        mine.SetFace(font->Face());
    if ((mask & B_FONT_FLAGS) != 0)
        mine.SetFlags(font->Flags());
}

void BView::GetFont(BFont* font) const {
    if (font != nullptr)
        *font = fState->font;
}

void BView::SetFontSize(float size) {
    fState->font.SetSize(size);
}

float BView::FontSize() const {
    return fState->font.Size();
}

void BView::GetFontHeight(font_height* height) const {
    fState->font.GetHeight(height);
}

float BView::StringWidth(const char* string) const {
    return fState->font.StringWidth(string);
}

float BView::StringWidth(const char* string, int32 length) const {
    return fState->font.StringWidth(string, length);
}

void BView::SetDrawingMode(drawing_mode mode) {
    fState->mode = mode;
}

drawing_mode BView::DrawingMode() const {
    return fState->mode;
}

void BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc) {
    fState->alphaSource = srcAlpha;
    fState->alphaFunction = alphaFunc;
}

void BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const {
    if (srcAlpha != nullptr)
        *srcAlpha = fState->alphaSource;
    if (alphaFunc != nullptr)
        *alphaFunc = fState->alphaFunction;
}

void BView::MovePenTo(BPoint point) {
    fState->pen = point;
}

void BView::MovePenTo(float x, float y) {
    MovePenTo(BPoint(x, y));
}

void BView::MovePenBy(float x, float y) {
    MovePenTo(fState->pen + BPoint(x, y));
}

BPoint BView::PenLocation() const {
    return fState->pen;
}

void BView::SetPenSize(float size) {
    // A negative size is stored as 0.
    fState->penSize = size < 0 ? 0 : size;
}

float BView::PenSize() const {
    return fState->penSize;
}

void BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit) {
    fState->cap = lineCap;
    fState->join = lineJoin;
    fState->miterLimit = miterLimit;
}

cap_mode BView::LineCapMode() const {
    return fState->cap;
}

join_mode BView::LineJoinMode() const {
    return fState->join;
}

float BView::LineMiterLimit() const {
    return fState->miterLimit;
}

void BView::PushState() {
    // Saves a copy of the whole DrawState, with colours, font, pen and modes. The scroll position
    // and the canvas are fields of the view and are not part of it.
    fSavedStates.push_back(*fState);
}

void BView::PopState() {
    // A pop without a matching push is ignored and leaves the state as it is.
    if (fSavedStates.empty())
        return;
    *fState = fSavedStates.back();
    fSavedStates.pop_back();
}

// The render pass has moved the canvas's origin to this view's left-top pixel centre.
void BView::PaintPath(const std::function<void(cairo_t*)>& path, const ::pattern& p, bool stroke) {
    // Lines, rectangles, ellipses, arcs and polygons all end here. The callback only adds the
    // path, in view coordinates; Painter then applies the pen, pattern and mode of fState.
    if (fCanvas == nullptr)
        return;
    // cairo keeps the current path between calls, so leftovers would be painted along with this
    // shape.
    cairo_new_path(fCanvas);
    path(fCanvas);
    if (stroke)
        Painter::Stroke(fCanvas, *fState, p);
    else
        Painter::Fill(fCanvas, *fState, p);
}

void BView::StrokeLine(BPoint toPoint, ::pattern p) {
    StrokeLine(fState->pen, toPoint, p);
}

void BView::StrokeLine(BPoint start, BPoint end, ::pattern p) {
    // The pen moves even when there is no canvas, so a chain of StrokeLine(toPoint) calls leaves
    // the same pen position headless as on a display.
    fState->pen = end;
    if (fCanvas == nullptr)
        return;
    // A butt-capped line still covers its end pixels whole, as on the platform.
    const cap_mode cap = fState->cap;
    // A square cap adds half the pen's width at both ends. With a pen of 1, a line from x 0 to 9
    // then covers -0.5 to 9.5, ten whole pixels. The caller's cap is put back after painting.
    if (cap == B_BUTT_CAP)
        fState->cap = B_SQUARE_CAP;
    PaintPath(
        [&](cairo_t* canvas) {
            cairo_move_to(canvas, start.x, start.y);
            cairo_line_to(canvas, end.x, end.y);
        },
        p, true);
    fState->cap = cap;
}

void BView::StrokeRect(BRect rect, ::pattern p) {
    if (!rect.IsValid())
        return;
    PaintPath(
        [&](cairo_t* canvas) {
            // The outline runs through the centres of the edge pixels, unlike PixelRectPath, so a
            // pen of 1 covers just those pixels and the outside matches FillRect of the same
            // rectangle.
            cairo_rectangle(canvas, rect.left, rect.top, rect.Width(), rect.Height());
        },
        p, true);
}

void BView::FillRect(BRect rect, ::pattern p) {
    if (!rect.IsValid())
        return;
    PaintPath([&](cairo_t* canvas) { PixelRectPath(canvas, rect); }, p, false);
}

void BView::InvertRect(BRect rect) {
    // Only the mode is borrowed for the one fill; saving it here avoids copying the whole state
    // with PushState.
    const drawing_mode mode = fState->mode;
    fState->mode = B_OP_INVERT;
    FillRect(rect);
    fState->mode = mode;
}

void BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p) {
    if (!rect.IsValid())
        return;
    PaintPath([&](cairo_t* canvas) { RoundRectPath(canvas, rect, xRadius, yRadius); }, p, true);
}

void BView::FillRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p) {
    if (!rect.IsValid())
        return;
    // Filled shapes cover their edge pixels whole.
    const BRect pixels = rect.InsetByCopy(-0.5, -0.5);
    PaintPath([&](cairo_t* canvas) { RoundRectPath(canvas, pixels, xRadius, yRadius); }, p, false);
}

void BView::StrokeEllipse(BRect rect, ::pattern p) {
    if (!rect.IsValid())
        return;
    StrokeEllipse(Centre(rect), rect.Width() / 2, rect.Height() / 2, p);
}

void BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, ::pattern p) {
    PaintPath([&](cairo_t* canvas) { EllipsePath(canvas, center, xRadius, yRadius); }, p, true);
}

void BView::FillEllipse(BRect rect, ::pattern p) {
    if (!rect.IsValid())
        return;
    const BPoint centre = Centre(rect);
    PaintPath(
        [&](cairo_t* canvas) {
            // Half a pixel is added on each side so that the edge pixels are filled whole: a
            // rectangle from 0 to 10 gets a radius of 5.5 about its centre 5.
            EllipsePath(canvas, centre, (rect.Width() + 1) / 2, (rect.Height() + 1) / 2);
        },
        p, false);
}

void BView::FillEllipse(BPoint center, float xRadius, float yRadius, ::pattern p) {
    // Goes through the rectangle to get the same half-pixel growth: centre 10 and radius 5 give 5
    // to 15, filled with radius 5.5. A negative radius makes an invalid rectangle and draws
    // nothing.
    FillEllipse(
        BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius), p);
}

void BView::StrokeArc(BRect rect, float startAngle, float arcAngle, ::pattern p) {
    if (!rect.IsValid())
        return;
    StrokeArc(Centre(rect), rect.Width() / 2, rect.Height() / 2, startAngle, arcAngle, p);
}

void BView::StrokeArc(
    BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, ::pattern p) {
    PaintPath(
        [&](cairo_t* canvas) { ArcPath(canvas, center, xRadius, yRadius, startAngle, arcAngle); },
        p, true);
}

void BView::FillArc(BRect rect, float startAngle, float arcAngle, ::pattern p) {
    if (!rect.IsValid())
        return;
    const BPoint centre = Centre(rect);
    PaintPath(
        [&](cairo_t* canvas) {
            // Starting at the centre makes a wedge: cairo joins this point to the start of the
            // arc, and closing the path draws the line back.
            cairo_move_to(canvas, centre.x, centre.y);
            ArcPath(canvas, centre, (rect.Width() + 1) / 2, (rect.Height() + 1) / 2, startAngle,
                arcAngle);
            cairo_close_path(canvas);
        },
        p, false);
}

void BView::FillArc(
    BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, ::pattern p) {
    FillArc(BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius),
        startAngle, arcAngle, p);
}

void BView::StrokeTriangle(BPoint first, BPoint second, BPoint third, ::pattern p) {
    const BPoint points[] = {first, second, third};
    StrokePolygon(points, 3, true, p);
}

void BView::StrokeTriangle(BPoint first, BPoint second, BPoint third, BRect, ::pattern p) {
    StrokeTriangle(first, second, third, p);
}

void BView::FillTriangle(BPoint first, BPoint second, BPoint third, ::pattern p) {
    const BPoint points[] = {first, second, third};
    FillPolygon(points, 3, p);
}

void BView::FillTriangle(BPoint first, BPoint second, BPoint third, BRect, ::pattern p) {
    FillTriangle(first, second, third, p);
}

void BView::StrokePolygon(const BPolygon* polygon, bool closed, ::pattern p) {
    if (polygon != nullptr)
        StrokePolygon(polygon->Points(), polygon->CountPoints(), closed, p);
}

void BView::StrokePolygon(const BPoint* pointArray, int32 numPoints, bool closed, ::pattern p) {
    // One point makes no line; filling needs three points, since two enclose no area.
    if (pointArray == nullptr || numPoints < 2)
        return;
    PaintPath(
        [&](cairo_t* canvas) { PolygonPath(canvas, pointArray, numPoints, closed); }, p, true);
}

void BView::StrokePolygon(
    const BPoint* pointArray, int32 numPoints, BRect, bool closed, ::pattern p) {
    StrokePolygon(pointArray, numPoints, closed, p);
}

void BView::FillPolygon(const BPolygon* polygon, ::pattern p) {
    if (polygon != nullptr)
        FillPolygon(polygon->Points(), polygon->CountPoints(), p);
}

void BView::FillPolygon(const BPoint* pointArray, int32 numPoints, ::pattern p) {
    if (pointArray == nullptr || numPoints < 3)
        return;
    PaintPath([&](cairo_t* canvas) { PolygonPath(canvas, pointArray, numPoints, true); }, p, false);
}

void BView::FillPolygon(const BPoint* pointArray, int32 numPoints, BRect, ::pattern p) {
    FillPolygon(pointArray, numPoints, p);
}

void BView::BeginLineArray(int32 count) {
    // Drops lines left from an array that was not ended. A negative count is taken as 0, which
    // makes AddLine ignore what follows.
    fLineArray.clear();
    fLineArray.reserve(count > 0 ? count : 0);
    fLineArrayLimit = count > 0 ? count : 0;
}

void BView::AddLine(BPoint start, BPoint end, rgb_color color) {
    // Lines beyond the count given to BeginLineArray are dropped silently.
    if (static_cast<int32>(fLineArray.size()) < fLineArrayLimit)
        fLineArray.push_back(Line{start, end, color});
}

void BView::EndLineArray() {
    // StrokeLine takes no colour, so each line's colour is lent to the high colour and the
    // caller's is put back at the end. The pen is not restored: it stays at the end of the last
    // line.
    const rgb_color high = fState->high;
    for (const Line& line : fLineArray) {
        fState->high = line.color;
        StrokeLine(line.start, line.end);
    }
    fState->high = high;
    fLineArray.clear();
    fLineArrayLimit = 0;
}

void BView::DrawString(const char* string, escapement_delta*) {
    DrawText(string, fState->pen);
}

void BView::DrawString(const char* string, BPoint location, escapement_delta*) {
    DrawText(string, location);
}

void BView::DrawString(const char* string, int32 length, escapement_delta*) {
    DrawString(string, length, fState->pen);
}

void BView::DrawString(const char* string, int32 length, BPoint location, escapement_delta*) {
    if (string == nullptr || length <= 0)
        return;
    // strnlen stops at an end byte that comes before `length`, so a length larger than the string
    // does not read past it. The copy supplies the end byte that DrawText needs.
    DrawText(std::string(string, strnlen(string, length)).c_str(), location);
}

void BView::DrawChar(char aChar) {
    DrawChar(aChar, fState->pen);
}

void BView::DrawChar(char aChar, BPoint location) {
    const char text[2] = {aChar, '\0'};
    DrawText(text, location);
}

// All text drawing ends here. Text that PlainFont::IsValidText rejects is dropped before the pen
// moves, as malformed UTF-8 given to cairo would put the canvas into a lasting error state.
void BView::DrawText(const char* string, BPoint location) {
    if (string == nullptr || !PlainFont::IsValidText(string))
        return;
    const BFont& font = fState->font;
    // The pen moves past the string even without a canvas, so successive strings follow each
    // other: from x 10 a string 35 wide leaves the pen at 45. `location` is a copy, so the text
    // itself is not shifted.
    fState->pen = location + BPoint(font.StringWidth(string), 0);
    if (fCanvas == nullptr)
        return;
    Painter::Paint(fCanvas, *fState, B_SOLID_HIGH, [&](cairo_t* canvas) {
        PlainFont::Use(canvas, font.Size(), font.FaceIndex());
        // From the pixel centre to the pen's edge: the baseline lies under the baseline row.
        cairo_move_to(canvas, location.x - 0.5, location.y + 0.5);
        cairo_show_text(canvas, string);
    });
}

void BView::DrawBitmap(const BBitmap* bitmap) {
    DrawBitmap(bitmap, BPoint(0, 0));
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where) {
    // The bitmap is checked here because its Bounds are read before DrawBitmapPart can check it.
    if (bitmap != nullptr)
        DrawBitmapPart(bitmap, bitmap->Bounds(), bitmap->Bounds().OffsetToCopy(where.x, where.y));
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect viewRect) {
    if (bitmap != nullptr)
        DrawBitmapPart(bitmap, bitmap->Bounds(), viewRect);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect bitmapRect, BRect viewRect) {
    DrawBitmapPart(bitmap, bitmapRect, viewRect);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where) {
    DrawBitmap(bitmap, where);
}

void BView::DrawBitmapAsync(const BBitmap* bitmap, BRect bitmapRect, BRect viewRect) {
    DrawBitmap(bitmap, bitmapRect, viewRect);
}

// Draws the part `bitmapRect` of the bitmap stretched over `viewRect`. It bypasses Painter, and of
// the state only the drawing mode matters here, to decide whether alpha counts.
void BView::DrawBitmapPart(const BBitmap* bitmap, BRect bitmapRect, BRect viewRect) {
    if (fCanvas == nullptr || bitmap == nullptr || !bitmap->IsValid() || !bitmapRect.IsValid() ||
        !viewRect.IsValid())
        return;
    // Alpha counts only where the drawing mode blends; B_OP_COPY copies the colours.
    const bool blend = fState->mode == B_OP_ALPHA || fState->mode == B_OP_OVER;
    // A converted copy of the whole bitmap is made for each call, even when a small part is drawn,
    // and is released at the end.
    cairo_surface_t* pixels = BitmapSurface(bitmap, blend);
    cairo_save(fCanvas);
    // Pixel edges: the bitmap's pixel (l, t) lands on the view's pixel (left, top).
    cairo_translate(fCanvas, viewRect.left - 0.5, viewRect.top - 0.5);
    // Both sizes are counted in pixels, hence the added 1: a part from 0 to 9 over an area from 0
    // to 19 is scaled by 20 / 10 = 2, where the plain widths would give 19 / 9.
    cairo_scale(fCanvas, (viewRect.Width() + 1) / (bitmapRect.Width() + 1),
        (viewRect.Height() + 1) / (bitmapRect.Height() + 1));
    // The shift brings the part's left-top pixel to the origin, and the rectangle filled below
    // keeps the bitmap's other pixels out. The nearest filter keeps pixels sharp instead of
    // blending neighbours when stretched.
    cairo_set_source_surface(fCanvas, pixels, -bitmapRect.left, -bitmapRect.top);
    cairo_pattern_set_filter(cairo_get_source(fCanvas), CAIRO_FILTER_NEAREST);
    cairo_rectangle(fCanvas, 0, 0, bitmapRect.Width() + 1, bitmapRect.Height() + 1);
    cairo_fill(fCanvas);
    cairo_restore(fCanvas);
    cairo_surface_destroy(pixels);
}

void BView::Flush() const {
    if (fWindow != nullptr)
        fWindow->UpdateIfNeeded();
}

void BView::Sync() const {
    Flush();
}

void BView::ScrollTo(BPoint where) {
    CheckLock("ScrollTo");
    // Besides saving a redraw, this ends the round trip if a scroll bar answers SetValue by
    // scrolling its target to the same place. For that the new origin must be stored before the
    // bars are told.
    if (where == fScrollOrigin)
        return;
    fScrollOrigin = where;
    Invalidate();
    if (fHorizontalBar != nullptr)
        fHorizontalBar->SetValue(where.x);
    if (fVerticalBar != nullptr)
        fVerticalBar->SetValue(where.y);
}

void BView::ScrollTo(float x, float y) {
    ScrollTo(BPoint(x, y));
}

void BView::ScrollBy(float dh, float dv) {
    ScrollTo(fScrollOrigin + BPoint(dh, dv));
}

BScrollBar* BView::ScrollBar(orientation posture) const {
    // A value other than B_HORIZONTAL gives the vertical bar; null means that there is no such
    // bar.
    return posture == B_HORIZONTAL ? fHorizontalBar : fVerticalBar;
}

void BView::TargetedByScrollView(BScrollView*) {}

BPoint BView::ConvertToParent(BPoint point) const {
    // With a frame at (10, 20) scrolled to (0, 30), the point (5, 35) becomes (5 - 0 + 10, 35 - 30
    // + 20) = (15, 25). ConvertFromParent undoes exactly this, so the two must be changed
    // together.
    return point - fScrollOrigin + fFrame.LeftTop();
}

void BView::ConvertToParent(BPoint* point) const {
    *point = ConvertToParent(*point);
}

BRect BView::ConvertToParent(BRect rect) const {
    return rect.OffsetByCopy(fFrame.left - fScrollOrigin.x, fFrame.top - fScrollOrigin.y);
}

void BView::ConvertToParent(BRect* rect) const {
    *rect = ConvertToParent(*rect);
}

BPoint BView::ConvertFromParent(BPoint point) const {
    return point - fFrame.LeftTop() + fScrollOrigin;
}

void BView::ConvertFromParent(BPoint* point) const {
    *point = ConvertFromParent(*point);
}

BRect BView::ConvertFromParent(BRect rect) const {
    return rect.OffsetByCopy(fScrollOrigin.x - fFrame.left, fScrollOrigin.y - fFrame.top);
}

void BView::ConvertFromParent(BRect* rect) const {
    *rect = ConvertFromParent(*rect);
}

BPoint BView::ConvertToScreen(BPoint point) const {
    // Climbs through the hidden top view as well, which gives window coordinates, and the window
    // adds its own position. Without a window the result is relative to whatever holds the topmost
    // ancestor.
    for (const BView* view = this; view != nullptr; view = view->fParentView)
        point = view->ConvertToParent(point);
    return fWindow != nullptr ? fWindow->ConvertToScreen(point) : point;
}

void BView::ConvertToScreen(BPoint* point) const {
    *point = ConvertToScreen(*point);
}

BRect BView::ConvertToScreen(BRect rect) const {
    const BPoint origin = ConvertToScreen(BPoint(0, 0));
    return rect.OffsetByCopy(origin.x, origin.y);
}

void BView::ConvertToScreen(BRect* rect) const {
    *rect = ConvertToScreen(*rect);
}

BPoint BView::ConvertFromScreen(BPoint point) const {
    // Views shift coordinates but do not scale or turn them, so subtracting the screen position of
    // the view's own (0, 0) is enough, with no walk down the tree.
    return point - ConvertToScreen(BPoint(0, 0));
}

void BView::ConvertFromScreen(BPoint* point) const {
    *point = ConvertFromScreen(*point);
}

BRect BView::ConvertFromScreen(BRect rect) const {
    const BPoint origin = ConvertToScreen(BPoint(0, 0));
    return rect.OffsetByCopy(-origin.x, -origin.y);
}

void BView::ConvertFromScreen(BRect* rect) const {
    *rect = ConvertFromScreen(*rect);
}

void BView::AttachedToWindow() {}

void BView::DetachedFromWindow() {}

void BView::AllAttached() {}

void BView::AllDetached() {}

void BView::MouseDown(BPoint) {}

void BView::MouseUp(BPoint) {}

void BView::MouseMoved(BPoint, uint32, const BMessage*) {}

void BView::Draw(BRect) {}

void BView::DrawAfterChildren(BRect) {}

void BView::KeyDown(const char*, int32) {}

void BView::KeyUp(const char*, int32) {}

void BView::Pulse() {}

void BView::WindowActivated(bool) {}

void BView::FrameMoved(BPoint) {}

void BView::FrameResized(float, float) {}

void BView::MessageReceived(BMessage* message) {
    // The wheel scrolls a view that has scroll bars, as its bars' own wheel does.
    if (message->what == B_MOUSE_WHEEL_CHANGED &&
        (fVerticalBar != nullptr || fHorizontalBar != nullptr)) {
        // A delta missing from the message stays 0 and moves nothing, but the message still counts
        // as handled. A view without bars passes the wheel upwards, so turning it over a child
        // scrolls the nearest ancestor that has them.
        float deltaY = 0;
        float deltaX = 0;
        message->FindFloat("be:wheel_delta_y", &deltaY);
        message->FindFloat("be:wheel_delta_x", &deltaX);
        if (fVerticalBar != nullptr && deltaY != 0)
            fVerticalBar->ScrollByWheel(deltaY);
        if (fHorizontalBar != nullptr && deltaX != 0)
            fHorizontalBar->ScrollByWheel(deltaX);
        return;
    }
    // The platform's handler chain: what a view does not handle goes to its parent view, and
    // from a view on the window itself (whose parent is the hidden top view) to the window.
    if (fParentView != nullptr)
        fParentView->MessageReceived(message);
    else if (fWindow != nullptr)
        fWindow->MessageReceived(message);
    else
        BHandler::MessageReceived(message);
}

// Moves and resizes from this class all come through here, so damage, frame events and the
// children's following stay together.
void BView::SetFrame(BRect frame) {
    const BRect old = fFrame;
    // Both places are damaged in the parent: the old one to show what the view uncovers, the new
    // one to show the view there. DamageOnDisplay cuts them to the parent's bounds.
    if (fParentView != nullptr && fWindow != nullptr && fWindow->HasCanvas()) {
        fParentView->DamageOnDisplay(old);
        fParentView->DamageOnDisplay(frame);
    }
    fFrame = frame;
    if (frame.LeftTop() != old.LeftTop())
        PostFrameEvent(B_VIEW_MOVED, &fMovedPending);
    const float dWidth = frame.Width() - old.Width();
    const float dHeight = frame.Height() - old.Height();
    if (dWidth == 0 && dHeight == 0)
        return;
    PostFrameEvent(B_VIEW_RESIZED, &fResizedPending);
    // Children follow changes of size only, since their frames are relative to this view. Each one
    // comes back to SetFrame, so the change runs down the tree and ends where a view keeps its
    // size.
    for (BView* child : fChildViews)
        child->FollowParentResize(dWidth, dHeight);
}

void BView::FollowParentResize(float dWidth, float dHeight) {
    const uint32 mode = fResizingMode;
    BRect frame = fFrame;
    // The mode holds one four-bit field per edge: top, left, bottom and right from the highest. If
    // only the right edge follows the parent's right, a parent 10 wider widens the view by 10; if
    // the left edge follows it too, the view moves by 10 and keeps its width.
    frame.top += EdgeShift((mode >> 12) & 0xf, kFollowsBottom, dHeight);
    frame.left += EdgeShift((mode >> 8) & 0xf, kFollowsRight, dWidth);
    frame.bottom += EdgeShift((mode >> 4) & 0xf, kFollowsBottom, dHeight);
    frame.right += EdgeShift(mode & 0xf, kFollowsRight, dWidth);
    SetFrame(frame);
}

void BView::PostFrameEvent(uint32 what, bool* pending) {
    // Views without B_FRAME_EVENTS get no such events. The pending flag belongs to the kind of
    // event, so a move and a resize are merged separately.
    if (fWindow != nullptr && (fFlags & B_FRAME_EVENTS) != 0)
        fWindow->PostCoalesced(what, this, pending);
}

void BView::AttachTo(BWindow* window) {
    // Sets up this view before its children and runs no hooks; CallAttached does that in a second
    // pass.
    fWindow = window;
    window->AddHandler(this);
    window->NotePulseNeed(this);
    for (BView* child : fChildViews)
        child->AttachTo(window);
}

void BView::CallAttached() {
    // AttachedToWindow runs from the parent down, AllAttached from the children up, so in
    // AllAttached a view can count on its descendants having finished both hooks.
    AttachedToWindow();
    for (BView* child : fChildViews)
        child->CallAttached();
    AllAttached();
}

void BView::DetachFromWindow() {
    for (BView* child : fChildViews)
        child->DetachFromWindow();
    // The view must have a window here, and both calls need the pointer, so it is cleared after
    // them.
    fWindow->ViewDetached(this);
    fWindow->RemoveHandler(this);
    fWindow = nullptr;
    // An event still pending belongs to the window being left; a flag left set would wrongly tell
    // the next window that one is already on its way.
    fMovedPending = false;
    fResizedPending = false;
    fUpdatePending = false;
}

void BView::CallDetached() {
    // Children are told first, so a parent's DetachedFromWindow runs when its descendants have
    // finished with the window.
    for (BView* child : fChildViews)
        child->CallDetached();
    DetachedFromWindow();
    AllDetached();
}

BView* BView::ViewAt(BPoint where) {
    // `where` is in this view's own coordinates. Testing the bounds first means that a part of a
    // child sticking out of its parent cannot be hit.
    if (!Bounds().Contains(where))
        return nullptr;
    // Searched from the back because later children are drawn on top: where two overlap, the one
    // in front is found. If no child contains the point, the view itself is the answer.
    for (auto child = fChildViews.rbegin(); child != fChildViews.rend(); ++child) {
        if (BView* found = (*child)->ViewAt((*child)->ConvertFromParent(where)))
            return found;
    }
    return this;
}

BRect BView::WindowRect(BRect rect) const {
    // The top view's frame is the window's bounds, at (0, 0).
    for (const BView* view = this; view != nullptr; view = view->fParentView)
        rect = view->ConvertToParent(rect);
    return rect;
}

bool BView::DamageOnDisplay(BRect rect) {
    // False tells Invalidate that there is no display to damage, so that it posts an update
    // message instead.
    if (fWindow == nullptr || !fWindow->HasCanvas())
        return false;
    // The rectangle is cut to this view's bounds while still in its own coordinates, and only then
    // converted to the window's.
    fWindow->Damage(WindowRect(rect & Bounds()));
    return true;
}

void BView::DrawTree() {
    // A view draws before its children, so they appear over it, and DrawAfterChildren can paint
    // over them. Without B_WILL_DRAW its own Draw is skipped, but the children are still drawn.
    if ((fFlags & B_WILL_DRAW) != 0)
        Draw(Bounds());
    for (BView* child : fChildViews)
        child->DrawTree();
    if ((fFlags & B_DRAW_ON_CHILDREN) != 0)
        DrawAfterChildren(Bounds());
}

void BView::CheckLock(const char* operation) const {
    // Catches callers that touch a running window's views from another thread without its lock.
    if (fWindow != nullptr && fWindow->fStarted && !fWindow->IsLocked())
        fprintf(stderr, "BView::%s: the view's window is not locked\n", operation);
}
