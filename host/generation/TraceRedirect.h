#ifndef KORVALINT_TRACE_REDIRECT_H
#define KORVALINT_TRACE_REDIRECT_H

// Where the framework's and the add-ons' printf trace goes: the one redirect of a run, made by
// main before any thread starts and kept to the end. It points descriptor 1 at the trace's
// destination and keeps a duplicate of the original standard output for the command's own
// report, so no window thread ever sees descriptor 1 change. Never made twice at once.
#include <cstdio>
#include <string>

class TraceRedirect {
public:
    // `destination`: a file path (created or emptied), "-" for standard error, or empty for
    // none (the trace is discarded). Throws InputError when the file cannot be opened.
    explicit TraceRedirect(const std::string& destination);
    TraceRedirect(const TraceRedirect&) = delete;
    TraceRedirect& operator=(const TraceRedirect&) = delete;
    // Flushes the trace and gives descriptor 1 back.
    ~TraceRedirect();

    // The original standard output, for the command's report.
    std::FILE* output() const { return output_; }

private:
    int savedStdout_ = -1;
    std::FILE* output_ = nullptr;  // owns savedStdout_ once opened
};

#endif
