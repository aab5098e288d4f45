// The pair kernels for processors with AVX2 and fused multiply-add. Only the functions
// below the target switch use those instructions; BestPairKernels picks them only where
// the processor has them.

#include "engine/PairTile.h"

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,fma")
#endif

#include "engine/PairKernel.h"
#include "engine/PairLaneSums.h"

namespace {

// Supplies the four-lane operations that MakePairKernels is instantiated over. A mask is an
// ordinary V whose lanes are all ones or all zeros, so And and Or work on masks too. The unnamed
// namespace gives the type, and with it the instantiation, internal linkage, so no other file can
// end up running this AVX2 code.
struct Avx2Lanes {
    using V = __m256d;

    static V Zero() { return _mm256_setzero_pd(); }
    static V Set1(double x) { return _mm256_set1_pd(x); }
    // Unaligned access: p needs no 32-byte alignment, but four doubles must be readable there.
    static V Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, V a) { _mm256_storeu_pd(p, a); }
    static V Add(V a, V b) { return _mm256_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm256_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm256_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm256_div_pd(a, b); }
    // Gives b when either lane is NaN, so the order of the operands matters.
    static V Max(V a, V b) { return _mm256_max_pd(a, b); }
    static V Sqrt(V a) { return _mm256_sqrt_pd(a); }
    static V Fma(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
    // Computes c - a * b, and Fms a * b - c, each rounded once.
    static V Fnma(V a, V b, V c) { return _mm256_fnmadd_pd(a, b, c); }
    static V Fms(V a, V b, V c) { return _mm256_fmsub_pd(a, b, c); }
    static V And(V a, V b) { return _mm256_and_pd(a, b); }
    static V Or(V a, V b) { return _mm256_or_pd(a, b); }
    // The unordered predicate makes a NaN in either operand count as not greater.
    static V NotGreater(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_NGT_UQ); }
    // Selects lanes first up to but not including end: 1 and 3 give lanes 1 and 2.
    static V LaneMask(int32 first, int32 end)
    {
        V lane = _mm256_set_pd(3.0, 2.0, 1.0, 0.0);
        V from = _mm256_cmp_pd(lane, _mm256_set1_pd(first), _CMP_GE_OQ);
        V to = _mm256_cmp_pd(lane, _mm256_set1_pd(end), _CMP_LT_OQ);
        return _mm256_and_pd(from, to);
    }
    // Looks at the sign bit of each lane only, which is enough for a full mask.
    static bool Any(V mask) { return _mm256_movemask_pd(mask) != 0; }
    static double Sum(V a) { return SumOfFourLanes(a); }
    static double MaxOfLanes(V a) { return MaxOfFourLanes(a); }
};

} // namespace

const PairKernels& Avx2PairKernels()
{
    static const PairKernels kernels = MakePairKernels<Avx2Lanes>("avx2");
    return kernels;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
