// list_scroll/10000: one step of a list of 10,000 string items scrolled by an item in its scroll
// view, and the redraw of what the step damages (the list), as a window's update does it on a
// display; beside it, in the same run, list_scroll/100: the same list with 100 items, so their
// ratio shows whether the step depends on the items out of view.
#include "BenchSupport.h"

#include <ListView.h>
#include <ScrollView.h>
#include <StringItem.h>
#include <Window.h>
#include <WindowCanvas.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window never shown, so the benchmark's thread is the only one touching it, holding a list of
// `count` items in a scroll view with a vertical bar, 300 by 400: some 25 items in view.
class ListWindow {
public:
    explicit ListWindow(int32 count)
        : fWindow(new BWindow(BRect(0, 0, 320, 410), "bench", B_TITLED_WINDOW, 0)) {
        fList = new BListView(BRect(2, 2, 301, 401), "list");
        for (int32 index = 0; index < count; index++) {
            fItems.push_back(
                std::make_unique<BStringItem>(("Item " + std::to_string(index)).c_str()));
            fList->AddItem(fItems.back().get());
        }
        fWindow->AddChild(new BScrollView("scroll", fList, B_FOLLOW_ALL, 0, false, true));
        fCanvas = std::make_unique<WindowCanvas>(fWindow);
        fCanvas->Redraw(fWindow, fWindow->Bounds());
    }
    ~ListWindow() {
        fCanvas.reset();
        // A window that never ran is deleted at once, its views with it; the items after.
        fWindow->Quit();
    }

    // Scrolls by one item, from the top again at the end, and redraws the list.
    BRect Step() {
        const float step = fItems.front()->Height();
        const BRect bounds = fList->Bounds();
        const float room = fList->ItemFrame(fList->CountItems() - 1).bottom - bounds.Height();
        fList->ScrollTo(0, bounds.top + step > room ? 0 : bounds.top + step);
        const BRect damage = fWindow->ConvertFromScreen(fList->ConvertToScreen(fList->Bounds()));
        return fCanvas->Redraw(fWindow, damage);
    }

private:
    BWindow* fWindow;  // deletes itself on Quit
    BListView* fList;
    std::vector<std::unique_ptr<BStringItem>> fItems;
    std::unique_ptr<WindowCanvas> fCanvas;
};

void ListScroll(benchmark::State& state) {
    ListWindow window(static_cast<int32>(state.range(0)));
    for (auto _ : state) {
        const BRect drawn = window.Step();
        benchmark::DoNotOptimize(drawn);
    }
}

}  // namespace

BENCHMARK(ListScroll)
    ->Name("list_scroll")
    ->Arg(10000)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
