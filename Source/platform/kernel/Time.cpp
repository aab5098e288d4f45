/*
 * Sleeps and reads the monotonic and wall clocks, converting between microseconds and the system's
 * seconds and nanoseconds.
 */
#include "platform/kernel/OS.h"

#include <cerrno>
#include <ctime>

status_t snooze(bigtime_t microseconds)
{
    if (microseconds <= 0)
        return B_OK;
    timespec request { (time_t)(microseconds / 1000000), (long)(microseconds % 1000000) * 1000 };
    // When a signal interrupts the sleep, nanosleep writes the remaining time back into request,
    // so the loop sleeps only the rest.
    while (nanosleep(&request, &request) != 0 && errno == EINTR) { }
    return B_OK;
}

bigtime_t system_time()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

bigtime_t real_time_clock_usecs()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}
