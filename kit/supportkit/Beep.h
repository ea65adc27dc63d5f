#ifndef KORVALINT_BEEP_H
#define KORVALINT_BEEP_H

// The system beep.
#include <SupportDefs.h>

// Rings the terminal bell when standard error is a terminal; B_OK, or B_ERROR when it cannot.
status_t beep();

#endif
