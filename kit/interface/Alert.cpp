/*
 * Builds a modal alert around a row of buttons and turns the chosen button into either the return
 * value of a blocking Go or a message sent through an invoker. Each button carries a kChosen
 * message with its index, which MessageReceived handles in the alert's thread, where TakeAnswer
 * lets only the first answer through. From there a blocking alert fulfils fClicked, which
 * WaitForClick reads, while an asynchronous one runs Finish. The asynchronous Go also posts
 * kAnswer, so that the desktop can answer without a click.
 */
#include <Alert.h>

#include <AlertPanel.h>
#include <Button.h>
#include <Desktop.h>
#include <Invoker.h>
#include <Message.h>
#include <TextView.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The kit's alert metrics: at least 310 by 75, the text and icon above a row of buttons.
constexpr float kMinimumWidth = 310;
constexpr float kMinimumHeight = 75;
constexpr float kMargin = 10;
constexpr float kButtonGap = 4;  // between the text (or icon) and the buttons
constexpr float kButtonHeight = 24;
constexpr float kOffsetGap = 20;  // the least room beside the first button set apart

// Where an alert of that size opens: centred across the screen, a third of the way down, on
// whole units.
BPoint AlertPlace(float width, float height) {
    // On a screen 1023 wide and 767 high, an alert of 310 by 75 opens floor(713 / 2) = 356 units
    // from the left and floor(692 / 3) = 230 from the top.
    const BRect screen = BDesktop::Default().Frame();
    return BPoint(std::floor(screen.left + (screen.Width() - width) / 2),
        std::floor(screen.top + (screen.Height() - height) / 3));
}

BRect AlertFrame() {
    const BPoint place = AlertPlace(kMinimumWidth, kMinimumHeight);
    return BRect(place.x, place.y, place.x + kMinimumWidth, place.y + kMinimumHeight);
}

}  // namespace

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
    const char* button2, button_width width, alert_type type)
    : BAlert(title, text, button0, button1, button2, width, B_EVEN_SPACING, type) {}

// The window starts at its least size, because the real one depends on buttons and text that Build
// has yet to measure. fType and fButtonWidth must be set before Build, which reads both.
BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
    const char* button2, button_width width, button_spacing spacing, alert_type type)
    : BWindow(AlertFrame(), title, B_MODAL_WINDOW,
          B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
      fType(type), fButtonWidth(width) {
    Build(text != nullptr ? text : "", button0, button1, button2, spacing);
}

BAlert::~BAlert() = default;

void BAlert::Build(const char* text, const char* button0, const char* button1,
    const char* button2, button_spacing spacing) {
    for (const char* label : {button0, button1, button2}) {
        // The first NULL ends the row: a label after it is ignored.
        if (label == nullptr)
            break;
        char name[8];
        snprintf(name, sizeof(name), "_b%zu_", fButtons.size());
        BMessage* chosen = new BMessage(kChosen);
        chosen->AddInt32("which", static_cast<int32>(fButtons.size()));
        fButtons.push_back(
            new BButton(BRect(0, 0, 0, 0), name, label, chosen, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM));
    }
    fShortcuts.assign(fButtons.size(), 0);
    // The order matters from here: the row of buttons fixes the width, the text wraps to that
    // width, its height fixes the window's, and PlaceButtons reads the final Bounds().
    const float width = std::max(kMinimumWidth, SizeButtons(spacing));
    fPanel = new AlertPanel(BRect(0, 0, width, kMinimumHeight), fType);
    const float textHeight = fPanel->SetText(text);
    // Content that ends at 60 gives 60 + 4 + 24 + 10 = 98; content that ends at 30 gives 68,
    // raised to 75.
    const float height = std::max(kMinimumHeight,
        AlertPanel::ContentBottom(fType, textHeight) + kButtonGap + kButtonHeight + kMargin);
    MoveTo(AlertPlace(width, height));
    ResizeTo(width, height);
    fPanel->ResizeTo(width, height);
    AddChild(fPanel);
    PlaceButtons(spacing);
    for (BButton* button : fButtons)
        fPanel->AddChild(button);
    if (!fButtons.empty())
        fButtons.back()->MakeDefault(true);
}

float BAlert::SizeButtons(button_spacing spacing) {
    // Buttons keep their preferred width, fit their labels, or all take the widest one's.
    float widest = 0;
    for (BButton* button : fButtons) {
        button->ResizeToPreferred();
        if (fButtonWidth == B_WIDTH_FROM_LABEL) {
            button->ResizeTo(
                std::ceil(button->StringWidth(button->Label())) + 20, button->Frame().Height());
        }
        widest = std::max(widest, button->Frame().Width());
    }
    // Three buttons 75 wide make 10 + 3 * 85 = 265, or 285 with the first set apart; Build raises
    // either to 310.
    float total = kMargin;
    for (BButton* button : fButtons) {
        if (fButtonWidth == B_WIDTH_FROM_WIDEST)
            button->ResizeTo(widest, button->Frame().Height());
        total += button->Frame().Width() + kMargin;
    }
    if (spacing == B_OFFSET_SPACING && fButtons.size() > 1)
        total += kOffsetGap;
    return total;
}

void BAlert::PlaceButtons(button_spacing spacing) {
    const BRect bounds = Bounds();
    float right = bounds.right - kMargin;
    // Works leftwards from the right margin: in an alert 310 wide with buttons of 75, the last
    // spans 225 to 300 and the one before it 140 to 215.
    for (auto button = fButtons.rbegin(); button != fButtons.rend(); ++button) {
        const BRect frame = (*button)->Frame();
        float left = right - frame.Width();
        // The first button lines up with the text's left edge; a lone button stays on the right
        // whatever the spacing.
        if (spacing == B_OFFSET_SPACING && fButtons.size() > 1 && *button == fButtons.front())
            left = AlertPanel::TextLeft(fType);
        (*button)->MoveTo(left, bounds.bottom - kMargin - frame.Height());
        right = left - kMargin;
    }
}

int32 BAlert::Go() {
    Show();
    const int32 choice = BDesktop::Default().AnswerAlert(this);
    // Quit from this thread with the lock held: the alert's own thread deletes it, and this
    // thread waits until it has.
    Lock();
    // The alert is gone after this, so the result is kept in a local and no member may be touched.
    Quit();
    return choice;
}

status_t BAlert::Go(BInvoker* invoker) {
    // Both members are set before Show, since a click can reach MessageReceived in the alert's
    // thread as soon as the window is up.
    fInvoker.reset(invoker);
    fAsynchronous = true;
    Show();
    return PostMessage(kAnswer);
}

void BAlert::SetShortcut(int32 index, char key) {
    if (index >= 0 && index < CountButtons())
        fShortcuts[index] = key;
}

char BAlert::Shortcut(int32 index) const {
    return index >= 0 && index < CountButtons() ? fShortcuts[index] : 0;
}

void BAlert::MessageReceived(BMessage* message) {
    int32 which = 0;
    if (message->what == kAnswer) {
        // TakeAnswer runs only if the desktop had an answer. Otherwise the alert stays open and a
        // later kChosen finishes it.
        if (BDesktop::Default().AnswerAlertAtOnce(this, &which) && TakeAnswer())
            Finish(which);
        return;
    }
    if (message->what != kChosen || message->FindInt32("which", &which) != B_OK) {
        BWindow::MessageReceived(message);
        return;
    }
    if (!TakeAnswer())
        return;
    if (fAsynchronous)
        Finish(which);
    else
        fClicked.set_value(which);
}

void BAlert::DispatchMessage(BMessage* message, BHandler* handler) {
    const char* bytes = nullptr;
    int32 modifiers = 0;
    message->FindInt32("modifiers", &modifiers);
    // A message without "modifiers" counts as having none held. The length test leaves out keys
    // that give several bytes, such as a non-ASCII character in UTF-8.
    if (message->what == B_KEY_DOWN && message->FindString("bytes", &bytes) == B_OK &&
        strlen(bytes) == 1 && (modifiers & B_COMMAND_KEY) == 0) {
        for (int32 index = 0; index < CountButtons(); index++) {
            // If two buttons share a key, the first enabled one gets it. A disabled button's key
            // goes on to the normal dispatch.
            if (fShortcuts[index] != 0 && fShortcuts[index] == bytes[0] &&
                fButtons[index]->IsEnabled()) {
                fButtons[index]->Invoke();
                return;
            }
        }
    }
    BWindow::DispatchMessage(message, handler);
}

// A promise gives out its future only once, so this can be called just once for an alert.
int32 BAlert::WaitForClick() {
    return fClicked.get_future().get();
}

// More clicks may be queued before the alert has quit; a second set_value on fClicked would throw
// std::future_error.
bool BAlert::TakeAnswer() {
    if (fAnswered)
        return false;
    fAnswered = true;
    return true;
}

void BAlert::Finish(int32 which) {
    if (fInvoker != nullptr && fInvoker->Message() != nullptr) {
        // The index is added to a copy, which leaves the invoker's own message unchanged.
        BMessage chosen(*fInvoker->Message());
        chosen.AddInt32("which", which);
        fInvoker->Invoke(&chosen);
    }
    // Quit comes last because fInvoker belongs to the alert and goes with it.
    Quit();
}

BTextView* BAlert::TextView() const {
    return fPanel->TextView();
}

const char* BAlert::Text() const {
    return TextView()->Text();
}

BButton* BAlert::ButtonAt(int32 index) const {
    if (index < 0 || index >= CountButtons())
        return nullptr;
    return fButtons[index];
}

int32 BAlert::CountButtons() const {
    return static_cast<int32>(fButtons.size());
}

alert_type BAlert::Type() const {
    return fType;
}

button_width BAlert::ButtonWidth() const {
    return fButtonWidth;
}
