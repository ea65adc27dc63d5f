// process/N: `korvalint generate` of a design of N sliders, each with a message, run as a
// process into a fresh folder in tmpfs; beside it, process_write_once/1000: a small program,
// started the same way, that writes the files the command made (the trace file included) once;
// and the peers' generators on the equivalent designs: uic/N on a Qt form of N QSlider and
// fluid/N (`fluid -c`) on an FLTK file of N Fl_Slider. process/5000 also counts the child's
// context switches per component; process_move_one/1000 regenerates after one slider moved,
// process_up_to_date/1000 after nothing changed.
#include "BenchSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const int kCounts[] = {1000, 5000};
const int kRowHeight = 40;

// `moved`: the first slider 5 units lower, as after one drag in the builder.
void WriteDesign(const fs::path& path, int count, bool moved = false) {
    std::ofstream out(path);
    out << "{\"container\": {\"class\": \"TBenchView\", \"frame\": [0, 0, 400, "
        << 20 + count * kRowHeight << "]},\n \"program\": \"Bench\",\n \"components\": [\n";
    for (int i = 0; i < count; i++) {
        out << "  {\"kind\": \"TSliderComponent\", \"name\": \"Slider" << i
            << "\", \"frame\": [10, " << 10 + i * kRowHeight + (moved && i == 0 ? 5 : 0)
            << ", 210, " << 40 + i * kRowHeight + (moved && i == 0 ? 5 : 0)
            << "], \"properties\": {\"Label\": \"Slider " << i << "\", \"Message\": \"MSG_SLIDER_"
            << i << "\"}}" << (i + 1 < count ? ",\n" : "\n");
    }
    out << "]}\n";
}

// The same sliders as a Qt Designer form: one QWidget holding N horizontal QSlider.
void WriteQtForm(const fs::path& path, int count) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n"
           " <class>BenchView</class>\n <widget class=\"QWidget\" name=\"BenchView\">\n"
           "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>400</width><height>"
        << 20 + count * kRowHeight << "</height></rect></property>\n";
    for (int i = 0; i < count; i++) {
        out << "  <widget class=\"QSlider\" name=\"Slider" << i << "\">\n"
            << "   <property name=\"geometry\"><rect><x>10</x><y>" << 10 + i * kRowHeight
            << "</y><width>200</width><height>30</height></rect></property>\n"
               "   <property name=\"orientation\"><enum>Qt::Horizontal</enum></property>\n"
               "  </widget>\n";
    }
    out << " </widget>\n <resources/>\n <connections/>\n</ui>\n";
}

// The same sliders as a FLUID file: one window holding N labelled horizontal Fl_Slider.
void WriteFluidFile(const fs::path& path, int count) {
    std::ofstream out(path);
    out << "# data file for the Fltk User Interface Designer (fluid)\nversion 1.0308\n"
           "header_name {.h}\ncode_name {.cxx}\nFunction {make_window()} {open\n} {\n"
           "  Fl_Window {} {open\n    xywh {0 0 400 "
        << 20 + count * kRowHeight << "} type Double visible\n  } {\n";
    for (int i = 0; i < count; i++) {
        out << "    Fl_Slider Slider" << i << " {\n      label {Slider " << i
            << "}\n      xywh {10 " << 10 + i * kRowHeight << " 200 30} type Horizontal\n    }\n";
    }
    out << "  }\n}\n";
}

// Runs the program with its output on /dev/null in `folder`; the child's resource use when it
// exits with status 0, nothing otherwise.
std::optional<rusage> RunQuiet(std::vector<std::string> arguments, const fs::path& folder) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The peers read and write their files relative to the folder they run in.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child;
    int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (failed != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return std::nullopt;
    return usage;
}

// Runs the program as RunQuiet does; when it fails, stops the benchmark saying `failure`.
bool RunOrSkip(benchmark::State& state, std::vector<std::string> arguments,
    const fs::path& folder, const std::string& failure) {
    if (RunQuiet(std::move(arguments), folder))
        return true;
    state.SkipWithError(failure.c_str());
    return false;
}

std::vector<std::string> GenerateCommand(const fs::path& design, const fs::path& out) {
    return {KORVALINT_COMMAND, "generate", design.string(), "--out", out.string(), "--force"};
}

// The first of `candidates` that is an executable file; empty when none is.
std::string FindProgram(const std::vector<fs::path>& candidates) {
    for (const fs::path& candidate : candidates) {
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return "";
}

// uic on the path, else in the Qt 5 tools folder, where Debian puts it when qtchooser is absent.
std::string FindUic() {
    return FindProgram({"/usr/bin/uic", "/usr/lib/qt5/bin/uic",
        "/usr/lib/x86_64-linux-gnu/qt5/bin/uic"});
}

std::string FindFluid() {
    return FindProgram({"/usr/bin/fluid", "/usr/local/bin/fluid"});
}

void Process(benchmark::State& state, int count) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-" + std::to_string(count));
    const fs::path design = folder.Path() / "design.json";
    WriteDesign(design, count);
    long switches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.Path() / "out");
        state.ResumeTiming();
        std::optional<rusage> usage =
            RunQuiet(GenerateCommand(design, folder.Path() / "out"), folder.Path());
        if (!usage) {
            state.SkipWithError("korvalint generate failed");
            break;
        }
        switches += usage->ru_nvcsw + usage->ru_nivcsw;
    }
    if (state.iterations() > 0) {
        state.counters["switches_per_component"] =
            static_cast<double>(switches) / static_cast<double>(state.iterations()) / count;
    }
}

void ProcessWriteOnce(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-write-once");
    const fs::path design = folder.Path() / "design.json";
    WriteDesign(design, 1000);
    if (!RunOrSkip(state, GenerateCommand(design, folder.Path() / "made"), folder.Path(),
            "korvalint generate failed"))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.Path() / "out");
        state.ResumeTiming();
        if (!RunOrSkip(state,
                {KORVALINT_WRITE_FILES, (folder.Path() / "made").string(),
                    (folder.Path() / "out").string()},
                folder.Path(), "writing the files failed"))
            break;
    }
}

std::string ContentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// process_move_one/1000: the project regenerated after its first slider moved, back and forth.
void ProcessMoveOne(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-move-one");
    const fs::path designs[] = {folder.Path() / "design.json", folder.Path() / "moved.json"};
    WriteDesign(designs[0], 1000);
    WriteDesign(designs[1], 1000, true);
    const fs::path out = folder.Path() / "out";
    if (!RunOrSkip(state, GenerateCommand(designs[0], out), folder.Path(),
            "korvalint generate failed"))
        return;
    int next = 1;
    for (auto _ : state) {
        if (!RunOrSkip(state,
                {KORVALINT_COMMAND, "generate", designs[next].string(), "--out", out.string()},
                folder.Path(), "korvalint generate of the moved design failed"))
            break;
        next = 1 - next;
    }
}

// process_write_changed/1000: writing once the files that moving the first slider changes (those
// that differ between fresh projects of the two designs), the least such a regeneration costs.
void ProcessWriteChanged(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-write-changed");
    const fs::path before = folder.Path() / "before", after = folder.Path() / "after";
    WriteDesign(folder.Path() / "design.json", 1000);
    WriteDesign(folder.Path() / "moved.json", 1000, true);
    if (!RunOrSkip(state, GenerateCommand(folder.Path() / "design.json", before),
            folder.Path(), "korvalint generate failed") ||
        !RunOrSkip(state, GenerateCommand(folder.Path() / "moved.json", after), folder.Path(),
            "korvalint generate failed"))
        return;
    const fs::path changed = folder.Path() / "changed";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(after)) {
        const fs::path name = fs::relative(entry.path(), after);
        if (entry.is_regular_file() && ContentOf(entry.path()) != ContentOf(before / name)) {
            fs::create_directories((changed / name).parent_path());
            fs::copy_file(entry.path(), changed / name);
        }
    }
    state.counters["files"] = static_cast<double>(std::distance(
        fs::recursive_directory_iterator(changed), fs::recursive_directory_iterator()));
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.Path() / "out");
        state.ResumeTiming();
        if (!RunOrSkip(state,
                {KORVALINT_WRITE_FILES, changed.string(), (folder.Path() / "out").string()},
                folder.Path(), "writing the files failed"))
            break;
    }
}

// process_up_to_date/1000: generate again into the project it made, nothing changed; beside it
// process_check/1000: check of the same design, the anchor the answer "up to date" is held to.
void ProcessUpToDate(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-up-to-date");
    const fs::path design = folder.Path() / "design.json";
    WriteDesign(design, 1000);
    const fs::path out = folder.Path() / "out";
    if (!RunOrSkip(state, GenerateCommand(design, out), folder.Path(),
            "korvalint generate failed"))
        return;
    for (auto _ : state) {
        if (!RunOrSkip(state,
                {KORVALINT_COMMAND, "generate", design.string(), "--out", out.string()},
                folder.Path(), "korvalint generate of the unchanged design failed"))
            break;
    }
}

void ProcessCheck(benchmark::State& state) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "process-check");
    const fs::path design = folder.Path() / "design.json";
    WriteDesign(design, 1000);
    for (auto _ : state) {
        if (!RunOrSkip(state, {KORVALINT_COMMAND, "check", design.string()}, folder.Path(),
                "korvalint check failed"))
            break;
    }
}

// A peer generator run on its equivalent design `input`, written by `write`.
void Peer(benchmark::State& state, std::vector<std::string> command, const std::string& input,
    void (*write)(const fs::path&, int), int count) {
    bench::ScratchFolder folder(bench::TmpfsFolder(), "peer-" + std::to_string(count));
    write(folder.Path() / input, count);
    for (auto _ : state) {
        if (!RunOrSkip(state, command, folder.Path(), command[0] + " failed"))
            break;
    }
}

void Register(const std::string& name, auto function, auto... arguments) {
    benchmark::RegisterBenchmark(name.c_str(), function, arguments...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// The peers run only where they are installed (scripts/setup bench installs them); bench/run
// reports their figures as missing otherwise.
void RegisterAll() {
    const std::string uic = FindUic();
    const std::string fluid = FindFluid();
    for (int count : kCounts) {
        const std::string size = std::to_string(count);
        Register("process/" + size, Process, count);
        if (!uic.empty())
            Register("uic/" + size, Peer,
                std::vector<std::string>{uic, "form.ui", "-o", "form.h"}, "form.ui",
                WriteQtForm, count);
        if (!fluid.empty())
            Register("fluid/" + size, Peer,
                std::vector<std::string>{fluid, "-c", "-o", "form.cxx", "-h", "form.h",
                    "form.fl"},
                "form.fl", WriteFluidFile, count);
    }
    Register("process_write_once/1000", ProcessWriteOnce);
    Register("process_move_one/1000", ProcessMoveOne);
    Register("process_write_changed/1000", ProcessWriteChanged);
    Register("process_up_to_date/1000", ProcessUpToDate);
    Register("process_check/1000", ProcessCheck);
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    return bench::RunQuietly(argc, argv);
}
