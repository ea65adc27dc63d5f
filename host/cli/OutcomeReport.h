#ifndef KORVALINT_OUTCOME_REPORT_H
#define KORVALINT_OUTCOME_REPORT_H

// Tells the user what a generation did: the files written and removed on standard output, each
// conflict on standard error as "FILE:LINE: conflict: ..." with both sides, the diff of --diff.
#include "ProjectUpdate.h"
#include "Report.h"

class OutcomeReport {
public:
    // Prints `outcome` (the files, unless quiet) to the report's output and returns the exit
    // status: 1 with conflicts, else 0. Throws std::runtime_error when it cannot be written.
    static int print(const ProjectOutcome& outcome, const Report& report);

private:
    static void printConflicts(const ProjectOutcome& outcome);
    static void printFiles(const ProjectOutcome& outcome, const Report& report);
};

#endif
