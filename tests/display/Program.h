#ifndef KORVALINT_PROGRAM_H
#define KORVALINT_PROGRAM_H

// A program the display tests run beside themselves: its standard output and error come through
// pipes, read a line at a time, so a test waits for what the program says instead of sleeping.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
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

    // Waits for the program to end; its exit status, or -1 when a signal ended it.
    int Wait() {
        if (fStatus == -2 && fPid > 0) {
            int raw = 0;
            waitpid(fPid, &raw, 0);
            fStatus = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return fStatus;
    }

private:
    struct Stream {
        int fd = -1;
        std::string text;     // everything read so far
        size_t consumed = 0;  // where the next line search starts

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

    pid_t fPid = -1;
    int fStatus = -2;  // -2 while running
    Stream fOut;
    Stream fErr;
};

#endif
