#include "TraceRedirect.h"

#include "InputError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

TraceRedirect::TraceRedirect(const std::string& destination, Verbosity verbosity)
    : verbosity_(verbosity) {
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
    report_ = fdopen(savedStdout_, "w");
    dup2(traceFd, STDOUT_FILENO);
    close(traceFd);
}

TraceRedirect::~TraceRedirect() {
    std::fflush(stdout);
    std::fflush(report_);
    dup2(savedStdout_, STDOUT_FILENO);
    std::fclose(report_);
}

void TraceRedirect::report(const std::string& line) const {
    if (verbosity_ != Verbosity::quiet)
        write(line);
}

void TraceRedirect::detail(const std::string& line) const {
    if (verbosity_ == Verbosity::verbose)
        write(line);
}

void TraceRedirect::write(const std::string& line) const {
    if (std::fputs(line.c_str(), report_) < 0 || std::fputc('\n', report_) == EOF ||
        std::fflush(report_) != 0)
        throw std::runtime_error(
            std::string("cannot write the report to standard output: ") + std::strerror(errno));
}
