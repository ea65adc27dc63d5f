#ifndef KORVALINT_BUILDER_DESIGN_WINDOW_H
#define KORVALINT_BUILDER_DESIGN_WINDOW_H

// The design window, titled with the container class: a press selects the component under
// the pointer before the component's own mouse-down drags or resizes it; Delete and the arrow
// keys act on the selection; save, generate, undo, redo and property edits arrive here.
#include <BGeneralWindow.h>

class Builder;
class TBuilderDesignView;
class TContainerEdgeView;

class TBuilderDesignWindow : public BGeneralWindow {
public:
    // `container`: the container view's frame in the window.
    TBuilderDesignWindow(BRect frame, const char* title, BRect container);

    // Not owned; set before the window runs, and taken back (NULL) before the builder goes.
    void SetBuilder(Builder* builder);
    TBuilderDesignView* ContainerView() const { return fView; }

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    void MessageReceived(BMessage* message) override;
    // Asks about unsaved changes; when closing may go on, asks the application to quit and
    // stays open: its owner takes the components out before the window goes. Without a
    // builder, it closes.
    bool QuitRequested() override;

private:
    bool KeyPressed(BMessage* message);
    void EditReceived(BMessage* message);

    Builder* fBuilder = nullptr;
    TContainerEdgeView* fEdge;  // owned through the view tree, as the container in it
    TBuilderDesignView* fView;
};

#endif
