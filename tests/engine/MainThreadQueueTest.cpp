/*
 * Checks a queue that carries work from other threads to the one that drains it. Any thread may
 * call post(); runPending() runs the waiting tasks on its caller's thread and returns how many
 * ran. Each test builds its own queue, so no state passes between tests.
 */
#include "engine/services/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MainThreadQueue;
using Texts = std::vector<std::string>;

TEST(MainThreadQueueTest, RunsTasksPostedFromOtherThreadsOnTheCallingThreadInOrder) {
    MainThreadQueue queue;
    std::vector<std::thread::id> ranOn;
    Texts ran;
    std::thread host([&] {
        for (const char* name : {"first", "second", "third"}) {
            // The name is copied as a pointer to a string literal, so it stays valid after the
            // posting thread has ended.
            queue.post([&ran, &ranOn, name] {
                ran.push_back(name);
                ranOn.push_back(std::this_thread::get_id());
            });
        }
    });
    host.join();
    EXPECT_TRUE(ran.empty());

    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(ran, (Texts{"first", "second", "third"}));
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    EXPECT_EQ(queue.runPending(), 0u);
}

// A task that posts again would otherwise keep one call running for ever.
TEST(MainThreadQueueTest, TasksPostedWhileRunningWaitForTheNextCall) {
    MainThreadQueue queue;
    int runs = 0;
    // The task needs a named std::function, captured by reference, so that it can post itself
    // again.
    std::function<void()> again = [&] {
        ++runs;
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueueTest, ATaskThatThrowsLeavesTheRestWaiting) {
    MainThreadQueue queue;
    Texts ran;
    queue.post([] { throw std::runtime_error("bad task"); });
    queue.post([&] { ran.push_back("after"); });
    // The exception passes through to the caller. The throwing task is already off the queue by
    // then, so the next call starts with the one behind it.
    EXPECT_THROW(queue.runPending(), std::runtime_error);
    EXPECT_EQ(queue.pendingCount(), 1u);
    EXPECT_EQ(queue.runPending(), 1u);
    EXPECT_EQ(ran, Texts{"after"});
}

TEST(MainThreadQueueTest, ClearDropsWaitingTasksAndEmptyTasksAreIgnored) {
    MainThreadQueue queue;
    bool ran = false;
    queue.post([&] { ran = true; });
    queue.post(nullptr);
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.clear();
    EXPECT_EQ(queue.runPending(), 0u);
    EXPECT_FALSE(ran);
}

// Many threads post at once while the main thread drains: every task runs once.
TEST(MainThreadQueueTest, ConcurrentPostsAreNeitherLostNorRunTwice) {
    MainThreadQueue queue;
    constexpr int kThreads = 8;
    constexpr int kTasksEach = 500;
    std::vector<int> runs(kThreads * kTasksEach, 0);
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&queue, &runs, t] {
            // Each task owns one slot: thread 2, task 5 gets index 2 * 500 + 5 = 1005. The
            // counters need no lock, because the tasks run only on the draining thread.
            for (int i = 0; i < kTasksEach; ++i) queue.post([&runs, index = t * kTasksEach + i] { ++runs[index]; });
        });
    }
    std::size_t ran = 0;
    while (ran < runs.size()) ran += queue.runPending();
    // Joining first means no post can still be on its way when the final call expects an empty
    // queue.
    for (std::thread& host : hosts) host.join();
    EXPECT_EQ(queue.runPending(), 0u);
    EXPECT_EQ(runs, std::vector<int>(runs.size(), 1));
}

}  // namespace
