/*
 * Checks the kernel-style message ports: queues of fixed capacity that carry a code and some bytes
 * from writer to reader in order. A full port blocks writers and an empty one blocks readers,
 * unless a timeout is given. The blocking tests spawn a thread, resume it, wait until it is held
 * in the port call, act on the port from the test's thread and then collect the exit value.
 * Closing a port still lets its queue be read, while deleting it wakes the waiters and ends the
 * id.
 */
#include <OS.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Spawned.h"

namespace {

// Yields until a spawned thread blocks in a kit call.
void UntilBlocked(thread_id thread) {
    // Resuming a thread does not mean it has reached the port call yet. Waiting for this state
    // makes the next step meet a blocked thread; one that has already ended does not satisfy the
    // condition.
    YieldUntil([&] {
        thread_info info;
        return get_thread_info(thread, &info) == B_OK && info.state == B_THREAD_WAITING;
    });
}

TEST(PortTest, MessagesComeOutInOrderWithTheirCodes) {
    port_id port = create_port(4, "order");
    ASSERT_GT(port, 0);
    EXPECT_EQ(write_port(port, 1, "one", 4), B_OK);
    EXPECT_EQ(write_port(port, 2, "two!", 5), B_OK);
    // A message may consist of its code alone, with no data and a size of 0.
    EXPECT_EQ(write_port(port, 3, nullptr, 0), B_OK);
    EXPECT_EQ(port_count(port), 3);
    // This is the size of the oldest message, "one" with its terminator, and asking does not
    // remove it.
    EXPECT_EQ(port_buffer_size(port), 4);
    struct Expected {
        int32 code;
        std::string text;
    } expected[] = {{1, "one"}, {2, "two!"}, {3, ""}};
    for (const Expected& message : expected) {
        char buffer[16] = "";
        int32 code = 0;
        // The texts were written with their terminators, so "two!" returns 5; the message without
        // data returns 0.
        EXPECT_EQ(read_port(port, &code, buffer, sizeof(buffer)),
            static_cast<ssize_t>(message.text.empty() ? 0 : message.text.size() + 1));
        EXPECT_EQ(code, message.code);
        EXPECT_EQ(std::string(buffer), message.text);
    }
    EXPECT_EQ(port_count(port), 0);
    delete_port(port);
}

TEST(PortTest, AShortBufferTakesTheStartOfTheMessage) {
    port_id port = create_port(1, "short");
    write_port(port, 9, "abcdef", 6);
    char buffer[3];
    int32 code;
    // The result is the number of bytes copied, not the 6 that were sent. The remaining bytes are
    // dropped with the message, so the port is empty afterwards.
    EXPECT_EQ(read_port(port, &code, buffer, sizeof(buffer)), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(port_count(port), 0);
    delete_port(port);
}

TEST(PortTest, AFullPortHoldsItsWritersBack) {
    port_id port = create_port(2, "capacity");
    EXPECT_EQ(write_port(port, 1, nullptr, 0), B_OK);
    EXPECT_EQ(write_port(port, 2, nullptr, 0), B_OK);
    // A timeout of 0 reports at once that the call would block; a timeout of 1000 microseconds
    // runs out and gives B_TIMED_OUT.
    EXPECT_EQ(write_port_etc(port, 3, nullptr, 0, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
    EXPECT_EQ(write_port_etc(port, 3, nullptr, 0, B_RELATIVE_TIMEOUT, 1000), B_TIMED_OUT);
    thread_id writer = SpawnRunning([&] { return write_port(port, 3, nullptr, 0); });
    resume_thread(writer);
    UntilBlocked(writer);
    // The message of the blocked writer is not in the queue yet.
    EXPECT_EQ(port_count(port), 2);
    int32 code;
    EXPECT_EQ(read_port(port, &code, nullptr, 0), 0);
    EXPECT_EQ(code, 1);
    // Collecting the exit value waits for the writer, so its message is queued before the counts
    // are read.
    EXPECT_EQ(ExitValueOf(writer), B_OK);
    port_info info;
    ASSERT_EQ(get_port_info(port, &info), B_OK);
    EXPECT_EQ(info.capacity, 2);
    EXPECT_EQ(info.queue_count, 2);
    // Three writes succeeded, and the two that were refused are not counted. One message has been
    // read, which leaves 2 in the queue.
    EXPECT_EQ(info.total_count, 3);
    EXPECT_STREQ(info.name, "capacity");
    delete_port(port);
}

TEST(PortTest, AnEmptyPortHoldsItsReadersBack) {
    port_id port = create_port(1, "empty");
    int32 code;
    EXPECT_EQ(read_port_etc(port, &code, nullptr, 0, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
    EXPECT_EQ(read_port_etc(port, &code, nullptr, 0, B_RELATIVE_TIMEOUT, 1000), B_TIMED_OUT);
    EXPECT_EQ(port_buffer_size_etc(port, B_RELATIVE_TIMEOUT, 0), B_WOULD_BLOCK);
    thread_id reader = SpawnRunning([&] {
        int32 got = 0;
        char text[8] = "";
        ssize_t size = read_port(port, &got, text, sizeof(text));
        // The thread's exit value carries the verdict: the code 66 if size and text are right,
        // otherwise -1.
        return size == 3 && std::string(text) == "hi" ? got : -1;
    });
    resume_thread(reader);
    UntilBlocked(reader);
    write_port(port, 66, "hi", 3);
    EXPECT_EQ(ExitValueOf(reader), 66);
    delete_port(port);
}

TEST(PortTest, DeleteWakesWaitersAndEndsTheId) {
    port_id port = create_port(1, "deleted");
    thread_id reader = SpawnRunning([&] {
        int32 code;
        return static_cast<int32>(read_port(port, &code, nullptr, 0));
    });
    resume_thread(reader);
    // Without this wait the port could be gone before the reader arrives. The result would be the
    // same, but no waiter would have been woken.
    UntilBlocked(reader);
    EXPECT_EQ(delete_port(port), B_OK);
    EXPECT_EQ(ExitValueOf(reader), B_BAD_PORT_ID);
    int32 code;
    port_info info;
    EXPECT_EQ(write_port(port, 1, nullptr, 0), B_BAD_PORT_ID);
    EXPECT_EQ(read_port(port, &code, nullptr, 0), B_BAD_PORT_ID);
    EXPECT_EQ(port_count(port), B_BAD_PORT_ID);
    EXPECT_EQ(get_port_info(port, &info), B_BAD_PORT_ID);
    EXPECT_EQ(delete_port(port), B_BAD_PORT_ID);
}

TEST(PortTest, AClosedPortIsReadUntilEmpty) {
    port_id port = create_port(2, "closed");
    write_port(port, 5, nullptr, 0);
    EXPECT_EQ(close_port(port), B_OK);
    EXPECT_EQ(write_port(port, 6, nullptr, 0), B_BAD_PORT_ID);
    int32 code;
    EXPECT_EQ(read_port(port, &code, nullptr, 0), 0);
    EXPECT_EQ(code, 5);
    // Once the queue is empty, reading a closed port fails instead of blocking.
    EXPECT_EQ(read_port(port, &code, nullptr, 0), B_BAD_PORT_ID);
    delete_port(port);
}

TEST(PortTest, PortsAreFoundByNameAndBadArgumentsRefused) {
    port_id port = create_port(1, "named port");
    EXPECT_EQ(find_port("named port"), port);
    EXPECT_EQ(find_port("no such port"), B_NAME_NOT_FOUND);
    EXPECT_EQ(create_port(0, "none"), B_BAD_VALUE);
    EXPECT_EQ(create_port(4097, "too many"), B_BAD_VALUE);
    EXPECT_EQ(write_port(port, 1, nullptr, 4), B_BAD_VALUE);
    // The port is empty here, so the missing code pointer has to be refused before any waiting
    // starts.
    EXPECT_EQ(read_port(port, nullptr, nullptr, 0), B_BAD_VALUE);
    // The port has room, so the refusal comes from the size of the message. The temporary string
    // lives until the call returns.
    EXPECT_EQ(write_port(port, 1, std::string(300 * 1024, 'x').data(), 300 * 1024), B_BAD_VALUE);
    delete_port(port);
}

}  // namespace
