/*
 * Turns a POSIX error number into a kit status with a single switch; it works on the argument and
 * does not read errno itself.
 */
#include <ErrnoStatus.h>

#include <cerrno>

status_t status_for_errno(int error) {
    switch (error) {
        case 0:
            return B_OK;
        case ENOENT:
            return B_ENTRY_NOT_FOUND;
        // Several numbers may share one status, here EACCES and EPERM, so a status cannot be
        // turned back into the exact number.
        case EACCES:
        case EPERM:
            return B_PERMISSION_DENIED;
        case EEXIST:
            return B_FILE_EXISTS;
        case EISDIR:
            return B_IS_A_DIRECTORY;
        case ENOTDIR:
            return B_NOT_A_DIRECTORY;
        case ENOTEMPTY:
            return B_DIRECTORY_NOT_EMPTY;
        case ENAMETOOLONG:
            return B_NAME_TOO_LONG;
        case EFBIG:
            return B_FILE_TOO_LARGE;
        case ENOSPC:
        case EDQUOT:
            return B_DEVICE_FULL;
        case EROFS:
            return B_READ_ONLY_DEVICE;
        case EMFILE:
        case ENFILE:
            return B_NO_MORE_FDS;
        case EXDEV:
            return B_CROSS_DEVICE_LINK;
        case ELOOP:
            return B_LINK_LIMIT;
        case EPIPE:
            return B_BUSTED_PIPE;
        case EBADF:
            return B_FILE_ERROR;
        case EINVAL:
            return B_BAD_VALUE;
        case ENOMEM:
            return B_NO_MEMORY;
        case EINTR:
            return B_INTERRUPTED;
        // On Linux EWOULDBLOCK has the same value as EAGAIN, so a separate case for it would not
        // compile.
        case EAGAIN:
            return B_WOULD_BLOCK;
        case ETIMEDOUT:
            return B_TIMED_OUT;
        case ENOTSUP:
            return B_UNSUPPORTED;
        // An unlisted number, negative ones included, still reports a failure.
        default:
            return B_IO_ERROR;
    }
}
