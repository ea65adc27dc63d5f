#ifndef KORVALINT_PORT_H
#define KORVALINT_PORT_H

// Kit-private: source files outside the kit should not include this header.
// A port: a queue of at most `capacity` messages, each a code and some bytes.
#include <WaitPoint.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

class Port : public WaitPoint, public std::enable_shared_from_this<Port> {
public:
    Port(int32 capacity, const char* name);

    status_t Write(int32 code, const void* buffer, size_t size, uint32 flags, bigtime_t timeout);
    ssize_t Read(int32* code, void* buffer, size_t size, uint32 flags, bigtime_t timeout);
    // The size of the oldest message, waiting for one.
    ssize_t NextSize(uint32 flags, bigtime_t timeout);
    ssize_t Count();
    void Close();
    // Drops the queue and wakes every waiter, which then fails with B_BAD_PORT_ID.
    void Delete();
    void FillInfo(port_info* info);

    // Set when the port joins its table, before any other thread sees it.
    int32 fId = 0;
    const std::string fName;
    const int32 fCapacity;

private:
    struct Message {
        int32 code;
        std::vector<char> bytes;
    };

    // Waits, fLock held by `lock`, until the queue has a message: B_OK, or why not.
    status_t WaitForMessage(std::unique_lock<std::mutex>& lock, uint32 flags, bigtime_t timeout);

    // Everything below is guarded by fLock.
    std::deque<Message> fQueue;
    bool fClosed = false;
    bool fDeleted = false;
    int32 fTotalCount = 0;
};

#endif
