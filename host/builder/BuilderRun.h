#ifndef KORVALINT_BUILDER_RUN_H
#define KORVALINT_BUILDER_RUN_H

// Builds a generated project with make and runs its program, away from the design window's
// thread, so the window keeps answering meanwhile. What happens is reported to the window:
// kRunFailed with "errors" (what make wrote), kRunStarted, then kRunEnded with "status".
#include <Messenger.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>

class BuilderRun {
public:
    explicit BuilderRun(BMessenger reports);
    BuilderRun(const BuilderRun&) = delete;
    BuilderRun& operator=(const BuilderRun&) = delete;
    // Ends a program still running (SIGTERM) and waits for the run.
    ~BuilderRun();

    // Whether a build or its program still runs.
    bool busy() const { return busy_; }
    // Runs make in `folder`, then folder/program with its output in folder/program.out.
    // Nothing when busy.
    void start(const std::filesystem::path& folder, const std::string& program);
    // Until the build, and the program it started, have ended.
    void wait();

    // Where the program's output goes.
    static std::filesystem::path outputOf(
        const std::filesystem::path& folder, const std::string& program);

private:
    void work(std::filesystem::path folder, std::string program);
    // Runs `argv` in `folder`, its output to `output`; its pid kept in child_ meanwhile. Its
    // exit status, or -1 when it could not start.
    int runIn(const std::filesystem::path& folder, const char* const argv[],
        const std::filesystem::path& output);

    BMessenger reports_;
    std::thread thread_;
    std::atomic<bool> busy_ = false;
    // Guards child_ and stopping_: taken by the run's thread around starting and reaping a
    // process, and by the destructor to end it, so no process starts once it is ending.
    std::mutex childLock_;
    pid_t child_ = 0;  // make or the program while it runs; 0: none
    bool stopping_ = false;
};

#endif
