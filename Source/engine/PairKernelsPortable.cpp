// The pair kernels for any processor: four lanes of plain doubles. A fused multiply-add
// goes through std::fma, so these kernels give the same bits as the vector ones.

#include "engine/PairKernel.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Offers the same operations as the vector lane types, each lane worked out alone. Results must
// match those types bit for bit, so a change to an operand order or a rounding here has to be made
// there too.
struct PortableLanes {
    struct V {
        double l[PAIR_LANES];
    };

    template <class Op>
    static V Map(V a, V b, Op op)
    {
        V out;
        for (int k = 0; k < PAIR_LANES; k++)
            out.l[k] = op(a.l[k], b.l[k]);
        return out;
    }
    // Reinterprets the bits without converting the value, since masks are bit patterns held in
    // doubles.
    static double Bits(uint64 bits) { return std::bit_cast<double>(bits); }
    static uint64 Bits(double value) { return std::bit_cast<uint64>(value); }

    static V Zero() { return Set1(0.0); }
    static V Set1(double x) { return V { { x, x, x, x } }; }
    static V Load(const double* p)
    {
        V out;
        std::memcpy(out.l, p, sizeof out.l);
        return out;
    }
    static void Store(double* p, V a) { std::memcpy(p, a.l, sizeof a.l); }
    static V Add(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return x + y; });
    }
    static V Sub(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return x - y; });
    }
    static V Mul(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return x * y; });
    }
    static V Div(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return x / y; });
    }
    // As the vector instruction does: the second operand when either is not a number.
    static V Max(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return x > y ? x : y; });
    }
    static V Sqrt(V a)
    {
        for (double& x : a.l)
            x = std::sqrt(x);
        return a;
    }
    static V Fma(V a, V b, V c)
    {
        for (int k = 0; k < PAIR_LANES; k++)
            c.l[k] = std::fma(a.l[k], b.l[k], c.l[k]);
        return c;
    }
    // Negating a factor is exact, so c - a * b is still rounded only once, as in the vector
    // instruction; Fms negates c for the same reason.
    static V Fnma(V a, V b, V c)
    {
        for (int k = 0; k < PAIR_LANES; k++)
            c.l[k] = std::fma(-a.l[k], b.l[k], c.l[k]);
        return c;
    }
    static V Fms(V a, V b, V c)
    {
        for (int k = 0; k < PAIR_LANES; k++)
            c.l[k] = std::fma(a.l[k], b.l[k], -c.l[k]);
        return c;
    }
    // With a mask as one operand, a lane of all ones keeps the other value and a lane of zeros
    // gives +0.0.
    static V And(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return Bits(Bits(x) & Bits(y)); });
    }
    static V Or(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return Bits(Bits(x) | Bits(y)); });
    }
    // All ones where a > b does not hold, also when the two are unordered.
    static V NotGreater(V a, V b)
    {
        return Map(a, b, [](double x, double y) { return Bits(x > y ? 0 : ~uint64(0)); });
    }
    // The range is half open, and an end past the last lane does no harm: 2 and 4 select lanes 2
    // and 3, equal bounds none.
    static V LaneMask(int32 first, int32 end)
    {
        V out;
        for (int k = 0; k < PAIR_LANES; k++)
            out.l[k] = Bits(k >= first && k < end ? ~uint64(0) : 0);
        return out;
    }
    // Works on raw bits, because a lane of all ones is a NaN and a comparison of doubles would
    // mislead.
    static bool Any(V mask)
    {
        uint64 bits = 0;
        for (double x : mask.l)
            bits |= Bits(x);
        return bits != 0;
    }
    // The grouping is that of SumOfFourLanes and must stay: for 1e16, 1, -1e16, 1 it gives 0,
    // while adding from left to right gives 1.
    static double Sum(V a) { return (a.l[0] + a.l[1]) + (a.l[2] + a.l[3]); }
    // Pairs the lanes as MaxOfFourLanes does, and likewise takes the second operand when a
    // comparison fails, so ties and NaN come out alike.
    static double MaxOfLanes(V a)
    {
        double low = a.l[0] > a.l[1] ? a.l[0] : a.l[1];
        double high = a.l[2] > a.l[3] ? a.l[2] : a.l[3];
        return low > high ? low : high;
    }
};

} // namespace

const PairKernels& PortablePairKernels()
{
    static const PairKernels kernels = MakePairKernels<PortableLanes>("portable");
    return kernels;
}
