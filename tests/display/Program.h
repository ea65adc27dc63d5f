#ifndef KORVALINT_PROGRAM_H
#define KORVALINT_PROGRAM_H

// A program the display tests run beside themselves: its standard output and error come through
// pipes, read a line at a time, so a test waits for what the program says instead of sleeping.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

class Program {
public:
    // Runs `argv` in `folder` with `environment` ("NAME=VALUE") added to the test's own.
    Program(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
        const std::string& folder) {
        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            return;
        fPid = fork();
        if (fPid == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            for (int fd : {out[0], out[1], err[0], err[1]})
                close(fd);
            if (chdir(folder.c_str()) != 0)
                _exit(126);
            for (const std::string& variable : environment)
                putenv(const_cast<char*>(variable.c_str()));
            std::vector<char*> arguments;
            for (const std::string& argument : argv)
                arguments.push_back(const_cast<char*>(argument.c_str()));
            arguments.push_back(nullptr);
            execv(arguments[0], arguments.data());
            _exit(127);
        }
        close(out[1]);
        close(err[1]);
        for (const std::string& argument : argv)
            fCommand += (fCommand.empty() ? "" : " ") + argument;
        fOut.fd = out[0];
        fErr.fd = err[0];
    }
    ~Program() {
        if (fPid > 0 && fStatus == -2) {
            kill(fPid, SIGKILL);
            waitpid(fPid, nullptr, 0);
        }
        for (int fd : {fOut.fd, fErr.fd}) {
            if (fd >= 0)
                close(fd);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The next line of standard output (or error) that holds `piece`, read within `seconds`;
    // empty when none came. Everything read is kept in Output() (or Errors()).
    std::string OutputLine(const std::string& piece, int seconds = 20) {
        return fOut.LineHolding(piece, seconds);
    }
    std::string ErrorLine(const std::string& piece, int seconds = 20) {
        return fErr.LineHolding(piece, seconds);
    }
    const std::string& Output() const { return fOut.text; }
    const std::string& Errors() const { return fErr.text; }

    // Waits up to `seconds` for the program to end; its exit status, or -1 when a signal ended
    // it. A program still running then (one that asks a question nobody answers, say) fails the
    // test at once and is killed, instead of holding the test until ctest's timeout.
    int Wait(int seconds = 30) {
        if (fStatus != -2 || fPid <= 0)
            return fStatus;
        // A process descriptor, readable once the program has ended.
        const int ended = static_cast<int>(syscall(SYS_pidfd_open, fPid, 0));
        pollfd ready{ended, POLLIN, 0};
        if (ended < 0 || poll(&ready, 1, seconds * 1000) <= 0) {
            ADD_FAILURE() << fCommand << " did not end within " << seconds << " s; killed";
            kill(fPid, SIGKILL);
        }
        if (ended >= 0)
            close(ended);
        int raw = 0;
        waitpid(fPid, &raw, 0);
        fStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        // What it said last is in Output() and Errors() for the test's messages.
        fOut.ReadWaiting();
        fErr.ReadWaiting();
        return fStatus;
    }

private:
    struct Stream {
        int fd = -1;
        std::string text;     // everything read so far
        size_t consumed = 0;  // where the next line search starts

        // Takes in what the pipe holds now, without waiting for more.
        void ReadWaiting() {
            pollfd ready{fd, POLLIN, 0};
            char buffer[4096];
            ssize_t count = 0;
            while (poll(&ready, 1, 0) > 0 && (count = read(fd, buffer, sizeof(buffer))) > 0)
                text.append(buffer, count);
        }

        std::string LineHolding(const std::string& piece, int seconds) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            for (;;) {
                for (size_t end; (end = text.find('\n', consumed)) != std::string::npos;) {
                    const std::string line = text.substr(consumed, end - consumed);
                    consumed = end + 1;
                    if (line.find(piece) != std::string::npos)
                        return line;
                }
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                pollfd ready{fd, POLLIN, 0};
                if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
                    return "";
                char buffer[4096];
                const ssize_t count = read(fd, buffer, sizeof(buffer));
                if (count <= 0)
                    return "";
                text.append(buffer, count);
            }
        }
    };

    std::string fCommand;  // for messages
    pid_t fPid = -1;
    int fStatus = -2;  // -2 while running
    Stream fOut;
    Stream fErr;
};

#endif
