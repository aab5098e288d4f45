// Which pair kernels this processor runs, asked once of the processor itself.

#include "engine/PairTile.h"

std::vector<const PairKernels*> SupportedPairKernels()
{
    std::vector<const PairKernels*> sets;
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
        sets.push_back(&Avx512PairKernels());
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        sets.push_back(&Avx2PairKernels());
    sets.push_back(&PortablePairKernels());
    return sets;
}

const PairKernels& BestPairKernels()
{
    static const PairKernels& best = *SupportedPairKernels().front();
    return best;
}
