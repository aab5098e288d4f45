#pragma once

// Runs a test's body on a thread with a small stack, where a walk that recursed once per
// level of a deep history or message would overflow.

#include <gtest/gtest.h>

#include <pthread.h>

inline void OnASmallStack(void (*body)())
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* run) -> void* {
                      reinterpret_cast<void (*)()>(run)();
                      return nullptr;
                  },
                  reinterpret_cast<void*>(body)),
        0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
