/*
 * Swaps descriptor 1 for the trace's destination and back, flushing stdio's buffer before each
 * swap so that text already printed lands where it was meant to go.
 */
#include "TraceRedirect.h"

#include "InputError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

TraceRedirect::TraceRedirect(const std::string& destination) {
    int traceFd = -1;
    if (destination == "-")
        traceFd = dup(STDERR_FILENO);
    else
        traceFd = open(destination.empty() ? "/dev/null" : destination.c_str(),
            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (traceFd < 0)
        throw InputError(destination + ": cannot open the trace file: " + std::strerror(errno));
    std::fflush(stdout);
    savedStdout_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    output_ = fdopen(savedStdout_, "w");
    dup2(traceFd, STDOUT_FILENO);
    close(traceFd);
}

TraceRedirect::~TraceRedirect() {
    std::fflush(stdout);
    std::fflush(output_);
    dup2(savedStdout_, STDOUT_FILENO);
    // Closes savedStdout_ as well, so it comes after the dup2 that still copies from it.
    std::fclose(output_);
}
