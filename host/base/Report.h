#ifndef KORVALINT_REPORT_H
#define KORVALINT_REPORT_H

// The command's report to the user: its lines on the command's own standard output (which the
// trace redirect keeps apart from the trace), as many as the verbosity asks for.
#include "Verbosity.h"

#include <cstdio>
#include <string>

class Report {
public:
    // `out` receives the lines; a quiet report writes none.
    Report(std::FILE* out, Verbosity verbosity) : out_(out), verbosity_(verbosity) {}

    // One line, unless quiet. Throws std::runtime_error when it cannot be written: a report
    // lost is a failure.
    void report(const std::string& line) const;
    // The same, only when verbose.
    void detail(const std::string& line) const;
    bool quiet() const { return verbosity_ == Verbosity::quiet; }
    bool verbose() const { return verbosity_ == Verbosity::verbose; }
    std::FILE* out() const { return out_; }

private:
    void write(const std::string& line) const;

    std::FILE* out_;
    Verbosity verbosity_;
};

#endif
