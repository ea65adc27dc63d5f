#ifndef _ERRNO_STATUS_H
#define _ERRNO_STATUS_H

// Translates POSIX error numbers into the kit's statuses.
#include <SupportDefs.h>

status_t status_for_errno(int error);

#endif
