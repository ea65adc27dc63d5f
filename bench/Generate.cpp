// generate/N: a container of N sliders, each with a message, generated as the host does it
// (skeletons written, Generate and InsertionMessageReceived per slider, the source registered
// in the makefile, each file and the folder flushed once at the end); write_once/N: the same
// final files written once with one flush each and one of the folder, the limit that generation
// could reach. Both run on the project's disk and in tmpfs; the largest design only in tmpfs.
#include "BenchSupport.h"

#include <AddOn.h>
#include <CodeGenerator.h>
#include <Component.h>
#include <File.h>
#include <FileRW.h>
#include <Message.h>
#include <MessageCodes.h>
#include <SkeletonWriter.h>
#include <SyncScope.h>
#include <View.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

const int kSliderCounts[] = {10, 50, 200, 1000};
// Designs larger than this run in tmpfs only.
const int kLargestOnDisk = 200;
const float kRowHeight = 40;

// N sliders in one container view, each edited to send its own message.
class SliderProject {
public:
    explicit SliderProject(int count) {
        fDesign.containerClass = "BenchView";
        fDesign.program = "Bench";
        fDesign.containerFrame = BRect(0, 0, 400, 20 + count * kRowHeight);
        for (int i = 0; i < count; i++) {
            const std::string name = "Slider" + std::to_string(i);
            BRect frame(10, 10 + i * kRowHeight, 210, 10 + i * kRowHeight + 30);
            std::unique_ptr<TComponent> slider(
                Instance(name.c_str(), "TSliderComponent", frame, nullptr));
            BMessage update(MSG_PROPERTY_UPDATE);
            update.AddString("Message", ("MSG_SLIDER_" + std::to_string(i)).c_str());
            slider->fView->MessageReceived(&update);
            fSliders.push_back(std::move(slider));
        }
    }

    // Writes the skeletons into `folder` and has every slider generate its code there, in the
    // host's order; false when a step the host checks failed.
    bool Generate(const fs::path& folder) const {
        TSyncScope durable;
        return GenerateFiles(folder) && durable.Commit() == B_OK;
    }

private:
    bool GenerateFiles(const fs::path& folder) const {
        TSkeletonWriter writer(fDesign, folder);
        if (!writer.WriteAll())
            return false;
        std::string text = folder.string();
        for (auto slider = fSliders.rbegin(); slider != fSliders.rend(); ++slider) {
            (*slider)->Generate(text.data(), writer.Header(), writer.Source());
            if (!(*slider)->fCodeGenerator->InsertionMessageReceived(
                    writer.Header(), writer.Source()))
                return false;
        }
        return writer.InsertionMakeFile(writer.MakeFile(), writer.SourceName().c_str());
    }

    Design fDesign;
    std::vector<std::unique_ptr<TComponent>> fSliders;
};

void RemoveFiles(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

std::string ContentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Generate(benchmark::State& state, const fs::path& parent, int count) {
    bench::ScratchFolder folder(parent, "generate-" + std::to_string(count));
    SliderProject project(count);
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFiles(folder.Path());
        state.ResumeTiming();
        if (!project.Generate(folder.Path())) {
            state.SkipWithError("generation failed");
            break;
        }
    }
    state.counters["source_bytes"] =
        static_cast<double>(fs::file_size(folder.Path() / "BenchView.cpp"));
}

void WriteOnce(benchmark::State& state, const fs::path& parent, int count) {
    bench::ScratchFolder folder(parent, "write-once-" + std::to_string(count));
    SliderProject project(count);
    if (!project.Generate(folder.Path())) {
        state.SkipWithError("generation failed");
        return;
    }
    std::vector<std::pair<fs::path, std::string>> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        files.emplace_back(entry.path(), ContentOf(entry.path()));
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFiles(folder.Path());
        state.ResumeTiming();
        for (const auto& [path, content] : files) {
            BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
            if (file.Write(content.data(), content.size()) !=
                    static_cast<ssize_t>(content.size()) ||
                file.Sync() != B_OK) {
                state.SkipWithError("writing failed");
                return;
            }
        }
        // Generation flushes the folder too, after its files.
        const int directory = open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
        if (directory < 0 || fsync(directory) != 0) {
            state.SkipWithError("flushing the folder failed");
            return;
        }
        close(directory);
    }
}

void RegisterAll() {
    const std::pair<const char*, fs::path> media[] = {
        {"disk", bench::DiskFolder()},
        {"tmpfs", bench::TmpfsFolder()},
    };
    for (int count : kSliderCounts) {
        for (const auto& [medium, parent] : media) {
            if (count > kLargestOnDisk && parent == bench::DiskFolder())
                continue;
            const std::string suffix = std::to_string(count) + "/" + medium;
            benchmark::RegisterBenchmark(("generate/" + suffix).c_str(), Generate, parent, count)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(("write_once/" + suffix).c_str(), WriteOnce, parent, count)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    return bench::RunQuietly(argc, argv);
}
