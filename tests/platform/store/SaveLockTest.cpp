// One save, one running game: the lock is refused to a second process and
// freed by the operating system when the first one dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/SaveLock.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using engine::SaveLock;

TEST(SaveLock, ASecondProcessIsRefusedUntilTheFirstIsKilled) {
    storetest::TempFolder folder;
    const auto save = folder / "saves" / "prefs.db";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(ready[0]);
        SaveLock lock(save);
        const char held = lock.IsHeld() ? 1 : 0;
        if (::write(ready[1], &held, 1) != 1) ::_exit(3);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 1) << "the first process takes the lock";

    {
        const SaveLock second(save);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.IsHeldElsewhere());
        EXPECT_NE(second.Problem().find(save.string()), std::string::npos) << second.Problem();
    }
    EXPECT_TRUE(SaveLock(folder / "saves" / "other.db").IsHeld()) << "another save is free";

    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const SaveLock afterKill(save);
    EXPECT_TRUE(afterKill.IsHeld()) << afterKill.Problem();
}

}  // namespace
