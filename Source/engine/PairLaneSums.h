#pragma once

// The sum and the largest of the four lanes of a 256-bit vector, lanes (0 + 1) + (2 + 3),
// for the kernels of each instruction set that works on such vectors. Included under a
// kernel file's target switch; the functions are the file's own, so that no other file
// ever runs a copy built for another instruction set.

#include <immintrin.h>

namespace {

inline double SumOfFourLanes(__m256d a)
{
    __m128d low = _mm256_castpd256_pd128(a);
    __m128d high = _mm256_extractf128_pd(a, 1);
    __m128d pairs = _mm_add_pd(_mm_unpacklo_pd(low, high), _mm_unpackhi_pd(low, high));
    return _mm_cvtsd_f64(_mm_add_sd(pairs, _mm_unpackhi_pd(pairs, pairs)));
}

inline double MaxOfFourLanes(__m256d a)
{
    __m128d low = _mm256_castpd256_pd128(a);
    __m128d high = _mm256_extractf128_pd(a, 1);
    __m128d pairs = _mm_max_pd(_mm_unpacklo_pd(low, high), _mm_unpackhi_pd(low, high));
    return _mm_cvtsd_f64(_mm_max_sd(pairs, _mm_unpackhi_pd(pairs, pairs)));
}

} // namespace
