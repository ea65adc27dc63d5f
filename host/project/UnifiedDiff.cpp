/*
 * Turns two in-memory texts into patch text through libgit2, which is initialised and shut down
 * within the one call.
 */
#include "UnifiedDiff.h"

#include "GenerationError.h"

#include <git2.h>

std::string UnifiedDiff::between(
    const std::optional<std::string>& before, const std::string& after, const std::string& name) {
    // An absent `before` equals no text, not even an empty one, so a new empty file still goes on
    // to libgit2.
    if (before == after)
        return "";
    git_libgit2_init();
    git_patch* patch = nullptr;
    git_buf text = GIT_BUF_INIT;
    int status = git_patch_from_buffers(&patch, before ? before->data() : nullptr,
        before ? before->size() : 0, before ? name.c_str() : nullptr, after.data(), after.size(),
        name.c_str(), nullptr);
    if (status == 0)
        status = git_patch_to_buf(&text, patch);
    std::string diff = status == 0 ? std::string(text.ptr, text.size) : "";
    // The message is copied before the shutdown below, which may free libgit2's error state.
    const git_error* error = status == 0 ? nullptr : git_error_last();
    std::string reason = error ? error->message : "status " + std::to_string(status);
    git_buf_dispose(&text);
    git_patch_free(patch);
    git_libgit2_shutdown();
    if (status != 0)
        throw GenerationError(name + ": cannot show the change: " + reason);
    return diff;
}
