/*
 * Fills the window with one text view that resizes with it, made read-only once its text is set.
 */
#include "BuildErrorsWindow.h"

#include <InterfaceDefs.h>
#include <TextView.h>

TBuildErrorsWindow::TBuildErrorsWindow(BRect frame, const std::string& errors)
    : BWindow(frame, kTitle, B_TITLED_WINDOW, 0) {
    const BRect bounds = Bounds();
    auto* text =
        new BTextView(bounds, "errors", bounds.InsetByCopy(4, 4), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    text->SetText(errors.c_str());
    text->MakeEditable(false);
    AddChild(text);
}
