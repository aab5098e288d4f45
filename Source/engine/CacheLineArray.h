#pragma once

// The engine's arrays of doubles, each starting on a cache line: the kernels' vector loads
// then never straddle two lines, and threads that write neighbouring stretches of an
// array share fewer lines.

#include <cstddef>
#include <new>
#include <vector>

inline constexpr std::size_t CACHE_LINE = 64;

template <class T>
struct CacheLineAllocator {
    using value_type = T;

    CacheLineAllocator() = default;
    template <class U>
    CacheLineAllocator(const CacheLineAllocator<U>&)
    {
    }

    T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(CACHE_LINE))); }
    void deallocate(T* p, std::size_t) { ::operator delete(p, std::align_val_t(CACHE_LINE)); }

    template <class U>
    bool operator==(const CacheLineAllocator<U>&) const
    {
        return true;
    }
};

using DoubleArray = std::vector<double, CacheLineAllocator<double>>;

// A count of doubles rounded up to whole cache lines, for arrays that lie one after
// another in a block.
constexpr std::size_t WholeLines(std::size_t doubles)
{
    constexpr std::size_t PER_LINE = CACHE_LINE / sizeof(double);
    return (doubles + PER_LINE - 1) / PER_LINE * PER_LINE;
}
