// process/1000: `korvalint generate` of a design of 1000 sliders, each with a message, run as a
// process into a fresh folder in tmpfs; beside it, process_write_once/1000: a small program,
// started the same way, that writes the files the command made (the trace file included) once.
#include "BenchSupport.h"

#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const int kSliders = 1000;

void WriteDesign(const fs::path& path, int count) {
    std::ofstream out(path);
    out << "{\"container\": {\"class\": \"TBenchView\", \"frame\": [0, 0, 400, " << 20 + count * 40
        << "]},\n \"program\": \"Bench\",\n \"components\": [\n";
    for (int i = 0; i < count; i++) {
        out << "  {\"kind\": \"TSliderComponent\", \"name\": \"Slider" << i
            << "\", \"frame\": [10, " << 10 + i * 40 << ", 210, " << 40 + i * 40
            << "], \"properties\": {\"Label\": \"Slider " << i << "\", \"Message\": \"MSG_SLIDER_"
            << i << "\"}}" << (i + 1 < count ? ",\n" : "\n");
    }
    out << "]}\n";
}

// Runs the program with its output on /dev/null; true when it exits with status 0.
bool RunQuiet(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return failed == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

std::vector<std::string> GenerateCommand(const fs::path& design, const fs::path& out) {
    return {KORVALINT_COMMAND, "generate", design.string(), "--out", out.string(), "--force"};
}

void Process(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process");
    const fs::path design = folder.Path() / "design.json";
    WriteDesign(design, kSliders);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.Path() / "out");
        state.ResumeTiming();
        if (!RunQuiet(GenerateCommand(design, folder.Path() / "out"))) {
            state.SkipWithError("korvalint generate failed");
            break;
        }
    }
}

void ProcessWriteOnce(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-write-once");
    const fs::path design = folder.Path() / "design.json";
    WriteDesign(design, kSliders);
    if (!RunQuiet(GenerateCommand(design, folder.Path() / "made"))) {
        state.SkipWithError("korvalint generate failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.Path() / "out");
        state.ResumeTiming();
        if (!RunQuiet({KORVALINT_WRITE_FILES, (folder.Path() / "made").string(),
                (folder.Path() / "out").string()})) {
            state.SkipWithError("writing the files failed");
            break;
        }
    }
}

}  // namespace

BENCHMARK(Process)->Name("process/1000")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ProcessWriteOnce)
    ->Name("process_write_once/1000")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    return bench::RunQuietly(argc, argv);
}
