// The kit's controls as a program a person (or xdotool) uses: a window of check box, radio
// buttons in a box, a slider with hash marks and limit labels, a text control, an aligned string
// view, an Ask button that opens an alert, and a default OK button. It writes the kit's picture
// of the window (controls.png) and of the alert (alert.png), prints where each control is on the
// screen ("NAME L T R B"), and a line for each thing that happens: a control's message with its
// value ("NAME VALUE"), the slider's moves ("NAME moving VALUE"), the alert's answer ("which N"),
// the window's activation ("activated 0|1"). Closing the window ends it.
#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <Desktop.h>
#include <Invoker.h>
#include <Message.h>
#include <Messenger.h>
#include <RadioButton.h>
#include <Slider.h>
#include <StringView.h>
#include <TextControl.h>
#include <View.h>
#include <Window.h>

#include <cstdio>

namespace {

enum : uint32 {
    kToggled = 'tggl',
    kSlid = 'sldr',
    kSliding = 'sldg',
    kTyped = 'text',
    kAsk = 'ask ',
    kOk = 'okay',
    kAnswered = 'answ',
    kAlertShown = 'ashw',
};

void Say(const char* format, auto... values) {
    printf(format, values...);
    printf("\n");
    fflush(stdout);
}

void PrintScreenFrame(BView* view) {
    const BRect frame = view->ConvertToScreen(view->Bounds());
    Say("%s %g %g %g %g", view->Name(), frame.left, frame.top, frame.right, frame.bottom);
}

class ControlsWindow : public BWindow {
public:
    ControlsWindow()
        : BWindow(BRect(100, 80, 499, 379), "Controls", B_TITLED_WINDOW, B_NOT_ZOOMABLE) {
        SetSizeLimits(300, 500, 250, 400);
        BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL, 0);
        panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
        AddChild(panel);
        BBox* box = new BBox(BRect(10, 10, 190, 115), "box");
        box->SetLabel("Choices");
        panel->AddChild(box);
        box->AddChild(
            new BCheckBox(BRect(10, 20, 170, 35), "loud", "Loud", new BMessage(kToggled)));
        box->AddChild(
            new BRadioButton(BRect(10, 45, 170, 60), "low", "Low", new BMessage(kToggled)));
        box->AddChild(
            new BRadioButton(BRect(10, 70, 170, 85), "high", "High", new BMessage(kToggled)));
        auto* mixed =
            new BCheckBox(BRect(10, 88, 170, 103), "mixed", "Mixed", new BMessage(kToggled));
        mixed->SetPartialEnabled(true);
        mixed->SetValue(B_CONTROL_PARTIALLY_ON);
        box->AddChild(mixed);
        auto* slider =
            new BSlider(BRect(200, 10, 390, 40), "volume", "Volume", new BMessage(kSlid), 0, 100);
        slider->SetHashMarks(B_HASH_MARKS_BOTH);
        slider->SetHashMarkCount(11);
        slider->SetLimitLabels("Min", "Max");
        slider->SetModificationMessage(new BMessage(kSliding));
        slider->ResizeTo(190, 42);
        panel->AddChild(slider);
        panel->AddChild(
            new BTextControl(BRect(10, 120, 190, 120), "name", "Name", "", new BMessage(kTyped)));
        auto* caption = new BStringView(BRect(200, 120, 390, 135), "caption", "Right aligned");
        caption->SetAlignment(B_ALIGN_RIGHT);
        panel->AddChild(caption);
        panel->AddChild(new BButton(BRect(200, 260, 290, 260), "ask", "Ask", new BMessage(kAsk)));
        auto* ok = new BButton(BRect(300, 260, 390, 260), "ok", "OK", new BMessage(kOk));
        ok->MakeDefault(true);
        panel->AddChild(ok);
    }

    bool QuitRequested() override {
        be_app->PostMessage(B_QUIT_REQUESTED);
        return true;
    }

    void WindowActivated(bool active) override { Say("activated %d", active ? 1 : 0); }

    void MessageReceived(BMessage* message) override {
        BControl* source = nullptr;
        message->FindPointer("source", reinterpret_cast<void**>(&source));
        int32 value = 0;
        switch (message->what) {
            case kSliding:
                message->FindInt32("be:value", &value);
                Say("%s moving %d", source->Name(), value);
                return;
            case kAsk:
                Ask();
                return;
            case kAnswered:
                message->FindInt32("which", &value);
                Say("which %d", value);
                SetTitle("Answered");
                return;
        }
        if (source != nullptr) {
            Say("%s %d", source->Name(), source->Value());
            return;
        }
        BWindow::MessageReceived(message);
    }

private:
    void Ask() {
        auto* alert = new BAlert("Question",
            "The value typed for the slider's maximum is not a number, so the property keeps "
            "the value it had before the edit. Keep it?",
            "Cancel", "Edit", "Keep", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
        alert->SetShortcut(0, B_ESCAPE);
        alert->Go(new BInvoker(new BMessage(kAnswered), this));
        // Drawn from the application's thread: no window may be locked while one is drawn.
        be_app->PostMessage(kAlertShown);
    }
};

class ControlsApp : public BApplication {
public:
    ControlsApp() : BApplication("application/x-vnd.Korvalint-ControlsProgram") {}

    void ReadyToRun() override {
        auto* window = new ControlsWindow;
        window->Show();
        BMessenger messenger(window);
        BDesktop::Default().WaitUntilHandled(messenger);
        BDesktop::Default().WriteScreenshot(messenger, "controls.png");
        window->Lock();
        for (const char* name : {"loud", "low", "high", "mixed", "volume", "name", "caption", "ask", "ok"})
            PrintScreenFrame(window->FindView(name));
        window->Unlock();
    }

    void MessageReceived(BMessage* message) override {
        if (message->what != kAlertShown) {
            BApplication::MessageReceived(message);
            return;
        }
        // Go put the alert in front.
        const BMessenger messenger = BDesktop::Default().WindowAt(0);
        BDesktop::Default().WaitUntilHandled(messenger);
        BDesktop::Default().WriteScreenshot(messenger, "alert.png");
        Say("alert shown");
    }
};

}  // namespace

int main() {
    ControlsApp application;
    application.Run();
    return 0;
}
