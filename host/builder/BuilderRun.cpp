/*
 * Runs make and then the built program, one after the other, on a thread of its own, and posts the
 * outcomes through reports_. start() launches work(), which calls runIn() for each process and
 * stops after make if that fails. childLock_ keeps starting a process and the destructor's kill
 * apart, so a run being torn down either has its process signalled or does not start it.
 */
#include "BuilderRun.h"

#include "BuilderMessages.h"

#include <Message.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;

BuilderRun::BuilderRun(BMessenger reports) : reports_(reports) {}

BuilderRun::~BuilderRun() {
    {
        std::lock_guard<std::mutex> hold(childLock_);
        // Set under the same lock as the kill: if make has just been reaped and child_ is 0, the
        // next runIn() sees the flag and returns -1 instead of starting the program.
        stopping_ = true;
        if (child_ > 0)
            kill(child_, SIGTERM);
    }
    wait();
}

void BuilderRun::start(const fs::path& folder, const std::string& program) {
    if (busy_)
        return;
    // A finished run leaves its thread joinable, and assigning over a joinable std::thread ends
    // the process.
    wait();
    // Raised before the thread exists, so a second start() right after this one returns at once.
    busy_ = true;
    thread_ = std::thread(&BuilderRun::work, this, folder, program);
}

void BuilderRun::wait() {
    if (thread_.joinable())
        thread_.join();
}

fs::path BuilderRun::outputOf(const fs::path& folder, const std::string& program) {
    return folder / (program + ".out");
}

void BuilderRun::work(fs::path folder, std::string program) {
    const fs::path log = folder / "make.out";
    const char* const make[] = {"make", nullptr};
    if (runIn(folder, make, log) != 0) {
        std::ifstream in(log);
        const std::string errors(
            (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        BMessage failed(builder::kRunFailed);
        failed.AddString("errors", errors.empty() ? "make could not be run." : errors.c_str());
        reports_.SendMessage(&failed);
        busy_ = false;
        return;
    }
    const std::string path = (folder / program).string();
    const char* const run[] = {path.c_str(), nullptr};
    BMessage started(builder::kRunStarted);
    reports_.SendMessage(&started);
    BMessage ended(builder::kRunEnded);
    ended.AddInt32("status", runIn(folder, run, outputOf(folder, program)));
    // Cleared before the report, so whoever handles kRunEnded already finds busy() false and can
    // start again.
    busy_ = false;
    reports_.SendMessage(&ended);
}

int BuilderRun::runIn(const fs::path& folder, const char* const argv[], const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these actions out in the order they are added. Standard output must be
    // opened on the file before standard error is duplicated from it, or errors would go to the
    // host's own output. Reading from /dev/null gives the program end of file at once instead of
    // the host's input.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    {
        std::lock_guard<std::mutex> hold(childLock_);
        const int failed = stopping_ ? ECANCELED
                                     : posix_spawnp(&pid, argv[0], &actions, nullptr,
                                           const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            return -1;
        child_ = pid;
    }
    int status = 0;
    // Waits without the lock, so the destructor can take it and signal the process; a wait
    // interrupted by a signal is taken up again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    {
        std::lock_guard<std::mutex> hold(childLock_);
        child_ = 0;
    }
    // As a shell reports it: exit code 3 gives 3, and an end by SIGTERM (15) gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
