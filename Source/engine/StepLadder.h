#pragma once

// The step length of the Taylor integrator. The rate 1/h lives on a geometric ladder of
// ratio 10^(1/8) and moves each step just far enough that the squared rate lies in a
// band around V²·ω², where ω² is the fastest squared rate among the pairs and V follows
// from the cutoff and the order: at the centre of the band (h·ω)^(order−1) = cutoff.

#include "platform/support/SupportDefs.h"

inline constexpr double LADDER_DOWN = 0.749894209334325;
inline constexpr double LADDER_UP = 1.33352143216;
// The squared rate of a step that no pair limits.
inline constexpr double NO_PAIR_OMEGA2 = 1e-100;
// With no pair to set a time scale every body moves on a straight line, which a step of
// any length follows exactly; the rate then falls one rung a step, but no lower than this,
// so that a lone body takes about twelve days a step rather than some 1e46 s.
inline constexpr double NO_PAIR_LOWEST_RATE = 1e-6;

class StepLadder {
public:
    // V, the band and the promotion interval for an order and a cutoff.
    void Configure(int32 order, double cutoff);
    // Back to a rate of 100 per second, h = 0.01 s.
    void Reset();
    // Moves the rate for this step's ω²; true when it moved. With no pair to set a time
    // scale (ω² at NO_PAIR_OMEGA2 or below) the rate falls one rung, down to
    // NO_PAIR_LOWEST_RATE: lowering it by ω² alone would take a step of some 1e46 s.
    bool Adjust(double omega2);
    // The terms of a step of length h, as Adjust forms them.
    static void Terms(double h, double terms[5]);

    double Rate() const { return rate; }
    // h, h²/2, h³/6, h⁴/24, h⁵/120.
    const double* HTerms() const { return hTerms; }
    double CutoffRoot() const { return cutoffRoot; }
    double BandLow2() const { return bandLow2; }
    double BandHigh2() const { return bandHigh2; }
    int32 PromoteInterval() const { return promoteInterval; }

private:
    double rate = 100.0;
    double rate2 = 10000.0;
    double hTerms[5] = {};
    double cutoffRoot = 0.0;
    double bandLow2 = 0.0;
    double bandHigh2 = 0.0;
    int32 promoteInterval = 0;
};
