// The pair kernels for processors with AVX-512: eight pairs to a vector. Only the
// functions below the target switch use those instructions; the kernels are chosen only
// where the processor has them. A system of no more bodies than four lanes takes the
// AVX2 kernels, which every AVX-512 processor runs.

#include "engine/PairTile.h"

#include <immintrin.h>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx512f,avx512dq,avx512vl,avx2,fma"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f,avx512dq,avx512vl,avx2,fma")
// GCC 12's own intrinsics take the unused half of a vector from an undefined value.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "engine/PairKernel.h"
#include "engine/PairLaneSums.h"

namespace {

struct Avx512Lanes {
    using V = __m512d;
    // The four-lane accumulators of a row and of its largest rate.
    using Row = __m256d;
    static constexpr int32 WIDTH = 2 * PAIR_LANES;
    static constexpr int32 HALVES = 2;

    static V Zero() { return _mm512_setzero_pd(); }
    static V Set1(double x) { return _mm512_set1_pd(x); }
    static V Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, V a) { _mm512_storeu_pd(p, a); }
    static V Add(V a, V b) { return _mm512_add_pd(a, b); }
    static V Sub(V a, V b) { return _mm512_sub_pd(a, b); }
    static V Mul(V a, V b) { return _mm512_mul_pd(a, b); }
    static V Div(V a, V b) { return _mm512_div_pd(a, b); }
    static V Max(V a, V b) { return _mm512_max_pd(a, b); }
    static V Sqrt(V a) { return _mm512_sqrt_pd(a); }
    static V Fma(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
    static V Fnma(V a, V b, V c) { return _mm512_fnmadd_pd(a, b, c); }
    static V Fms(V a, V b, V c) { return _mm512_fmsub_pd(a, b, c); }
    static V And(V a, V b) { return _mm512_and_pd(a, b); }
    static V Or(V a, V b) { return _mm512_or_pd(a, b); }
    static V FromMask(__mmask8 mask) { return _mm512_castsi512_pd(_mm512_movm_epi64(mask)); }
    static V NotGreater(V a, V b) { return FromMask(_mm512_cmp_pd_mask(a, b, _CMP_NGT_UQ)); }
    static V LaneMask(int32 first, int32 end)
    {
        V lane = _mm512_set_pd(7.0, 6.0, 5.0, 4.0, 3.0, 2.0, 1.0, 0.0);
        __mmask8 from = _mm512_cmp_pd_mask(lane, _mm512_set1_pd(first), _CMP_GE_OQ);
        __mmask8 to = _mm512_cmp_pd_mask(lane, _mm512_set1_pd(end), _CMP_LT_OQ);
        return FromMask(from & to);
    }
    static bool Any(V mask) { return _mm512_movepi64_mask(_mm512_castpd_si512(mask)) != 0; }

    static Row Low(V a) { return _mm512_castpd512_pd256(a); }
    static Row High(V a) { return _mm512_maskz_extractf64x4_pd(0xf, a, 1); }
    static Row RowZero() { return _mm256_setzero_pd(); }
    // A vector whose upper half lies past the row touches only its lower half in memory.
    static V LoadHalves(const double* p, int32 halves)
    {
        return halves == 2 ? Load(p) : _mm512_maskz_loadu_pd(0x0f, p);
    }
    static void StoreHalves(double* p, V a, int32 halves)
    {
        if (halves == 2)
            Store(p, a);
        else
            _mm256_storeu_pd(p, Low(a));
    }
    static Row FoldFnma(V a, V b, Row row, int32 halves)
    {
        row = _mm256_fnmadd_pd(Low(a), Low(b), row);
        return halves == 2 ? _mm256_fnmadd_pd(High(a), High(b), row) : row;
    }
    static Row FoldMax(Row acc, V a, int32 halves)
    {
        acc = _mm256_max_pd(acc, Low(a));
        return halves == 2 ? _mm256_max_pd(acc, High(a)) : acc;
    }
    static double Sum(Row a) { return SumOfFourLanes(a); }
    static double MaxOfLanes(Row a) { return MaxOfFourLanes(a); }
};

} // namespace

const PairKernels& Avx512PairKernels()
{
    static const PairKernels kernels = MakeTilePairKernels<Avx512Lanes>("avx512", Avx2PairKernels());
    return kernels;
}

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
