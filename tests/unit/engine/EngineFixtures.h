/*
 * Turns a list of plain body records into a TaylorIntegrator that is ready to step, and reads its
 * state back as raw 64-bit words so that two runs can be compared with no tolerance. Cluster draws
 * a list from a seed, Load fills the body arrays and prepares the integrator, and StateBits reads
 * the result.
 */
#pragma once

// Builders of small systems for the integrator's tests.

#include "engine/TaylorIntegrator.h"

#include <cstring>
#include <random>
#include <vector>

struct SimBody {
    double r[3];
    double v[3];
    double mu;
    double radius;
};

// Massive bodies must come first, as the calculator's mass order puts them.
inline void Load(TaylorIntegrator& integrator, const std::vector<SimBody>& list, int32 order = 4, double cutoff = 1e-11)
{
    int32 massive = 0;
    // The count stops at the first mu that is not positive, so a massive body behind a test
    // particle would be taken for one.
    while (massive < int32(list.size()) && list[massive].mu > 0)
        massive++;
    BodyArrays& bodies = integrator.Bodies();
    bodies.Resize(int32(list.size()), massive);
    std::vector<int64> ids;
    for (size_t b = 0; b < list.size(); b++) {
        bodies.SetBody(int32(b), list[b].r, list[b].v, list[b].mu, list[b].radius);
        ids.push_back(int64(b));
    }
    // Resort comes after SetBody because it starts new ids from the positions and velocities in
    // the arrays.
    integrator.Dels().Resort(ids, bodies);
    integrator.Prepare(order, cutoff);
}

// A loose cluster: massive bodies first, then test particles; nothing touches.
inline std::vector<SimBody> Cluster(int32 massive, int32 tests, uint64 seed = 7)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<SimBody> list;
    for (int32 b = 0; b < massive + tests; b++) {
        SimBody body {};
        for (int c = 0; c < 3; c++) {
            body.r[c] = 1e11 * unit(random);
            body.v[c] = 3e3 * unit(random);
        }
        // Dividing by the count keeps the total mu between 0.5e20 and 2.5e20 however many bodies
        // there are.
        body.mu = b < massive ? 1e20 / massive * (1.5 + unit(random)) : 0.0;
        list.push_back(body);
    }
    return list;
}

// Positions and velocities, bit for bit.
inline std::vector<uint64> StateBits(const TaylorIntegrator& integrator)
{
    std::vector<uint64> bits;
    const BodyArrays& bodies = integrator.Bodies();
    for (int c = 0; c < 3; c++) {
        for (int32 b = 0; b < bodies.Count(); b++) {
            uint64 word;
            std::memcpy(&word, &bodies.r[c][b], sizeof word);
            bits.push_back(word);
            std::memcpy(&word, &bodies.v[c][b], sizeof word);
            bits.push_back(word);
        }
    }
    return bits;
}
