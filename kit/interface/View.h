#ifndef KORVALINT_VIEW_H
#define KORVALINT_VIEW_H

// A rectangle in a window's view tree: geometry, resizing by mode, frame events and mouse hooks.
// Every operation on a view attached to a window needs that window locked (its own thread holds
// the lock while it handles a message).
#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Rect.h>

#include <functional>
#include <memory>
#include <vector>

typedef struct _cairo cairo_t;
struct DrawState;
class BBitmap;
class BMessage;
class BPolygon;
class BScrollBar;
class BScrollView;
class BWindow;

// Transit codes that MouseMoved receives.
enum {
    B_ENTERED_VIEW = 0,
    B_INSIDE_VIEW,
    B_EXITED_VIEW,
    B_OUTSIDE_VIEW,
};

// What SetMouseEventMask asks for.
enum {
    B_POINTER_EVENTS = 0x00000001,
    B_KEYBOARD_EVENTS = 0x00000002,
};

class BView : public BHandler {
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    // Deletes the children; a view still in a tree leaves it first.
    ~BView() override;

    // Geometry. Frame is in the parent's coordinates, Bounds in the view's own (left-top 0, 0).
    BRect Frame() const;
    BRect Bounds() const;
    void MoveTo(BPoint where);
    void MoveTo(float x, float y);
    void MoveBy(float dx, float dy);
    // Children follow by their resizing modes.
    void ResizeTo(float width, float height);
    void ResizeBy(float dWidth, float dHeight);
    // The size the view wants; the base view wants its current size.
    virtual void GetPreferredSize(float* width, float* height);
    virtual void ResizeToPreferred();

    void SetResizingMode(uint32 mode);
    uint32 ResizingMode() const;
    virtual void SetFlags(uint32 flags);
    uint32 Flags() const;

    // The tree. A view's children are owned by it. Parent is NULL for a view added to a window
    // directly (its parent is the window's hidden top view). A view that already has a parent
    // is not added (a line on standard error says so).
    virtual void AddChild(BView* child, BView* before = nullptr);
    virtual bool RemoveChild(BView* child);
    bool RemoveSelf();
    BView* Parent() const;
    BWindow* Window() const;
    BView* ChildAt(int32 index) const;
    int32 CountChildren() const;
    // This view or the first view of its subtree (depth first) with that name; NULL for an empty
    // name.
    BView* FindView(const char* name) const;

    // One focus per window; only an attached view can take it.
    virtual void MakeFocus(bool focus = true);
    bool IsFocus() const;

    // Asks for Draw to run in the window's thread (coalesced while one is pending).
    void Invalidate();
    void Invalidate(BRect rect);

    // The pointer in this view's coordinates and the buttons held, through the desktop (a scripted
    // mouse state first, if any is left). `checkMessageQueue` is accepted for the platform's shape.
    void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
    // Starts a drag of a copy of `message`; `dragRect` is in this view's coordinates. The desktop
    // holds it until the buttons are released, then drops it on the view under the pointer.
    // `replyTo` is accepted for the platform's shape; nothing replies to a drop here.
    void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);
    // Called in MouseDown: with B_POINTER_EVENTS, every mouse message of the window goes to this
    // view until the buttons are released, wherever the pointer is (MouseMoved reports
    // B_OUTSIDE_VIEW outside its bounds). `options` is accepted for the platform's shape.
    void SetMouseEventMask(uint32 mask, uint32 options = 0);

    void SetViewColor(rgb_color color);
    void SetViewColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
    rgb_color ViewColor() const;

    // Drawing state: the high colour draws shapes and text (black at first), the low colour is
    // the background a control may fill with and a pattern's clear bits (white at first), the
    // font is be_plain_font (DejaVu Sans 10) at first.
    void SetHighColor(rgb_color color);
    void SetHighColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
    rgb_color HighColor() const;
    void SetLowColor(rgb_color color);
    void SetLowColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
    rgb_color LowColor() const;
    // `mask` says which of the font's properties the view takes (B_FONT_ALL: every one).
    virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    void GetFont(BFont* font) const;
    void SetFontSize(float size);
    float FontSize() const;
    void GetFontHeight(font_height* height) const;
    // The advance of a string (UTF-8) in the view's font, as DrawString draws it; `length`
    // counts bytes.
    float StringWidth(const char* string) const;
    float StringWidth(const char* string, int32 length) const;
    void SetDrawingMode(drawing_mode mode);
    drawing_mode DrawingMode() const;
    void SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc);
    void GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const;
    // The pen: where DrawString and StrokeLine(to) start, and the width of strokes (below 1,
    // one pixel).
    void MovePenTo(BPoint point);
    void MovePenTo(float x, float y);
    void MovePenBy(float x, float y);
    BPoint PenLocation() const;
    void SetPenSize(float size);
    float PenSize() const;
    void SetLineMode(
        cap_mode lineCap, join_mode lineJoin, float miterLimit = B_DEFAULT_MITER_LIMIT);
    cap_mode LineCapMode() const;
    join_mode LineJoinMode() const;
    float LineMiterLimit() const;
    // Saves the drawing state (colours, modes, pen, font) and brings the last saved one back.
    void PushState();
    void PopState();

    // Drawing, in the view's coordinates. It takes effect only in a render pass (a screenshot's
    // or the display's, which call Draw); anywhere else a drawing call draws nothing, though
    // the pen still moves. As on the platform, integer coordinates are pixel centres: a
    // rectangle covers its edges, so BRect(0, 0, 9, 4) fills 10 x 5 pixels, and a stroke of the
    // pen's size lies on them. A pattern's set bits draw in the high colour, its clear ones in
    // the low colour, as the drawing mode says. Angles are degrees counterclockwise from the
    // positive x axis.
    void StrokeLine(BPoint toPoint, ::pattern p = B_SOLID_HIGH);
    void StrokeLine(BPoint start, BPoint end, ::pattern p = B_SOLID_HIGH);
    void StrokeRect(BRect rect, ::pattern p = B_SOLID_HIGH);
    void FillRect(BRect rect, ::pattern p = B_SOLID_HIGH);
    void InvertRect(BRect rect);
    void StrokeRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
    void FillRoundRect(BRect rect, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
    void StrokeEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
    void StrokeEllipse(BPoint center, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
    void FillEllipse(BRect rect, ::pattern p = B_SOLID_HIGH);
    void FillEllipse(BPoint center, float xRadius, float yRadius, ::pattern p = B_SOLID_HIGH);
    void StrokeArc(BRect rect, float startAngle, float arcAngle, ::pattern p = B_SOLID_HIGH);
    void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
        ::pattern p = B_SOLID_HIGH);
    // A pie slice: the arc and the centre.
    void FillArc(BRect rect, float startAngle, float arcAngle, ::pattern p = B_SOLID_HIGH);
    void FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
        ::pattern p = B_SOLID_HIGH);
    void StrokeTriangle(BPoint first, BPoint second, BPoint third, ::pattern p = B_SOLID_HIGH);
    void StrokeTriangle(
        BPoint first, BPoint second, BPoint third, BRect bounds, ::pattern p = B_SOLID_HIGH);
    void FillTriangle(BPoint first, BPoint second, BPoint third, ::pattern p = B_SOLID_HIGH);
    void FillTriangle(
        BPoint first, BPoint second, BPoint third, BRect bounds, ::pattern p = B_SOLID_HIGH);
    void StrokePolygon(const BPolygon* polygon, bool closed = true, ::pattern p = B_SOLID_HIGH);
    void StrokePolygon(
        const BPoint* pointArray, int32 numPoints, bool closed = true, ::pattern p = B_SOLID_HIGH);
    void StrokePolygon(const BPoint* pointArray, int32 numPoints, BRect bounds, bool closed = true,
        ::pattern p = B_SOLID_HIGH);
    void FillPolygon(const BPolygon* polygon, ::pattern p = B_SOLID_HIGH);
    void FillPolygon(const BPoint* pointArray, int32 numPoints, ::pattern p = B_SOLID_HIGH);
    void FillPolygon(
        const BPoint* pointArray, int32 numPoints, BRect bounds, ::pattern p = B_SOLID_HIGH);
    // Lines, each in its own colour, drawn together at EndLineArray; `count` is how many
    // AddLine may add.
    void BeginLineArray(int32 count);
    void AddLine(BPoint start, BPoint end, rgb_color color);
    void EndLineArray();
    // Text in the high colour from the pen (or from `location`), which then moves to the end
    // of it. The pen is the left edge of the first glyph on its baseline row. `length` counts
    // bytes; `delta` is accepted for the platform's shape.
    void DrawString(const char* string, escapement_delta* delta = nullptr);
    void DrawString(const char* string, BPoint location, escapement_delta* delta = nullptr);
    void DrawString(const char* string, int32 length, escapement_delta* delta = nullptr);
    void DrawString(
        const char* string, int32 length, BPoint location, escapement_delta* delta = nullptr);
    void DrawChar(char aChar);
    void DrawChar(char aChar, BPoint location);
    // A bitmap's pixels, scaled from `bitmapRect` of it into `viewRect` (its bounds at
    // `where`, or at the view's origin); a NULL bitmap draws nothing.
    void DrawBitmap(const BBitmap* bitmap);
    void DrawBitmap(const BBitmap* bitmap, BPoint where);
    void DrawBitmap(const BBitmap* bitmap, BRect viewRect);
    void DrawBitmap(const BBitmap* bitmap, BRect bitmapRect, BRect viewRect);
    void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
    void DrawBitmapAsync(const BBitmap* bitmap, BRect bitmapRect, BRect viewRect);
    // On a display: draws what is damaged in the window now (the caller holds its lock);
    // nothing to do headless, where drawing reaches pictures only through a render pass.
    void Flush() const;
    void Sync() const;

    // Scrolling: the left-top of Bounds moves to `where`, and what the view draws and its
    // children move the other way; the view's scroll bars follow.
    virtual void ScrollTo(BPoint where);
    void ScrollTo(float x, float y);
    void ScrollBy(float dh, float dv);
    // The scroll bar that scrolls this view that way, or NULL.
    BScrollBar* ScrollBar(orientation posture) const;
    // Called when a scroll view takes this view as its target.
    virtual void TargetedByScrollView(BScrollView* scrollView);

    // Conversions between this view's coordinates, its parent's and the screen's.
    BPoint ConvertToParent(BPoint point) const;
    void ConvertToParent(BPoint* point) const;
    BRect ConvertToParent(BRect rect) const;
    void ConvertToParent(BRect* rect) const;
    BPoint ConvertFromParent(BPoint point) const;
    void ConvertFromParent(BPoint* point) const;
    BRect ConvertFromParent(BRect rect) const;
    void ConvertFromParent(BRect* rect) const;
    BPoint ConvertToScreen(BPoint point) const;
    void ConvertToScreen(BPoint* point) const;
    BRect ConvertToScreen(BRect rect) const;
    void ConvertToScreen(BRect* rect) const;
    BPoint ConvertFromScreen(BPoint point) const;
    void ConvertFromScreen(BPoint* point) const;
    BRect ConvertFromScreen(BRect rect) const;
    void ConvertFromScreen(BRect* rect) const;

    // Hooks, called in the window's thread with the window locked.
    virtual void AttachedToWindow();
    virtual void DetachedFromWindow();
    // After AttachedToWindow (DetachedFromWindow) of this view and every view below it: the
    // children's come first.
    virtual void AllAttached();
    virtual void AllDetached();
    virtual void MouseDown(BPoint where);
    virtual void MouseUp(BPoint where);
    // `dragMessage` is always NULL here: the desktop keeps the drag to itself until the drop.
    virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
    virtual void Draw(BRect updateRect);
    // For views with B_DRAW_ON_CHILDREN: after the children have drawn, over them.
    virtual void DrawAfterChildren(BRect updateRect);
    // A key pressed while this view has the focus: one UTF-8 character or a key code of
    // InterfaceDefs.h; the window's current message holds its "modifiers".
    virtual void KeyDown(const char* bytes, int32 numBytes);
    // A key let go of while this view has the focus, as KeyDown has it.
    virtual void KeyUp(const char* bytes, int32 numBytes);
    // For views with B_PULSE_NEEDED, at the window's pulse rate.
    virtual void Pulse();
    // The window became the active one, or stopped being it (after BWindow::WindowActivated).
    virtual void WindowActivated(bool active);
    // Only for views with B_FRAME_EVENTS; `parentWhere` is the new left-top in the parent.
    virtual void FrameMoved(BPoint parentWhere);
    virtual void FrameResized(float newWidth, float newHeight);
    // Passes a message on to the parent view, or, from a view on the window, to the window: a
    // subclass calls it for what it does not handle, so a drop on a child reaches its parent.
    void MessageReceived(BMessage* message) override;

private:
    friend class BScrollBar;
    friend class BWindow;
    friend class RenderPass;

    // Paints the path made by `path` (on the canvas) with the drawing state, filled or stroked.
    void PaintPath(const std::function<void(cairo_t*)>& path, const ::pattern& p, bool stroke);
    void DrawText(const char* string, BPoint location);
    void DrawBitmapPart(const BBitmap* bitmap, BRect bitmapRect, BRect viewRect);

    void SetFrame(BRect frame);
    void FollowParentResize(float dWidth, float dHeight);
    void PostFrameEvent(uint32 what, bool* pending);
    void AttachTo(BWindow* window);
    void CallAttached();
    void DetachFromWindow();
    void CallDetached();
    BView* ViewAt(BPoint where);
    // A rectangle of this view's coordinates in its window's.
    BRect WindowRect(BRect rect) const;
    // Marks a rectangle of this view for the display; false on the headless desktop.
    bool DamageOnDisplay(BRect rect);
    void DrawTree();
    void CheckLock(const char* operation) const;

    BRect fFrame;
    uint32 fResizingMode = B_FOLLOW_NONE;
    uint32 fFlags = 0;
    rgb_color fViewColor = {255, 255, 255, 255};
    std::unique_ptr<DrawState> fState;    // the colours, modes, pen and font drawn with
    std::vector<DrawState> fSavedStates;  // PushState's, the last on top
    struct Line {
        BPoint start;
        BPoint end;
        rgb_color color;
    };
    std::vector<Line> fLineArray;          // between BeginLineArray and EndLineArray
    int32 fLineArrayLimit = 0;             // how many lines BeginLineArray allows
    BPoint fScrollOrigin;                  // the left-top of Bounds
    BScrollBar* fHorizontalBar = nullptr;  // not owned; the bar detaches itself when it goes
    BScrollBar* fVerticalBar = nullptr;
    // Where the drawing calls go: set by a render pass while it runs Draw, NULL otherwise;
    // guarded by the window's lock, which the render pass holds.
    cairo_t* fCanvas = nullptr;
    BView* fParentView = nullptr;     // not owned; the parent owns this view
    BWindow* fWindow = nullptr;       // set while attached; guarded by that window's lock
    std::vector<BView*> fChildViews;  // owned: deleted with this view
    bool fIsTopView = false;          // the window's hidden root
    // Set while a frame or update message is queued, so repeated moves coalesce into one event;
    // guarded by the window's lock.
    bool fMovedPending = false;
    bool fResizedPending = false;
    bool fUpdatePending = false;
};

#endif
