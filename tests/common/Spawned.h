#ifndef KORVALINT_SPAWNED_H
#define KORVALINT_SPAWNED_H

// Spawns a kit thread running a lambda, and waits for a condition another thread brings about
// (a thread blocking in a semaphore, say) without sleeping.
#include <OS.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

// A new thread, not yet resumed, that runs `body` and exits with its result. The bodies are
// kept until the program ends: a thread killed before it started never runs its own.
inline thread_id SpawnRunning(std::function<int32()> body, const char* name = "spawned",
    int32 priority = B_NORMAL_PRIORITY) {
    static std::vector<std::unique_ptr<std::function<int32()>>> bodies;
    bodies.push_back(std::make_unique<std::function<int32()>>(std::move(body)));
    return spawn_thread(
        [](void* data) -> int32 { return (*static_cast<std::function<int32()>*>(data))(); }, name,
        priority, bodies.back().get());
}

// Yields until `condition` holds; the test's own timeout bounds it.
inline void YieldUntil(const std::function<bool()>& condition) {
    while (!condition())
        std::this_thread::yield();
}

// The exit value of a thread wait_for_thread collects; the wait's error when it fails.
inline status_t ExitValueOf(thread_id thread) {
    status_t value = B_ERROR;
    status_t status = wait_for_thread(thread, &value);
    return status == B_OK ? value : status;
}

#endif
