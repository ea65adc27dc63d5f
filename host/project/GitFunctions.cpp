// The libgit2 functions the host calls, each forwarding to the library's own, looked up on its
// first call (GitLibrary). Nothing links libgit2 itself, so these are the definitions the
// host's calls resolve to; the executable does not export them, so the library's calls among
// its own functions still reach its own.
#include "GitLibrary.h"

#include <git2.h>

namespace {

template <typename Function>
Function Real(const char* name) {
    return reinterpret_cast<Function>(GitLibrary::Symbol(name));
}

}  // namespace

#define KORVALINT_REAL(name) static const auto real = Real<decltype(&name)>(#name)

extern "C" {

int git_libgit2_init(void) {
    KORVALINT_REAL(git_libgit2_init);
    return real();
}

int git_libgit2_shutdown(void) {
    KORVALINT_REAL(git_libgit2_shutdown);
    return real();
}

const git_error* git_error_last(void) {
    KORVALINT_REAL(git_error_last);
    return real();
}

void git_buf_dispose(git_buf* buffer) {
    KORVALINT_REAL(git_buf_dispose);
    real(buffer);
}

int git_merge_file_input_init(git_merge_file_input* opts, unsigned int version) {
    KORVALINT_REAL(git_merge_file_input_init);
    return real(opts, version);
}

int git_merge_file_options_init(git_merge_file_options* opts, unsigned int version) {
    KORVALINT_REAL(git_merge_file_options_init);
    return real(opts, version);
}

int git_merge_file(git_merge_file_result* out, const git_merge_file_input* ancestor,
    const git_merge_file_input* ours, const git_merge_file_input* theirs,
    const git_merge_file_options* opts) {
    KORVALINT_REAL(git_merge_file);
    return real(out, ancestor, ours, theirs, opts);
}

void git_merge_file_result_free(git_merge_file_result* result) {
    KORVALINT_REAL(git_merge_file_result_free);
    real(result);
}

int git_diff_options_init(git_diff_options* opts, unsigned int version) {
    KORVALINT_REAL(git_diff_options_init);
    return real(opts, version);
}

int git_diff_buffers(const void* old_buffer, size_t old_len, const char* old_as_path,
    const void* new_buffer, size_t new_len, const char* new_as_path,
    const git_diff_options* options, git_diff_file_cb file_cb, git_diff_binary_cb binary_cb,
    git_diff_hunk_cb hunk_cb, git_diff_line_cb line_cb, void* payload) {
    KORVALINT_REAL(git_diff_buffers);
    return real(old_buffer, old_len, old_as_path, new_buffer, new_len, new_as_path, options,
        file_cb, binary_cb, hunk_cb, line_cb, payload);
}

int git_patch_from_buffers(git_patch** out, const void* old_buffer, size_t old_len,
    const char* old_as_path, const void* new_buffer, size_t new_len, const char* new_as_path,
    const git_diff_options* opts) {
    KORVALINT_REAL(git_patch_from_buffers);
    return real(out, old_buffer, old_len, old_as_path, new_buffer, new_len, new_as_path, opts);
}

int git_patch_to_buf(git_buf* out, git_patch* patch) {
    KORVALINT_REAL(git_patch_to_buf);
    return real(out, patch);
}

void git_patch_free(git_patch* patch) {
    KORVALINT_REAL(git_patch_free);
    real(patch);
}

}  // extern "C"
