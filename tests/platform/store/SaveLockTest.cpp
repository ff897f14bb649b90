// One save, one running game: the lock is refused to a second process and
// freed by the operating system when the first one dies.
#include <gtest/gtest.h>

#include "platform/store/ForeignLockHolder.h"
#include "platform/store/SaveLock.h"
#include "platform/store/StoreTestSupport.h"

namespace {

using engine::SaveLock;

TEST(SaveLock, ASecondProcessIsRefusedUntilTheFirstIsKilled) {
    storetest::TempFolder folder;
    const auto save = folder / "saves" / "prefs.db";
    storetest::ForeignLockHolder first(save);
    ASSERT_TRUE(first.holds()) << "the first process takes the lock";

    {
        const SaveLock second(save);
        EXPECT_FALSE(second.IsHeld());
        EXPECT_TRUE(second.IsHeldElsewhere());
        EXPECT_NE(second.Problem().find(save.string()), std::string::npos) << second.Problem();
    }
    EXPECT_TRUE(SaveLock(folder / "saves" / "other.db").IsHeld()) << "another save is free";

    first.Kill();
    const SaveLock afterKill(save);
    EXPECT_TRUE(afterKill.IsHeld()) << afterKill.Problem();
}

}  // namespace
