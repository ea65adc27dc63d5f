#ifndef KORVALINT_B_GENERAL_WINDOW_H
#define KORVALINT_B_GENERAL_WINDOW_H

// A titled window that reopens where it was last closed: its frame is kept in a preferences
// file under keys made from its title.
#include <Rect.h>
#include <Window.h>

#include <string>

class BGeneralWindow : public BWindow {
public:
    // `frame` is used unless all four stored edges are greater than 0. Built hidden.
    BGeneralWindow(const char* title, BRect frame, const char* fileName);
    // Stores the current frame, read-modify-write, so other owners' keys survive.
    ~BGeneralWindow() override;

    // Asks the whole application to quit and lets this window close.
    bool QuitRequested() override;

    // From now on the frame is stored under keys made from `name` instead of the title given
    // at construction (a window retitled for what it shows).
    void SetFrameName(const char* name);

private:
    std::string fTitle;     // the prefix of its keys: the first title, or the name set since
    std::string fFileName;  // the preferences file, a leaf name in the settings directory
};

#endif
