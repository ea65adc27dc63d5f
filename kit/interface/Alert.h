#ifndef KORVALINT_ALERT_H
#define KORVALINT_ALERT_H

// A modal window with an icon, a text and up to three buttons; Go blocks until one is chosen,
// Go with an invoker reports the choice by message instead.
#include <InterfaceDefs.h>
#include <Window.h>

#include <future>
#include <memory>
#include <vector>

class AlertPanel;
class BButton;
class BInvoker;
class BTextView;

// How an alert spreads its buttons: side by side on the right, or with the first one apart on
// the left.
enum button_spacing {
    B_EVEN_SPACING = 0,
    B_OFFSET_SPACING,
};

class BAlert : public BWindow {
public:
    // Buttons after the first may be NULL; they are laid out from button0 to button2, the last
    // one rightmost and the default (Enter presses it). The text wraps to the alert's width,
    // which the buttons may widen, and the alert grows to hold its lines.
    BAlert(const char* title, const char* text, const char* button0, const char* button1 = nullptr,
        const char* button2 = nullptr, button_width width = B_WIDTH_AS_USUAL,
        alert_type type = B_INFO_ALERT);
    BAlert(const char* title, const char* text, const char* button0, const char* button1,
        const char* button2, button_width width, button_spacing spacing,
        alert_type type = B_INFO_ALERT);
    ~BAlert() override;

    // Shows the alert and blocks the calling thread until the desktop's alert responder has
    // answered it (in this thread); then deletes the alert and returns the chosen index. With no
    // responder, on a display a person clicks a button (or presses Enter, or a shortcut);
    // headless the alert is written to standard error and the first button is chosen. Never call
    // it with the alert locked.
    int32 Go();
    // Shows the alert and returns at once. When a button is chosen (the responder answers in the
    // alert's own thread), a copy of the invoker's message with "which" (int32) the chosen index
    // is sent to its target, and the alert quits. The alert owns `invoker`; NULL: nothing is
    // sent.
    status_t Go(BInvoker* invoker);

    // A key (no command key held) that presses the index-th button, as B_ESCAPE often does.
    void SetShortcut(int32 index, char key);
    char Shortcut(int32 index) const;

    // A button's click, on the alert's own thread.
    void MessageReceived(BMessage* message) override;
    // A key that is some button's shortcut presses that button.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    const char* Text() const;
    // The view that shows the text, which a program may restyle.
    BTextView* TextView() const;
    // The index-th button (0 to CountButtons() - 1), or NULL.
    BButton* ButtonAt(int32 index) const;
    int32 CountButtons() const;
    alert_type Type() const;
    button_width ButtonWidth() const;

private:
    friend class BDesktop;

    enum : uint32 {
        kChosen = '_kAC',
        kAnswer = '_kAA',  // an asynchronous alert asks the responder in its own thread
    };

    void Build(const char* text, const char* button0, const char* button1, const char* button2,
        button_spacing spacing);
    // The buttons at their widths; returns the width of the row with its margins.
    float SizeButtons(button_spacing spacing);
    void PlaceButtons(button_spacing spacing);
    // Blocks until a button has been clicked and returns its index.
    int32 WaitForClick();
    // Takes the first answer; false for any after it.
    bool TakeAnswer();
    // An asynchronous alert's end: the invoker's message, then the alert quits.
    void Finish(int32 which);

    std::promise<int32> fClicked;  // set once, in the alert's thread
    bool fAnswered = false;        // guarded by the alert's lock
    alert_type fType;
    button_width fButtonWidth;
    std::vector<BButton*> fButtons;  // in the view tree, which owns them
    std::vector<char> fShortcuts;    // by button; 0: none
    AlertPanel* fPanel = nullptr;    // the window's child, owned by the view tree
    std::unique_ptr<BInvoker> fInvoker;
    bool fAsynchronous = false;  // shown by Go(BInvoker*)
};

#endif
