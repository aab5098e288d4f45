// Which pair kernels this processor runs, asked once of the processor itself.

#include "engine/PairTile.h"

#include <algorithm>
#include <cstring>

// Turns the processor's feature names into a list of usable kernel sets, widest vectors first,
// whose head is then kept as the choice for the whole run.
std::vector<const char*> ProcessorVectorFeatures()
{
    // __builtin_cpu_supports takes only a literal, so each feature is asked by name.
    std::vector<const char*> features;
    if (__builtin_cpu_supports("avx512f"))
        features.push_back("avx512f");
    if (__builtin_cpu_supports("avx512dq"))
        features.push_back("avx512dq");
    if (__builtin_cpu_supports("avx512vl"))
        features.push_back("avx512vl");
    if (__builtin_cpu_supports("avx2"))
        features.push_back("avx2");
    if (__builtin_cpu_supports("fma"))
        features.push_back("fma");
    return features;
}

std::vector<const PairKernels*> SupportedPairKernels()
{
    std::vector<const char*> features = ProcessorVectorFeatures();
    // Compares the text, since equal literals need not share an address.
    auto has = [&](const char* name) {
        return std::any_of(
            features.begin(), features.end(), [&](const char* feature) { return std::strcmp(feature, name) == 0; });
    };
    std::vector<const PairKernels*> sets;
    // The AVX-512 kernels are compiled for all three features, so a processor lacking avx512dq,
    // say, starts at the AVX2 set instead.
    if (has("avx512f") && has("avx512dq") && has("avx512vl"))
        sets.push_back(&Avx512PairKernels());
    if (has("avx2") && has("fma"))
        sets.push_back(&Avx2PairKernels());
    // Added without a test, so the list is never empty and front() below is valid.
    sets.push_back(&PortablePairKernels());
    return sets;
}

const PairKernels& BestPairKernels()
{
    // Binds to the kernel set itself, not to the temporary vector, which is gone after this
    // statement.
    static const PairKernels& best = *SupportedPairKernels().front();
    return best;
}
