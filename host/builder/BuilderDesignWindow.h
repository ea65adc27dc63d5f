#ifndef KORVALINT_BUILDER_DESIGN_WINDOW_H
#define KORVALINT_BUILDER_DESIGN_WINDOW_H

// The design window, under its menu bar (File: Save, Generate, Quit; Edit: Undo, Redo,
// Duplicate, Delete, Select All, with their shortcuts; Arrange) and above its status line: a
// press in the design selects the component under the pointer before the component's own
// mouse-down drags or resizes it, Shift+press adds to the selection or takes out of it, a press
// beside the components starts a rubber band; Delete and the arrow keys act on the selection;
// the menus' commands and property edits arrive here. Its frame is kept under
// the container class (the builder's, as it changes), whatever the builder titles it.
#include <BGeneralWindow.h>

class Builder;
class TArrangeMenu;
class TBuilderDesignView;
class TContainerEdgeView;
class BStringView;

class TBuilderDesignWindow : public BGeneralWindow {
public:
    // The menu bar's height; the container stands below it.
    static constexpr float kMenuBarHeight = 20;
    // The status line's height, at the window's bottom below the container.
    static constexpr float kStatusHeight = 16;

    // `container`: the container view's frame below the menu bar.
    TBuilderDesignWindow(BRect frame, const char* containerClass, BRect container);

    // Not owned; set before the window runs, and taken back (NULL) before the builder goes.
    void SetBuilder(Builder* builder);
    TBuilderDesignView* ContainerView() const { return fView; }
    // What the last command did, in a line that the builder rewrites.
    BStringView* StatusLine() const { return fStatus; }

    // The container's size changed: the window grows to hold the whole of it.
    void ContainerResized();

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    // Resized by hand, the window's new size goes to the container.
    void FrameResized(float width, float height) override;
    void MessageReceived(BMessage* message) override;
    // Asks about unsaved changes; when closing may go on, asks the application to quit and
    // stays open: its owner takes the components out before the window goes. Without a
    // builder, it closes.
    bool QuitRequested() override;

private:
    // Between the menu bar and the status line.
    static BRect DesignArea(BRect bounds);
    // The bottom line, its text a little in from the left.
    static BRect StatusArea(BRect bounds);
    void AddMenuBar();
    // Whether `view` is the container, its edge or one of the components.
    bool InDesign(const BView* view) const;
    bool KeyPressed(BMessage* message);
    // The Arrange menu's commands; false for any other message.
    bool Arranged(BMessage* message);
    void EditReceived(BMessage* message);

    Builder* fBuilder = nullptr;
    // The window's size as last known, so that a size it gave itself is not taken as a hand's.
    BPoint fKnownSize;
    TArrangeMenu* fArrange = nullptr;  // owned by the menu bar
    TContainerEdgeView* fEdge;         // owned through the view tree, as the container in it
    TBuilderDesignView* fView;
    BStringView* fStatus;  // owned through the view tree
};

#endif
