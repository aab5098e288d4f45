/*
 * Keeps a step rate on a geometric ladder, following the largest squared pair rate, together with
 * the Taylor factors of the step h = 1 / rate. Configure sets the band and Reset the starting
 * rate; Adjust needs both, and refills the factors only when the rate moves.
 */
#include "engine/StepLadder.h"

#include <cmath>

void StepLadder::Configure(int32 order, double cutoff)
{
    // A cutoff of 1e-6 at order 4 gives a root of 100, and a promoteInterval of 92.
    cutoffRoot = std::pow(cutoff, -1.0 / (order - 1));
    bandLow2 = (cutoffRoot * LADDER_DOWN) * (cutoffRoot * LADDER_DOWN);
    bandHigh2 = (cutoffRoot * LADDER_UP) * (cutoffRoot * LADDER_UP);
    promoteInterval = int32(std::pow(cutoffRoot, 2.0 / 3.0) * 4.281);
}

void StepLadder::Reset()
{
    rate = 100.0;
    rate2 = 10000.0;
    double h = 0.01;
    hTerms[0] = h;
    for (int k = 1; k < 5; k++)
        hTerms[k] = hTerms[k - 1] * h / (k + 1);
}

bool StepLadder::Adjust(double omega2)
{
    // Without a pair rate to follow, each call goes down one rung until the floor; the negated
    // test sends NaN here too.
    if (!(omega2 > NO_PAIR_OMEGA2)) {
        if (!(rate * LADDER_DOWN >= NO_PAIR_LOWEST_RATE))
            return false;
        rate = rate * LADDER_DOWN;
        rate2 = rate * rate;
        Terms(1.0 / rate, hTerms);
        return true;
    }
    double low = bandLow2 * omega2;
    double high = bandHigh2 * omega2;
    if (low > rate2) {
        do {
            rate = rate * LADDER_UP;
            rate2 = rate * rate;
        } while (rate2 < low);
    } else if (high < rate2) {
        do {
            rate = rate * LADDER_DOWN;
            rate2 = rate * rate;
        } while (rate2 > high);
    } else {
        return false;
    }
    Terms(1.0 / rate, hTerms);
    return true;
}

// Fills h^n / n! for n = 1 to 5, each from the one before.
void StepLadder::Terms(double h, double terms[5])
{
    terms[0] = h;
    terms[1] = h * 0.5 * h;
    terms[2] = terms[1] * (1.0 / 3.0) * h;
    terms[3] = terms[2] * 0.25 * h;
    terms[4] = terms[3] * 0.2 * h;
}
