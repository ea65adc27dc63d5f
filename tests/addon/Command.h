#ifndef KORVALINT_COMMAND_H
#define KORVALINT_COMMAND_H

// Runs a shell command for a test and keeps what it printed.
#include <cstdio>
#include <string>

struct CommandResult {
    int status = -1;  // as pclose gives it; -1 when the command could not be started
    std::string output;
};

// The command's standard output and standard error together.
inline CommandResult Execute(const std::string& command) {
    CommandResult run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
        run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

#endif
