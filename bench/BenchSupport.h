#ifndef KORVALINT_BENCH_SUPPORT_H
#define KORVALINT_BENCH_SUPPORT_H

// What every benchmark program shares: the folders the figures write in, and a main that keeps
// the system's printf trace lines out of the report.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

namespace fs = std::filesystem;

// A folder on the project's own disk, where a flush reaches the device.
inline fs::path DiskFolder() {
    const char* chosen = getenv("KORVALINT_BENCH_DISK_DIR");
    return chosen != nullptr && *chosen != '\0' ? chosen : KORVALINT_BENCH_DISK_DIR;
}

// A folder in the shared-memory file system, where a flush costs next to nothing, so a figure
// there is the code's own cost.
inline fs::path TmpfsFolder() {
    const char* chosen = getenv("KORVALINT_BENCH_TMPFS_DIR");
    return chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::path("/dev/shm");
}

// A fresh, empty folder `leaf` under `parent`; removed with its content when the object goes.
class ScratchFolder {
public:
    ScratchFolder(const fs::path& parent, const std::string& leaf)
        : fPath(parent / (leaf + "-" + std::to_string(getpid()))) {
        fs::remove_all(fPath);
        fs::create_directories(fPath);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(fPath, ignored);
    }

    const fs::path& Path() const { return fPath; }

private:
    fs::path fPath;
};

// The console report, noting whether a benchmark stopped with an error: a figure taken from a
// run that failed half-way means nothing, so the program's status says so.
class FailureNotingReporter : public benchmark::ConsoleReporter {
public:
    using benchmark::ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            fFailed = fFailed || run.error_occurred;
        benchmark::ConsoleReporter::ReportRuns(runs);
    }

    bool Failed() const { return fFailed; }

private:
    bool fFailed = false;
};

// Runs the registered benchmarks with descriptor 1 on /dev/null, so the trace lines that the
// framework prints cost what they cost in the host and do not mix with the console report,
// which goes to a copy of the original standard output.
inline int RunQuietly(int argc, char** argv) {
    std::fflush(stdout);
    int console = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (console < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0) {
        std::perror("redirecting the trace");
        return 1;
    }
    close(null);
    __gnu_cxx::stdio_filebuf<char> buffer(console, std::ios::out);
    std::ostream report(&buffer);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FailureNotingReporter reporter(isatty(console) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::fflush(stdout);
    return reporter.Failed() ? 1 : 0;
}

}  // namespace bench

#endif
