#include "engine/StepLadder.h"

#include <cmath>

void StepLadder::Configure(int32 order, double cutoff)
{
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
    double h = 1.0 / rate;
    hTerms[0] = h;
    hTerms[1] = h * 0.5 * h;
    hTerms[2] = hTerms[1] * (1.0 / 3.0) * h;
    hTerms[3] = hTerms[2] * 0.25 * h;
    hTerms[4] = hTerms[3] * 0.2 * h;
    return true;
}
