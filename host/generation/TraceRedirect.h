#ifndef KORVALINT_TRACE_REDIRECT_H
#define KORVALINT_TRACE_REDIRECT_H

// Keeps the add-on's and framework's printf trace lines out of the command's report: while it
// lives, file descriptor 1 goes to the trace destination and the report goes to a duplicate of
// the original standard output.
#include "Verbosity.h"

#include <cstdio>
#include <string>

class TraceRedirect {
public:
    // `destination`: a file path (created or emptied), "-" for standard error, or empty to
    // discard the trace. Throws InputError when the file cannot be opened.
    explicit TraceRedirect(const std::string& destination, Verbosity verbosity = Verbosity::normal);
    TraceRedirect(const TraceRedirect&) = delete;
    TraceRedirect& operator=(const TraceRedirect&) = delete;
    // Flushes the trace and gives descriptor 1 back.
    ~TraceRedirect();

    // Writes one line of the command's report to the original standard output, unless quiet.
    // Throws std::runtime_error when the line cannot be written: a report lost is a failure.
    void report(const std::string& line) const;
    // The same, only when verbose.
    void detail(const std::string& line) const;
    bool verbose() const { return verbosity_ == Verbosity::verbose; }

private:
    void write(const std::string& line) const;

    Verbosity verbosity_ = Verbosity::normal;
    int savedStdout_ = -1;
    std::FILE* report_ = nullptr;  // owns savedStdout_ once opened
};

#endif
