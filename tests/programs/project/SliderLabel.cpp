// A slider updating a label: the handler reads the value the invocation carries. The window
// quits the application when it closes.
#include <Application.h>
#include <Slider.h>
#include <StringView.h>
#include <Window.h>

#include <cstdio>
#include <cstring>

enum { kVolume = 'volm' };

// Whether the label showed the value the slider was moved to; the window is gone by the end.
bool gLabelled = false;

class VolumeWindow : public BWindow {
public:
    VolumeWindow()
        : BWindow(BRect(100, 100, 400, 200), "Volume", B_TITLED_WINDOW, B_QUIT_ON_WINDOW_CLOSE) {
        fSlider = new BSlider(
            BRect(10, 10, 290, 40), "volume", "Volume", new BMessage(kVolume), 0, 100);
        fLabel = new BStringView(BRect(10, 50, 290, 70), "label", "0");
        AddChild(fSlider);
        AddChild(fLabel);
    }

    void MessageReceived(BMessage* message) override {
        if (message->what != kVolume) {
            BWindow::MessageReceived(message);
            return;
        }
        int32 value = -1;
        int64 when = 0;
        void* source = nullptr;
        if (message->FindInt32("be:value", &value) == B_OK &&
            message->FindInt64("when", &when) == B_OK && when > 0 &&
            message->FindPointer("source", &source) == B_OK && source == fSlider) {
            char text[16];
            snprintf(text, sizeof(text), "%d", (int)value);
            fLabel->SetText(text);
        }
        gLabelled = strcmp(fLabel->Text(), "42") == 0;
        PostMessage(B_QUIT_REQUESTED);
    }

    // As the user would: the thumb is moved to 42.
    void MoveThumb() {
        fSlider->SetValue(42);
        fSlider->Invoke();
        // The value moves on before the handler runs; the message keeps 42.
        fSlider->SetValue(7);
    }

private:
    BSlider* fSlider;
    BStringView* fLabel;
};

class VolumeApp : public BApplication {
public:
    VolumeApp() : BApplication("application/x-vnd.typical-slider") {}

    void ReadyToRun() override {
        fWindow = new VolumeWindow;
        fWindow->Show();
        if (fWindow->Lock()) {
            fWindow->MoveThumb();
            fWindow->Unlock();
        }
    }
private:
    VolumeWindow* fWindow = nullptr;
};

int main() {
    VolumeApp app;
    app.Run();
    if (!gLabelled) {
        fprintf(stderr, "the label did not show the slider's value\n");
        return 1;
    }
    return 0;
}
