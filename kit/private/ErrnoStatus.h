#ifndef KORVALINT_ERRNO_STATUS_H
#define KORVALINT_ERRNO_STATUS_H

// Kit-private: source files outside the kit should not include this header.
// Translates POSIX error numbers into the kit's statuses.
#include <SupportDefs.h>

status_t status_for_errno(int error);

#endif
