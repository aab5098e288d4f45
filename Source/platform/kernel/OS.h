#pragma once

// The kernel kit: threads, counting semaphores, atomics, time and the debugger hook.

#include "platform/support/SupportDefs.h"

#include <functional>
#include <string>

using thread_id = int32;
using sem_id = int32;
using thread_func = int32 (*)(void*);

inline constexpr int B_OS_NAME_LENGTH = 32;

// Priorities. Below normal becomes a raised nice value; above normal needs privileges
// that a desktop program does not have and runs at normal priority.
enum : int32 {
    B_IDLE_PRIORITY = 0,
    B_LOWEST_ACTIVE_PRIORITY = 1,
    B_LOW_PRIORITY = 5,
    B_NORMAL_PRIORITY = 10,
    B_DISPLAY_PRIORITY = 15,
    B_URGENT_DISPLAY_PRIORITY = 20,
    B_REAL_TIME_DISPLAY_PRIORITY = 100,
};

// Flags of acquire_sem_etc and release_sem_etc.
enum : uint32 {
    B_CAN_INTERRUPT = 0x01,
    B_DO_NOT_RESCHEDULE = 0x02,
    B_RELATIVE_TIMEOUT = 0x08,
    B_TIMEOUT = B_RELATIVE_TIMEOUT,
    B_ABSOLUTE_TIMEOUT = 0x10,
};

inline constexpr bigtime_t B_INFINITE_TIMEOUT = INT64_MAX;

struct thread_info {
    thread_id thread;
    char name[B_OS_NAME_LENGTH];
    int32 priority;
};

struct sem_info {
    sem_id sem;
    char name[B_OS_NAME_LENGTH];
    int32 count;
};

// Threads start suspended; resume_thread lets them run.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
// Joins the thread (resuming it first if it never ran) and gives its return value.
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// The caller's own thread for a null name, otherwise the live thread of that name.
thread_id find_thread(const char* name);
status_t rename_thread(thread_id thread, const char* name);
status_t set_thread_priority(thread_id thread, int32 priority);
status_t get_thread_info(thread_id thread, thread_info* info);

sem_id create_sem(int32 count, const char* name);
// Wakes every waiter with B_BAD_SEM_ID.
status_t delete_sem(sem_id sem);
status_t acquire_sem(sem_id sem);
status_t acquire_sem_etc(sem_id sem, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id sem);
status_t release_sem_etc(sem_id sem, int32 count, uint32 flags);
// The count; negative when threads wait, by the number of units they wait for.
status_t get_sem_count(sem_id sem, int32* count);
status_t get_sem_info(sem_id sem, sem_info* info);

// Each returns the value the integer had before the change.
int32 atomic_add(int32* value, int32 addValue);
int32 atomic_and(int32* value, int32 andValue);
int32 atomic_or(int32* value, int32 orValue);
int32 atomic_get(int32* value);
int32 atomic_set(int32* value, int32 newValue);

status_t snooze(bigtime_t microseconds);
// Microseconds since an arbitrary start; never goes backwards.
bigtime_t system_time();
// Microseconds since the epoch of the wall clock.
bigtime_t real_time_clock_usecs();

// Reports a programming error. It never stops the program: the report goes to standard
// error, or to the hook that a test installs.
void debugger(const char* message);
using debugger_hook = std::function<void(const std::string& message)>;
// Installs a hook in place of the report to standard error and returns the old one.
debugger_hook set_debugger_hook(debugger_hook hook);
