// builder_drag_move/50: in a design of 50 sliders, one pointer move while a slider is dragged:
// the design window moves the slider, its frame properties follow and the properties window
// receives them; beside it builder_pointer_move/50, the same move with no drag, the least a
// pointer move costs there. builder_open/200: the builder opened on a design of 200 sliders,
// until its three windows are idle; beside it builder_open/0, an empty design.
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

// Alternates the pointer between two points of the design view, 20 units apart.
void PointerMoves(benchmark::State& state, bool dragging) {
    BuilderBench bench(static_cast<int>(state.range(0)));
    std::unique_ptr<BuilderSession> session = bench.Open();
    BDesktop& desktop = BDesktop::Default();
    BPoint origin;
    BLooper* looper = nullptr;
    if (session->designWindow().LockTarget()) {
        session->designWindow().Target(&looper);
        origin = static_cast<BWindow*>(looper)->ConvertToScreen(BPoint(14, 45));  // below the menu bar
        looper->Unlock();
    }
    desktop.MoveMouse(origin);
    if (dragging) {
        desktop.PressMouse();
        BuilderBench::Settle(*session);
        if (!desktop.IsDragging())
            state.SkipWithError("the press started no drag");
    }
    int step = 0;
    for (auto _ : state) {
        desktop.MoveMouse(origin + BPoint(40 + (step++ % 2) * 20, 100));
        desktop.WaitUntilIdle(session->designWindow());
        desktop.WaitUntilIdle(session->propertiesWindow());
    }
    desktop.ReleaseMouse();
    BuilderBench::Settle(*session);
}

void DragMove(benchmark::State& state) {
    PointerMoves(state, true);
}

void PointerMove(benchmark::State& state) {
    PointerMoves(state, false);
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
