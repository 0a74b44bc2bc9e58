// When the fail-safe copies are taken apart from the risky commands: after
// changes pause, once the window is on screen, and which window of several
// over one folder holds it.

#include "shell/FailSafeSchedule.h"
#include "support/TestAppFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <memory>

namespace {

struct FailSafeScheduleTest : ::testing::Test {
    int copies = 0;
    FailSafeSchedule schedule{[this] { ++copies; }};
    static constexpr int kDelay = 30;

    FailSafeScheduleTest() {
        schedule.setIdleDelay(kDelay);
        schedule.setLongestWait(kDelay * 2);
    }
    // Long enough for a copy that is due to have been taken.
    void waitPastDelay() { QTest::qWait(kDelay * 5); }
};

TEST_F(FailSafeScheduleTest, ChangesAreCopiedOnceAfterTheyPause) {
    schedule.setWatching(true);
    for (int i = 0; i < 5; ++i)
        schedule.ChangeMade();
    EXPECT_TRUE(schedule.copyPending());
    EXPECT_EQ(copies, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return copies > 0; }, 2000));
    waitPastDelay();
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(schedule.copyPending());
}

// Typing that never pauses is still copied, at least once per longest wait.
TEST_F(FailSafeScheduleTest, ChangesThatNeverPauseAreCopiedOncePerLongestWait) {
    constexpr int kLongest = 150;
    schedule.setLongestWait(kLongest);
    schedule.setWatching(true);
    // A change every 10 ms, well inside the idle delay, for four longest waits.
    QElapsedTimer typing;
    typing.start();
    while (typing.elapsed() < 4 * kLongest) {
        QTest::qWait(10);
        schedule.ChangeMade();
    }
    const int whileTyping = copies;
    EXPECT_GE(whileTyping, 2);
    // Never more often than the idle delay would allow.
    EXPECT_LE(whileTyping, 4 * kLongest / kDelay);
    // Once typing stops, the pause is copied as always, once.
    EXPECT_TRUE(schedule.copyPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return copies == whileTyping + 1; }, 2000));
    QTest::qWait(2 * kLongest);
    EXPECT_EQ(copies, whileTyping + 1);
    EXPECT_FALSE(schedule.copyPending());
}

TEST_F(FailSafeScheduleTest, NoCopyFollowsChangesWhenItShouldNot) {
    struct {
        const char* name;
        bool watching;
        bool whenIdle;
        bool copyTakenMeanwhile;
    } cases[] = {
        {"during_start_up", false, true, false},
        {"turned_off", true, false, false},
        {"a_copy_was_taken_since", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        copies = 0;
        schedule.setWatching(c.watching);
        schedule.setCopyWhenIdle(c.whenIdle);
        schedule.ChangeMade();
        if (c.copyTakenMeanwhile)
            schedule.CopyTaken();
        EXPECT_FALSE(schedule.copyPending());
        waitPastDelay();
        EXPECT_EQ(copies, 0);
    }
}

TEST_F(FailSafeScheduleTest, CopiesWaitingForTheWindowAreTakenOnceTheEventLoopRuns) {
    schedule.WaitForWindowShown();
    EXPECT_TRUE(schedule.waitingForWindowShown());
    schedule.CopyWhenWindowShown();
    // Nothing until the window is on screen, that is until events run.
    EXPECT_TRUE(schedule.waitingForWindowShown());
    EXPECT_EQ(copies, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return copies == 1; }, 2000));
    EXPECT_FALSE(schedule.waitingForWindowShown());
}

TEST(FailSafeRunningLock, OnlyOneScheduleHoldsAFolderAtATime) {
    TestAppFolder app;
    const QString folder = app.file("FailSafe");
    const QString other = app.file("Other");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(other));
    auto first = std::make_unique<FailSafeSchedule>([] {});
    ASSERT_TRUE(first->HoldRunningLock(folder));
    FailSafeSchedule second([] {});
    EXPECT_FALSE(second.HoldRunningLock(folder));
    // Another folder is free.
    FailSafeSchedule elsewhere([] {});
    EXPECT_TRUE(elsewhere.HoldRunningLock(other));
    // The first one gone, its folder is free again.
    first.reset();
    FailSafeSchedule third([] {});
    EXPECT_TRUE(third.HoldRunningLock(folder));
}

} // namespace
