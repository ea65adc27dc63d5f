/*
 * Keeps handlers and loopers by token under one mutex and looper threads under another. Find
 * copies a looper's shared port and lock out, so a caller keeps both after the entry is removed. A
 * thread is stored by StartThread, marked by ThreadEnded, then moved out of the table and joined
 * by JoinThread or JoinEndedThreads.
 */
#include <LooperRegistry.h>

#include <random>

LooperRegistry::LooperRegistry()
    : fProcessId(static_cast<uint64>(std::random_device()()) << 32 | std::random_device()()) {}

LooperRegistry& LooperRegistry::Default() {
    // A function-local static is initialised once even when several threads arrive together.
    static LooperRegistry* registry = new LooperRegistry;
    return *registry;
}

int32 LooperRegistry::AddHandler(BHandler* handler) {
    std::lock_guard<std::mutex> lock(fLock);
    const int32 token = fNextToken++;
    fHandlers[token] = HandlerEntry{handler, -1};
    return token;
}

void LooperRegistry::RemoveHandler(int32 token) {
    std::lock_guard<std::mutex> lock(fLock);
    fHandlers.erase(token);
}

void LooperRegistry::SetHandlerLooper(int32 handlerToken, int32 looperToken) {
    std::lock_guard<std::mutex> lock(fLock);
    // Looked up with find, because indexing the map would create an entry for a token already
    // removed.
    auto found = fHandlers.find(handlerToken);
    if (found != fHandlers.end())
        found->second.looperToken = looperToken;
}

int32 LooperRegistry::LooperOf(int32 handlerToken) const {
    std::lock_guard<std::mutex> lock(fLock);
    auto found = fHandlers.find(handlerToken);
    return found == fHandlers.end() ? -1 : found->second.looperToken;
}

void LooperRegistry::AddLooper(int32 token, BLooper* looper, std::shared_ptr<MessageQueue> port,
    std::shared_ptr<LooperLock> lock) {
    std::lock_guard<std::mutex> guard(fLock);
    fLoopers[token] = LooperEntry{looper, std::move(port), std::move(lock)};
}

void LooperRegistry::RemoveLooper(int32 token) {
    std::lock_guard<std::mutex> lock(fLock);
    fLoopers.erase(token);
}

LooperRegistry::Target LooperRegistry::Find(int32 looperToken, int32 handlerToken) const {
    std::lock_guard<std::mutex> lock(fLock);
    Target target;
    auto looper = fLoopers.find(looperToken);
    if (looper == fLoopers.end())
        return target;
    target.looper = looper->second.looper;
    target.port = looper->second.port;
    target.lock = looper->second.lock;
    target.status = B_OK;
    if (handlerToken >= 0) {
        auto handler = fHandlers.find(handlerToken);
        // The handler must still belong to the looper asked for: with looper 3 and a handler now
        // at looper 5 the status is B_BAD_HANDLER, the handler stays null, and the looper, port
        // and lock stay filled in.
        if (handler == fHandlers.end() || handler->second.looperToken != looperToken)
            target.status = B_BAD_HANDLER;
        else
            target.handler = handler->second.handler;
    }
    return target;
}

void LooperRegistry::ThreadEnded(int32 looperToken) {
    std::lock_guard<std::mutex> lock(fThreadLock);
    auto found = fThreads.find(looperToken);
    if (found != fThreads.end())
        found->second.ended = true;
    // Joiners of different loopers share this condition, so all of them wake and each tests its
    // own token.
    fThreadEnded.notify_all();
}

void LooperRegistry::JoinThread(int32 looperToken) {
    std::vector<std::thread> ended;
    {
        std::unique_lock<std::mutex> lock(fThreadLock);
        // A missing entry ends the wait too, since another joiner may have taken the thread
        // meanwhile.
        fThreadEnded.wait(lock, [&] {
            auto found = fThreads.find(looperToken);
            return found == fThreads.end() || found->second.ended;
        });
        auto found = fThreads.find(looperToken);
        if (found == fThreads.end())
            return;
        // Moved out and erased under the mutex, so no second caller can join the same thread.
        ended.push_back(std::move(found->second.thread));
        fThreads.erase(found);
    }
    // Joined with the mutex released, so other looper threads can still report their end.
    Join(ended);
}

std::vector<int32> LooperRegistry::RunningLoopers(int32 except) const {
    std::lock_guard<std::mutex> lock(fThreadLock);
    std::vector<int32> tokens;
    for (const auto& [token, entry] : fThreads) {
        if (!entry.ended && !IsSpared(token, entry, except))
            tokens.push_back(token);
    }
    return tokens;
}

void LooperRegistry::JoinEndedThreads() {
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> lock(fThreadLock);
        for (auto entry = fThreads.begin(); entry != fThreads.end();) {
            if (!entry->second.ended) {
                ++entry;
                continue;
            }
            ended.push_back(std::move(entry->second.thread));
            // erase returns the following entry, so the loop steps forward by hand only for
            // threads that still run.
            entry = fThreads.erase(entry);
        }
    }
    Join(ended);
}

bool LooperRegistry::IsSpared(int32 token, const ThreadEntry& entry, int32 except) {
    // A thread waiting for its own looper to end would wait forever.
    return token == except || entry.thread.get_id() == std::this_thread::get_id();
}

void LooperRegistry::Join(std::vector<std::thread>& threads) {
    for (std::thread& thread : threads) {
        // join throws when the object holds no thread.
        if (thread.joinable())
            thread.join();
    }
}
