// builder_drag_move/50: in a design of 50 sliders, one pointer move while a slider is dragged:
// the design window moves the slider, its frame properties follow and the properties window
// receives them; beside it builder_pointer_move/50, the same move with no drag, the least a
// pointer move costs there. builder_open/200: the builder opened on a design of 200 sliders,
// until its three windows are idle; beside it builder_open/0, an empty design.
// builder_band_select/200 and builder_group_drag/200: in a design of 200 sliders, one pointer
// move while a rubber band alternates between taking half of them and all of them, and one
// while all 200 selected are dragged together, snapping; beside them builder_pointer_move/200.
#include "BenchSupport.h"

#include <AddOnLoader.h>
#include <Builder.h>
#include <BuilderFile.h>
#include <BuilderSession.h>

#include <Application.h>
#include <Desktop.h>
#include <Window.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

const int kColumns = 3;
const float kColumnWidth = 180;
const float kRowHeight = 40;

// A design of `count` labelled sliders in rows of three, each with a message.
std::string SliderDesign(int count) {
    const int rows = (count + kColumns - 1) / kColumns;
    std::string text = "{\"container\": {\"class\": \"TBenchView\", \"frame\": [0, 0, " +
                       std::to_string(kColumns * kColumnWidth + 10) + ", " +
                       std::to_string(rows * kRowHeight + 10) + "]}, \"components\": [";
    for (int i = 0; i < count; i++) {
        const std::string left = std::to_string(10 + (i % kColumns) * kColumnWidth);
        const std::string top = std::to_string(10 + (i / kColumns) * kRowHeight);
        const std::string name = "Slider" + std::to_string(i);
        text += std::string(i == 0 ? "" : ", ") + "{\"kind\": \"TSliderComponent\", \"name\": \"" +
                name + "\", \"frame\": [" + left + ", " + top + ", " + left + ", " + top +
                "], \"properties\": {\"Label\": \"" + name + "\", \"Message\": \"MSG_SLIDER_" +
                std::to_string(i) + "\"}}";
    }
    return text + "]}";
}

// The builder's surroundings: settings in a scratch folder, the slider add-on, an application.
class BuilderBench {
public:
    explicit BuilderBench(int count)
        : fFolder(bench::TmpfsFolder(), "builder-bench"), fDesign(fFolder.Path() / "design.json"),
          fAddOns({KORVALINT_ADDON_DIR}) {
        setenv("XDG_CONFIG_HOME", fFolder.Path().c_str(), 1);
        std::ofstream(fDesign) << SliderDesign(count);
    }

    std::unique_ptr<BuilderSession> Open() {
        auto session = std::make_unique<BuilderSession>(
            BuilderFile::open(fDesign, fAddOns), fAddOns, CommandOptions());
        Settle(*session);
        return session;
    }

    static void Settle(const BuilderSession& session) {
        BDesktop& desktop = BDesktop::Default();
        for (const BMessenger& window :
            {session.designWindow(), session.propertiesWindow(), session.paletteWindow()})
            desktop.WaitUntilIdle(window);
    }

private:
    bench::ScratchFolder fFolder;
    fs::path fDesign;
    AddOnLoader fAddOns;
    BApplication fApplication{"application/x-vnd.Korvalint-bench"};
};

// A point of the design window, in screen coordinates.
BPoint DesignScreen(const BuilderSession& session, BPoint inWindow) {
    BPoint screen;
    BLooper* looper = nullptr;
    if (session.designWindow().LockTarget()) {
        session.designWindow().Target(&looper);
        screen = static_cast<BWindow*>(looper)->ConvertToScreen(inWindow);
        looper->Unlock();
    }
    return screen;
}

// How a press at the origin begins: none, a drag of the slider there (of all of them, with
// `all`), or a rubber band beside the first slider.
enum class Press { kNone, kDrag, kDragAll, kBand };

// Alternates the pointer between two points, 20 units apart; for a band, between the middle
// and the bottom of the design at its right edge, so it takes half the sliders, then all.
void PointerMoves(benchmark::State& state, Press press) {
    const int count = static_cast<int>(state.range(0));
    BuilderBench bench(count);
    std::unique_ptr<BuilderSession> session = bench.Open();
    BDesktop& desktop = BDesktop::Default();
    // Below the menu bar: on the first slider, or on the container beside it.
    const BPoint origin =
        DesignScreen(*session, press == Press::kBand ? BPoint(4, 24) : BPoint(14, 45));
    const float height = (count + kColumns - 1) / kColumns * kRowHeight;
    if (press == Press::kDragAll)
        session->withBuilder([](Builder& builder) { builder.selectAll(); });
    desktop.MoveMouse(origin);
    if (press != Press::kNone) {
        desktop.PressMouse();
        BuilderBench::Settle(*session);
        if (press != Press::kBand && !desktop.IsDragging())
            state.SkipWithError("the press started no drag");
    }
    auto turnedTo = [&](float turn) {
        return origin + (press == Press::kBand
                                ? BPoint(kColumns * kColumnWidth, height * (1 + turn) / 2)
                                : BPoint(40 + turn * 20, 100));
    };
    int step = 0;
    for (auto _ : state) {
        desktop.MoveMouse(turnedTo(static_cast<float>(step++ % 2)));
        desktop.WaitUntilIdle(session->designWindow());
        desktop.WaitUntilIdle(session->propertiesWindow());
    }
    desktop.MoveMouse(turnedTo(1));
    desktop.ReleaseMouse();
    BuilderBench::Settle(*session);
    std::size_t selected = 0;
    session->withBuilder([&](Builder& builder) { selected = builder.selectedNames().size(); });
    const bool all = press == Press::kBand || press == Press::kDragAll;
    if (all && selected != static_cast<std::size_t>(count))
        state.SkipWithError("the band or the drag did not keep every slider selected");
}

void DragMove(benchmark::State& state) {
    PointerMoves(state, Press::kDrag);
}

void PointerMove(benchmark::State& state) {
    PointerMoves(state, Press::kNone);
}

void BandSelect(benchmark::State& state) {
    PointerMoves(state, Press::kBand);
}

void GroupDrag(benchmark::State& state) {
    PointerMoves(state, Press::kDragAll);
}

void Open(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BuilderBench bench(count);
    for (auto _ : state)
        bench.Open();
    std::size_t placed = 0;
    bench.Open()->withBuilder(
        [&](Builder& builder) { placed = builder.design().components.size(); });
    if (placed != static_cast<std::size_t>(count))
        state.SkipWithError("the design did not open whole");
}

}  // namespace

BENCHMARK(DragMove)
    ->Name("builder_drag_move")
    ->Arg(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PointerMove)
    ->Name("builder_pointer_move")
    ->Arg(50)
    ->Arg(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BandSelect)
    ->Name("builder_band_select")
    ->Arg(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GroupDrag)
    ->Name("builder_group_drag")
    ->Arg(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Open)
    ->Name("builder_open")
    ->Arg(0)
    ->Arg(200)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
