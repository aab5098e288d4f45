/*
 * Checks the thread, atomic, clock and debugger calls of the kernel layer. A thread is spawned
 * suspended, started by resume_thread or by the first wait_for_thread, and hands its int32 result
 * to the waiter. Thread functions are plain functions or lambdas without captures and reach their
 * data through a void pointer. That data is mostly on the stack of the test, which therefore waits
 * for the thread before reading it or returning.
 */
#include "platform/kernel/OS.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

int32 ReturnArgument(void* data)
{
    // The number travels inside the pointer itself. Going through intptr_t is needed because a
    // pointer cannot be cast directly to a narrower integer on a 64-bit system.
    return (int32)(intptr_t)data;
}

int32 IncrementMany(void* data)
{
    for (int i = 0; i < 100000; i++)
        atomic_add(static_cast<int32*>(data), 1);
    return B_OK;
}

} // namespace

TEST(Thread, StartsSuspendedAndJoinsWithItsResult)
{
    std::atomic<bool> ran { false };
    struct Arg {
        std::atomic<bool>* ran;
    } arg { &ran };
    thread_id t = spawn_thread(
        [](void* data) -> int32 {
            static_cast<Arg*>(data)->ran->store(true);
            return 42;
        },
        "suspended", B_NORMAL_PRIORITY, &arg);
    ASSERT_GT(t, 0);
    // Allows 20 ms in which a thread that started too early would show itself.
    snooze(20000);
    EXPECT_FALSE(ran.load()) << "a spawned thread must wait for resume_thread";
    ASSERT_EQ(resume_thread(t), B_OK);
    // A thread can be resumed only out of its initial suspension. The answer is the same whether
    // it is still running or has ended, as it has not been joined yet.
    EXPECT_EQ(resume_thread(t), B_BAD_THREAD_STATE);
    status_t result = 0;
    ASSERT_EQ(wait_for_thread(t, &result), B_OK);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ran.load());
    // A successful wait uses up the id, so a result can be collected only once.
    EXPECT_EQ(wait_for_thread(t, &result), B_BAD_THREAD_ID);
}

TEST(Thread, WaitResumesAThreadThatNeverRan)
{
    thread_id t = spawn_thread(ReturnArgument, "never resumed", B_LOW_PRIORITY, (void*)7);
    status_t result = 0;
    // Without a resume inside the wait, this would block for ever.
    ASSERT_EQ(wait_for_thread(t, &result), B_OK);
    EXPECT_EQ(result, 7);
}

TEST(Thread, NamesAndPrioritiesAreKeptInFull)
{
    struct Seen {
        thread_id self = -1;
        thread_id byName = -1;
        // Room for the 15 bytes and closing zero that Linux allows for a thread name.
        char osName[16] = {};
    } seen;
    thread_id t = spawn_thread(
        [](void* data) -> int32 {
            auto* s = static_cast<Seen*>(data);
            s->self = find_thread(nullptr);
            // Finding the thread by its full name shows that the lookup does not use the shortened
            // OS name.
            s->byName = find_thread("Master Calculation Thread");
            pthread_getname_np(pthread_self(), s->osName, sizeof(s->osName));
            return 0;
        },
        "Master Calculation Thread", B_LOW_PRIORITY, &seen);
    thread_info info;
    // The thread has not been resumed, yet its name and priority can already be read. The wait
    // below starts it.
    ASSERT_EQ(get_thread_info(t, &info), B_OK);
    EXPECT_STREQ(info.name, "Master Calculation Thread");
    EXPECT_EQ(info.priority, B_LOW_PRIORITY);
    wait_for_thread(t, nullptr);
    EXPECT_EQ(seen.self, t);
    EXPECT_EQ(seen.byName, t);
    EXPECT_STREQ(seen.osName, "Master Calculat") << "the OS name is cut to 15 bytes";
}

TEST(Thread, FindThreadGivesEveryThreadItsOwnStableId)
{
    thread_id me = find_thread(nullptr);
    EXPECT_GT(me, 0);
    EXPECT_EQ(find_thread(nullptr), me);
    EXPECT_EQ(find_thread("no thread has this name"), B_NAME_NOT_FOUND);
}

TEST(Atomic, OperationsReturnTheOldValue)
{
    int32 value = 0b1100;
    // Each call returns the value before the change: 12 + 3 stores 15 and returns 12.
    EXPECT_EQ(atomic_add(&value, 3), 0b1100);
    EXPECT_EQ(value, 0b1111);
    EXPECT_EQ(atomic_and(&value, 0b0101), 0b1111);
    EXPECT_EQ(value, 0b0101);
    EXPECT_EQ(atomic_or(&value, 0b1000), 0b0101);
    EXPECT_EQ(value, 0b1101);
    EXPECT_EQ(atomic_set(&value, -4), 0b1101);
    EXPECT_EQ(atomic_get(&value), -4);
}

TEST(Atomic, AddIsAtomicAcrossThreads)
{
    int32 counter = 0;
    std::vector<thread_id> threads;
    for (int i = 0; i < 4; i++) {
        threads.push_back(spawn_thread(IncrementMany, "incrementer", B_NORMAL_PRIORITY, &counter));
        resume_thread(threads.back());
    }
    for (thread_id t : threads)
        wait_for_thread(t, nullptr);
    // Four threads add 100,000 each. A lost update would leave the sum below 400,000.
    EXPECT_EQ(counter, 400000);
}

TEST(Time, SnoozeSleepsAtLeastAsLongAsAsked)
{
    bigtime_t start = system_time();
    snooze(30000);
    EXPECT_GE(system_time() - start, 30000);
    // The wall clock is in microseconds since 1970: later than 2020, earlier than 2100.
    EXPECT_GT(real_time_clock_usecs(), 1577836800LL * 1000000);
    EXPECT_LT(real_time_clock_usecs(), 4102444800LL * 1000000);
}

TEST(Debugger, ReportsToTheHookAndGoesOn)
{
    std::string reported;
    debugger_hook old = set_debugger_hook([&](const std::string& m) { reported = m; });
    debugger("nested lock of the epoch lock");
    // The hook holds a reference to the local string, so the old one must be back before the test
    // ends.
    set_debugger_hook(old);
    EXPECT_EQ(reported, "nested lock of the epoch lock");
}
