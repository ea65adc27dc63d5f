/*
 * Passes messages between threads through a bounded queue under fLock. Write waits for room, Read
 * and NextSize share WaitForMessage to wait for a message, and a change to the queue or to the
 * closed and deleted flags notifies the waiters. Closing stops writes but lets queued messages be
 * read; deleting discards them.
 */
#include <Port.h>

#include <ThreadRecord.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

// The largest message a port takes, as on the platform.
constexpr size_t kLargestMessage = 256 * 1024;

}  // namespace

Port::Port(int32 capacity, const char* name)
    : fName(name != nullptr ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : ""),
      fCapacity(capacity) {}

status_t Port::Write(
    int32 code, const void* buffer, size_t size, uint32 flags, bigtime_t timeout) {
    if (size > kLargestMessage || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    std::unique_lock<std::mutex> lock(fLock);
    // True for a closed or deleted port too, so a waiting writer stops waiting; the check after
    // the wait turns that into an error.
    auto room = [&] {
        return fDeleted || fClosed || fQueue.size() < static_cast<size_t>(fCapacity);
    };
    if (!room() && AsksNoWait(flags, timeout))
        return B_WOULD_BLOCK;
    status_t status = BlockOn(shared_from_this(), lock, DeadlineFor(flags, timeout),
        B_THREAD_WAITING, room);
    // The port's lock is released first, so it is not held while ExitCurrent runs.
    if (status == B_INTERRUPTED) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    if (status != B_OK)
        return status;
    if (fDeleted || fClosed)
        return B_BAD_PORT_ID;
    const char* bytes = static_cast<const char*>(buffer);
    fQueue.push_back(Message{code, std::vector<char>(bytes, bytes + size)});
    fTotalCount++;
    // Readers and writers wait on the same port, so all are woken to test their own condition.
    fChanged.notify_all();
    return B_OK;
}

status_t Port::WaitForMessage(
    std::unique_lock<std::mutex>& lock, uint32 flags, bigtime_t timeout) {
    // A closed port is read until it is empty.
    auto arrived = [&] { return fDeleted || fClosed || !fQueue.empty(); };
    if (!arrived() && AsksNoWait(flags, timeout))
        return B_WOULD_BLOCK;
    status_t status = BlockOn(shared_from_this(), lock, DeadlineFor(flags, timeout),
        B_THREAD_WAITING, arrived);
    if (status == B_INTERRUPTED) {
        lock.unlock();
        ThreadRecord::ExitCurrent(B_INTERRUPTED);
    }
    if (status != B_OK)
        return status;
    // The wait also ends when the port closes; messages still queued then count as success.
    return fDeleted || fQueue.empty() ? B_BAD_PORT_ID : B_OK;
}

ssize_t Port::Read(int32* code, void* buffer, size_t size, uint32 flags, bigtime_t timeout) {
    if (code == nullptr || (buffer == nullptr && size > 0))
        return B_BAD_VALUE;
    std::unique_lock<std::mutex> lock(fLock);
    status_t status = WaitForMessage(lock, flags, timeout);
    if (status != B_OK)
        return status;
    Message& message = fQueue.front();
    // A 100-byte message read into 40 bytes gives its first 40 and returns 40; the rest goes with
    // the pop.
    size_t copied = std::min(size, message.bytes.size());
    if (copied > 0)
        std::memcpy(buffer, message.bytes.data(), copied);
    *code = message.code;
    fQueue.pop_front();
    fChanged.notify_all();
    return static_cast<ssize_t>(copied);
}

ssize_t Port::NextSize(uint32 flags, bigtime_t timeout) {
    std::unique_lock<std::mutex> lock(fLock);
    status_t status = WaitForMessage(lock, flags, timeout);
    // The message stays queued, so another reader may take it before the caller reads it.
    return status != B_OK ? status : static_cast<ssize_t>(fQueue.front().bytes.size());
}

ssize_t Port::Count() {
    std::lock_guard<std::mutex> lock(fLock);
    return static_cast<ssize_t>(fQueue.size());
}

void Port::Close() {
    std::lock_guard<std::mutex> lock(fLock);
    fClosed = true;
    fChanged.notify_all();
}

void Port::Delete() {
    std::lock_guard<std::mutex> lock(fLock);
    fDeleted = true;
    fQueue.clear();
    fChanged.notify_all();
}

void Port::FillInfo(port_info* info) {
    *info = port_info{};
    // fId, fName and fCapacity no longer change once the port is shared, so they are read without
    // the lock.
    info->port = fId;
    info->team = static_cast<team_id>(getpid());
    std::memcpy(info->name, fName.c_str(), std::min(fName.size() + 1, sizeof(info->name)));
    info->capacity = fCapacity;
    std::lock_guard<std::mutex> lock(fLock);
    info->queue_count = static_cast<int32>(fQueue.size());
    info->total_count = fTotalCount;
}
