// redraw_full/50: a window of 50 sliders drawn whole into its display picture, as when it is
// shown or resized; beside it, in the same run, redraw_thumb_drag/50: one pointer move while a
// thumb is dragged, and the redraw of what that move damages (the slider), as the window's
// update does it on a display.
#include "BenchSupport.h"

#include <Slider.h>
#include <View.h>
#include <Window.h>
#include <WindowCanvas.h>

#include <memory>

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 10;
constexpr float kCellWidth = 160;
constexpr float kCellHeight = 40;

// A window holding a container view of 50 labelled sliders in a grid; never shown, so the
// benchmark's thread is the only one touching it.
class SliderWindow {
public:
    SliderWindow()
        : fWindow(new BWindow(BRect(0, 0, kColumns * kCellWidth, kRows * kCellHeight), "bench",
              B_TITLED_WINDOW, 0)) {
        auto* container = new BView(fWindow->Bounds(), "container", B_FOLLOW_ALL, B_WILL_DRAW);
        fWindow->AddChild(container);
        for (int row = 0; row < kRows; row++) {
            for (int column = 0; column < kColumns; column++) {
                const BRect frame(column * kCellWidth + 5, row * kCellHeight + 5,
                    column * kCellWidth + 155, row * kCellHeight + 35);
                auto* slider = new BSlider(frame, "slider", "Volume", nullptr, 0, 100);
                slider->SetValue(row * kColumns + column);
                container->AddChild(slider);
            }
        }
        fCanvas = std::make_unique<WindowCanvas>(fWindow);
    }
    ~SliderWindow() {
        fCanvas.reset();
        // A window that never ran is deleted at once.
        fWindow->Quit();
    }

    BWindow* Window() const { return fWindow; }
    WindowCanvas& Canvas() { return *fCanvas; }
    BSlider* FirstSlider() const { return static_cast<BSlider*>(fWindow->ChildAt(0)->ChildAt(0)); }

private:
    BWindow* fWindow;  // deletes itself on Quit
    std::unique_ptr<WindowCanvas> fCanvas;
};

void FullRedraw(benchmark::State& state) {
    SliderWindow window;
    for (auto _ : state) {
        const BRect drawn = window.Canvas().Redraw(window.Window(), window.Window()->Bounds());
        benchmark::DoNotOptimize(drawn);
    }
}

void ThumbDragRedraw(benchmark::State& state) {
    SliderWindow window;
    BSlider* slider = window.FirstSlider();
    window.Canvas().Redraw(window.Window(), window.Window()->Bounds());
    slider->MouseDown(BPoint(8, 20));
    // What the slider's Invalidate damages: its bounds, in the window's coordinates.
    const BRect damage = slider->ConvertToParent(slider->Bounds());
    bool right = false;
    for (auto _ : state) {
        right = !right;
        slider->MouseMoved(BPoint(right ? 100 : 40, 20), B_INSIDE_VIEW, nullptr);
        const BRect drawn = window.Canvas().Redraw(window.Window(), damage);
        benchmark::DoNotOptimize(drawn);
    }
    slider->MouseUp(BPoint(40, 20));
}

}  // namespace

BENCHMARK(FullRedraw)->Name("redraw_full/50")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ThumbDragRedraw)
    ->Name("redraw_thumb_drag/50")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
