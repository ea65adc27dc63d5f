#include <View.h>

#include <AppDefs.h>
#include <Desktop.h>
#include <Message.h>
#include <RenderPass.h>
#include <Window.h>
#include <WindowMessages.h>

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

// A closed ellipse path inscribed in the given extents (centre and radii).
void EllipsePath(cairo_t* canvas, BPoint centre, double radiusX, double radiusY) {
    if (radiusX <= 0 || radiusY <= 0)
        return;
    cairo_save(canvas);
    cairo_translate(canvas, centre.x, centre.y);
    cairo_scale(canvas, radiusX, radiusY);
    cairo_new_sub_path(canvas);
    cairo_arc(canvas, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(canvas);
    cairo_restore(canvas);
}

// What an edge field of a resizing mode may hold.
constexpr uint32 kFollowsBottom = 3;
constexpr uint32 kFollowsRight = 4;
constexpr uint32 kFollowsCentre = 5;

// How far an edge moves when the parent grows by `delta` along the edge's axis: an edge that
// follows the parent's far side moves with it, one that follows the centre moves half as far,
// and one that follows the near side (or nothing) stays.
float EdgeShift(uint32 follows, uint32 farSide, float delta) {
    if (follows == farSide)
        return delta;
    if (follows == kFollowsCentre)
        return delta / 2;
    return 0;
}

}  // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fFrame(frame), fResizingMode(resizingMode), fFlags(flags) {}

BView::~BView() {
    if (fParentView != nullptr)
        fParentView->RemoveChild(this);
    while (!fChildViews.empty()) {
        BView* child = fChildViews.back();
        RemoveChild(child);
        delete child;
    }
    if (fWindow != nullptr)
        DetachFromWindow();
}

BRect BView::Frame() const {
    return fFrame;
}

BRect BView::Bounds() const {
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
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
}

uint32 BView::Flags() const {
    return fFlags;
}

void BView::AddChild(BView* child, BView* before) {
    CheckLock("AddChild");
    if (child == nullptr || child == this || child->fIsTopView)
        return;
    if (child->fParentView != nullptr) {
        fprintf(stderr, "BView::AddChild: \"%s\" already has a parent\n", child->Name());
        return;
    }
    auto place = std::find(fChildViews.begin(), fChildViews.end(), before);
    fChildViews.insert(before != nullptr ? place : fChildViews.end(), child);
    child->fParentView = this;
    if (fWindow != nullptr) {
        child->AttachTo(fWindow);
        child->CallAttached();
    }
}

bool BView::RemoveChild(BView* child) {
    CheckLock("RemoveChild");
    if (child == nullptr || child->fParentView != this)
        return false;
    if (fWindow != nullptr) {
        // What the child covered is drawn again without it.
        DamageOnDisplay(child->Frame());
        child->CallDetached();
        child->DetachFromWindow();
    }
    fChildViews.erase(std::find(fChildViews.begin(), fChildViews.end(), child));
    child->fParentView = nullptr;
    return true;
}

bool BView::RemoveSelf() {
    return fParentView != nullptr && fParentView->RemoveChild(this);
}

BView* BView::Parent() const {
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
    desktop.StartDrag(*message, pointer - dragRect.LeftTop());
}

void BView::SetMouseEventMask(uint32 mask, uint32) {
    if (fWindow != nullptr && (mask & B_POINTER_EVENTS) != 0)
        fWindow->fMouseGrab = this;
}

void BView::SetViewColor(rgb_color color) {
    CheckLock("SetViewColor");
    fViewColor = color;
}

void BView::SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) {
    SetViewColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::ViewColor() const {
    return fViewColor;
}

void BView::SetHighColor(rgb_color color) {
    fHighColor = color;
}

void BView::SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) {
    SetHighColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::HighColor() const {
    return fHighColor;
}

void BView::SetLowColor(rgb_color color) {
    fLowColor = color;
}

void BView::SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha) {
    SetLowColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::LowColor() const {
    return fLowColor;
}

void BView::SetFontSize(float size) {
    if (size > 0)
        fFontSize = size;
}

float BView::FontSize() const {
    return fFontSize;
}

void BView::GetFontHeight(font_height* height) const {
    if (height != nullptr)
        *height = PlainFont::Height(fFontSize);
}

float BView::StringWidth(const char* string) const {
    return PlainFont::Width(string, fFontSize);
}

// The render pass has moved the canvas's origin to this view's left-top pixel centre.
void BView::FillRect(BRect rect) {
    if (fCanvas == nullptr || !rect.IsValid())
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    cairo_rectangle(fCanvas, rect.left - 0.5, rect.top - 0.5, rect.Width() + 1, rect.Height() + 1);
    cairo_fill(fCanvas);
}

void BView::StrokeRect(BRect rect) {
    if (fCanvas == nullptr || !rect.IsValid())
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    cairo_set_line_width(fCanvas, 1);
    cairo_set_line_join(fCanvas, CAIRO_LINE_JOIN_MITER);
    cairo_rectangle(fCanvas, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_stroke(fCanvas);
}

void BView::StrokeLine(BPoint start, BPoint end) {
    if (fCanvas == nullptr)
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    cairo_set_line_width(fCanvas, 1);
    // Square caps cover the end pixels whole.
    cairo_set_line_cap(fCanvas, CAIRO_LINE_CAP_SQUARE);
    cairo_move_to(fCanvas, start.x, start.y);
    cairo_line_to(fCanvas, end.x, end.y);
    cairo_stroke(fCanvas);
    cairo_set_line_cap(fCanvas, CAIRO_LINE_CAP_BUTT);
}

void BView::FillEllipse(BRect rect) {
    if (fCanvas == nullptr || !rect.IsValid())
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    const BPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    EllipsePath(fCanvas, centre, (rect.Width() + 1) / 2, (rect.Height() + 1) / 2);
    cairo_fill(fCanvas);
}

void BView::StrokeEllipse(BRect rect) {
    if (fCanvas == nullptr || !rect.IsValid())
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    cairo_set_line_width(fCanvas, 1);
    const BPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    EllipsePath(fCanvas, centre, rect.Width() / 2, rect.Height() / 2);
    cairo_stroke(fCanvas);
}

void BView::FillTriangle(BPoint first, BPoint second, BPoint third) {
    if (fCanvas == nullptr)
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    cairo_move_to(fCanvas, first.x, first.y);
    cairo_line_to(fCanvas, second.x, second.y);
    cairo_line_to(fCanvas, third.x, third.y);
    cairo_close_path(fCanvas);
    cairo_fill(fCanvas);
}

void BView::DrawString(const char* string, BPoint baseline) {
    if (fCanvas == nullptr || string == nullptr || !PlainFont::IsValidText(string))
        return;
    RenderPass::SetSource(fCanvas, fHighColor);
    PlainFont::Use(fCanvas, fFontSize);
    // From the pixel centre to the pen's edge: the baseline lies under the baseline row.
    cairo_move_to(fCanvas, baseline.x - 0.5, baseline.y + 0.5);
    cairo_show_text(fCanvas, string);
    cairo_new_path(fCanvas);
}

BPoint BView::ConvertToParent(BPoint point) const {
    return point + fFrame.LeftTop();
}

void BView::ConvertToParent(BPoint* point) const {
    *point = ConvertToParent(*point);
}

BRect BView::ConvertToParent(BRect rect) const {
    return rect.OffsetByCopy(fFrame.left, fFrame.top);
}

void BView::ConvertToParent(BRect* rect) const {
    *rect = ConvertToParent(*rect);
}

BPoint BView::ConvertFromParent(BPoint point) const {
    return point - fFrame.LeftTop();
}

void BView::ConvertFromParent(BPoint* point) const {
    *point = ConvertFromParent(*point);
}

BRect BView::ConvertFromParent(BRect rect) const {
    return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}

void BView::ConvertFromParent(BRect* rect) const {
    *rect = ConvertFromParent(*rect);
}

BPoint BView::ConvertToScreen(BPoint point) const {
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

void BView::MouseDown(BPoint) {}

void BView::MouseUp(BPoint) {}

void BView::MouseMoved(BPoint, uint32, const BMessage*) {}

void BView::Draw(BRect) {}

void BView::KeyDown(const char*, int32) {}

void BView::FrameMoved(BPoint) {}

void BView::FrameResized(float, float) {}

void BView::MessageReceived(BMessage* message) {
    // The platform's handler chain: what a view does not handle goes to its parent view, and
    // from a view on the window itself (whose parent is the hidden top view) to the window.
    if (fParentView != nullptr)
        fParentView->MessageReceived(message);
    else if (fWindow != nullptr)
        fWindow->MessageReceived(message);
    else
        BHandler::MessageReceived(message);
}

void BView::SetFrame(BRect frame) {
    const BRect old = fFrame;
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
    for (BView* child : fChildViews)
        child->FollowParentResize(dWidth, dHeight);
}

void BView::FollowParentResize(float dWidth, float dHeight) {
    const uint32 mode = fResizingMode;
    BRect frame = fFrame;
    frame.top += EdgeShift((mode >> 12) & 0xf, kFollowsBottom, dHeight);
    frame.left += EdgeShift((mode >> 8) & 0xf, kFollowsRight, dWidth);
    frame.bottom += EdgeShift((mode >> 4) & 0xf, kFollowsBottom, dHeight);
    frame.right += EdgeShift(mode & 0xf, kFollowsRight, dWidth);
    SetFrame(frame);
}

void BView::PostFrameEvent(uint32 what, bool* pending) {
    if (fWindow != nullptr && (fFlags & B_FRAME_EVENTS) != 0)
        fWindow->PostCoalesced(what, this, pending);
}

void BView::AttachTo(BWindow* window) {
    fWindow = window;
    window->AddHandler(this);
    for (BView* child : fChildViews)
        child->AttachTo(window);
}

void BView::CallAttached() {
    AttachedToWindow();
    for (BView* child : fChildViews)
        child->CallAttached();
}

void BView::DetachFromWindow() {
    for (BView* child : fChildViews)
        child->DetachFromWindow();
    fWindow->ViewDetached(this);
    fWindow->RemoveHandler(this);
    fWindow = nullptr;
    fMovedPending = false;
    fResizedPending = false;
    fUpdatePending = false;
}

void BView::CallDetached() {
    for (BView* child : fChildViews)
        child->CallDetached();
    DetachedFromWindow();
}

BView* BView::ViewAt(BPoint where) {
    if (!Bounds().Contains(where))
        return nullptr;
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
    if (fWindow == nullptr || !fWindow->HasCanvas())
        return false;
    fWindow->Damage(WindowRect(rect & Bounds()));
    return true;
}

void BView::DrawTree() {
    if ((fFlags & B_WILL_DRAW) != 0)
        Draw(Bounds());
    for (BView* child : fChildViews)
        child->DrawTree();
}

void BView::CheckLock(const char* operation) const {
    // Catches callers that touch a running window's views from another thread without its lock.
    if (fWindow != nullptr && fWindow->fStarted && !fWindow->IsLocked())
        fprintf(stderr, "BView::%s: the view's window is not locked\n", operation);
}
