/*
 * Checks that a task group runs each task it is given, including tasks added by running tasks, and
 * that Run passes on a task's exception.
 */
#include "platform/kernel/TaskGroup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <vector>

TEST(TaskGroup, RunsEveryTaskOnceTheTasksAddedByTasksToo)
{
    // A tree of tasks, each adding its two children, as a reading finds nested messages.
    constexpr int32 NODES = 2047;
    std::vector<std::atomic<int32>> runs(NODES);
    TaskGroup group;
    // Node 0 adds 1 and 2, while 2046 adds none; the tasks hold visit by reference, so it must
    // outlive Run.
    std::function<void(int32)> visit = [&](int32 node) {
        runs[size_t(node)]++;
        for (int32 child : { 2 * node + 1, 2 * node + 2 })
            if (child < NODES)
                group.Add([&visit, child] { visit(child); });
    };
    group.Add([&visit] { visit(0); });
    group.Run(4);
    for (int32 node = 0; node < NODES; node++)
        ASSERT_EQ(runs[size_t(node)].load(), 1) << node;

    TaskGroup empty;
    empty.Run();
}

TEST(TaskGroup, AThrowingTaskIsThrownByRunOnceTheOthersAreDone)
{
    std::atomic<int32> done { 0 };
    TaskGroup group;
    for (int32 i = 0; i < 50; i++)
        group.Add([&done, i] {
            if (i == 7)
                throw std::bad_alloc();
            done++;
        });
    EXPECT_THROW(group.Run(3), std::bad_alloc);
    // Task 7 throws before its increment, which leaves 49 of 50.
    EXPECT_EQ(done.load(), 49);
}
