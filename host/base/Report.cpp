/*
 * Both entry points filter by verbosity and share one writer, which flushes each line so that a
 * failed write throws at the line that met it.
 */
#include "Report.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

void Report::report(const std::string& line) const {
    if (!quiet())
        write(line);
}

void Report::detail(const std::string& line) const {
    if (verbose())
        write(line);
}

void Report::write(const std::string& line) const {
    if (std::fputs(line.c_str(), out_) < 0 || std::fputc('\n', out_) == EOF ||
        std::fflush(out_) != 0)
        throw std::runtime_error(
            std::string("cannot write the report to standard output: ") + std::strerror(errno));
}
