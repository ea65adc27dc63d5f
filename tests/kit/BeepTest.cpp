/*
 * Swaps standard error first for a pseudo-terminal and then for a pipe around a call to beep(),
 * and reads the other end to check that only the terminal gets a bell character.
 */
#include <Beep.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

namespace {

// Points standard error at `fd` for the life of the object.
class StandardErrorTo {
public:
    explicit StandardErrorTo(int fd) : fSaved(dup(STDERR_FILENO)) { dup2(fd, STDERR_FILENO); }
    ~StandardErrorTo() {
        dup2(fSaved, STDERR_FILENO);
        close(fSaved);
    }

private:
    int fSaved;
};

TEST(BeepTest, ATerminalHearsTheBellAndAPipeNothing) {
    int terminal = -1;
    int program = -1;
    ASSERT_EQ(openpty(&terminal, &program, nullptr, nullptr, nullptr), 0);
    {
        StandardErrorTo redirect(program);
        EXPECT_EQ(beep(), B_OK);
    }
    char heard = 0;
    EXPECT_EQ(read(terminal, &heard, 1), 1);
    EXPECT_EQ(heard, '\a');
    close(program);
    close(terminal);

    int pipeEnds[2];
    // Non-blocking, because the write end is still open at the read below: an empty pipe then
    // gives -1 at once instead of waiting.
    ASSERT_EQ(pipe2(pipeEnds, O_NONBLOCK), 0);
    {
        StandardErrorTo redirect(pipeEnds[1]);
        EXPECT_EQ(beep(), B_OK);
    }
    EXPECT_EQ(read(pipeEnds[0], &heard, 1), -1);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
