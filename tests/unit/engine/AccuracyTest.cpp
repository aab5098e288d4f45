// The integrator against the analytic two-body motion, and its energy over many orbits.

#include "EngineFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// An orbit of two massive bodies about their centre of mass, at rest at the origin:
// semi-major axis a, eccentricity e, starting at periapsis on the x axis.
struct Kepler {
    double mu1 = 1e20;
    double mu2 = 3e19;
    double a = 1e11;
    double e = 0.5;

    double Mu() const { return mu1 + mu2; }
    double MeanMotion() const { return std::sqrt(Mu() / (a * a * a)); }
    double Period() const { return 2 * M_PI / MeanMotion(); }

    // The relative position and velocity (body 2 less body 1) at time t.
    void Relative(double t, double r[3], double v[3]) const
    {
        double n = MeanMotion();
        double mean = std::fmod(n * t, 2 * M_PI);
        double E = mean;
        for (int k = 0; k < 50; k++)
            E -= (E - e * std::sin(E) - mean) / (1 - e * std::cos(E));
        double b = a * std::sqrt(1 - e * e);
        double rate = n / (1 - e * std::cos(E));
        r[0] = a * (std::cos(E) - e);
        r[1] = b * std::sin(E);
        r[2] = 0;
        v[0] = -a * std::sin(E) * rate;
        v[1] = b * std::cos(E) * rate;
        v[2] = 0;
    }

    std::vector<SimBody> Bodies() const
    {
        double r[3];
        double v[3];
        Relative(0, r, v);
        SimBody first { { -mu2 / Mu() * r[0], 0, 0 }, { 0, -mu2 / Mu() * v[1], 0 }, mu1, 0 };
        SimBody second { { mu1 / Mu() * r[0], 0, 0 }, { 0, mu1 / Mu() * v[1], 0 }, mu2, 0 };
        return { first, second };
    }
};

// Runs until at least `span` seconds have passed; returns the time reached.
double RunFor(TaylorIntegrator& integrator, double span)
{
    double t = 0;
    while (t < span) {
        EXPECT_TRUE(integrator.Step());
        t += integrator.Ladder().HTerms()[0];
    }
    return t;
}

// The cutoff is the relative size of the first correction a step leaves out: a step
// that advances the phase by h·ω makes an error of about cutoff · h·ω relative to the
// orbit, where h·ω runs up to 1.334^(order−1) times its value at the band's centre. Over
// one orbit the phase advances by ∫ω dt, which for e of about 0.5 stays below 4·2π. An
// error in the speed also changes the period, which moves the body along its path by up
// to 3π times that error in one orbit: hence the factor 1 + 3π for positions.
constexpr double PHASE_PER_ORBIT = 4 * 2 * M_PI;

double EnergyTolerance(int32 order, double cutoff, double orbits)
{
    return std::pow(LADDER_UP, order - 1) * cutoff * PHASE_PER_ORBIT * orbits;
}

double OrbitTolerance(int32 order, double cutoff)
{
    return EnergyTolerance(order, cutoff, 1) * (1 + 3 * M_PI);
}

TEST(Accuracy, KeplerOrbitAfterOnePeriod)
{
    // Order 2 at the default cutoff would take 10¹² steps an orbit.
    struct Case {
        int32 order;
        double cutoff;
    };
    for (Case c : { Case { 4, 1e-11 }, Case { 3, 1e-11 }, Case { 2, 1e-5 } }) {
        Kepler orbit;
        TaylorIntegrator integrator;
        Load(integrator, orbit.Bodies(), c.order, c.cutoff);
        double t = RunFor(integrator, orbit.Period());
        double r[3];
        double v[3];
        orbit.Relative(t, r, v);
        const BodyArrays& b = integrator.Bodies();
        double dr = 0;
        double dv = 0;
        for (int k = 0; k < 3; k++) {
            dr = std::hypot(dr, b.r[k][1] - b.r[k][0] - r[k]);
            dv = std::hypot(dv, b.v[k][1] - b.v[k][0] - v[k]);
        }
        double speed = orbit.a * orbit.MeanMotion();
        double tolerance = OrbitTolerance(c.order, c.cutoff);
        std::printf("order %d, cutoff %g: position error %.3g, velocity error %.3g (bound %.3g)\n", c.order, c.cutoff,
            dr / orbit.a, dv / speed, tolerance);
        EXPECT_LT(dr / orbit.a, tolerance) << "order " << c.order;
        EXPECT_LT(dv / speed, tolerance) << "order " << c.order;
    }
}

// The slope of the least-squares line through the points (log x, log y).
double LogLogSlope(const std::vector<double>& x, const std::vector<double>& y)
{
    double n = double(x.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); i++) {
        double lx = std::log(x[i]), ly = std::log(y[i]);
        sx += lx;
        sy += ly;
        sxx += lx * lx;
        sxy += lx * ly;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// An orbit as eccentric as the template's, at a few cutoffs an order: the position error
// after one period against the mean step length lies on a line of slope order − 1 in
// log-log, for the velocity's series has a term fewer than the position's (order 2 moves
// the velocity by the acceleration alone). Rounding stays far below the errors here.
TEST(Accuracy, OneOrbitErrorFallsAsTheStepToTheOrderLessOne)
{
    struct Case {
        int32 order;
        std::vector<double> cutoffs;
    };
    const Case cases[]
        = { { 2, { 1e-3, 3e-4, 1e-4, 3e-5 } }, { 3, { 1e-5, 1e-6, 1e-7, 1e-8 } }, { 4, { 1e-6, 1e-7, 1e-8, 1e-9 } } };
    for (const Case& c : cases) {
        std::vector<double> steps, errors;
        for (double cutoff : c.cutoffs) {
            Kepler orbit;
            orbit.e = 0.53;
            TaylorIntegrator integrator;
            Load(integrator, orbit.Bodies(), c.order, cutoff);
            double t = 0;
            int64 count = 0;
            while (t < orbit.Period()) {
                ASSERT_TRUE(integrator.Step());
                t += integrator.Ladder().HTerms()[0];
                count++;
            }
            double r[3], v[3];
            orbit.Relative(t, r, v);
            const BodyArrays& b = integrator.Bodies();
            double dr = 0;
            for (int k = 0; k < 3; k++)
                dr = std::hypot(dr, b.r[k][1] - b.r[k][0] - r[k]);
            steps.push_back(t / double(count));
            errors.push_back(dr / orbit.a);
        }
        double slope = LogLogSlope(steps, errors);
        std::printf("order %d: one-orbit error against step length, slope %.3f\n", c.order, slope);
        EXPECT_NEAR(slope, c.order - 1, 0.2) << "order " << c.order;
        for (size_t k = 1; k < errors.size(); k++)
            EXPECT_LT(errors[k], errors[k - 1]) << "order " << c.order << ", cutoff " << c.cutoffs[k];
    }
}

double Energy(const BodyArrays& b)
{
    double energy = 0;
    for (int32 i = 0; i < b.Count(); i++) {
        energy += 0.5 * b.mu[i] * (b.v[0][i] * b.v[0][i] + b.v[1][i] * b.v[1][i] + b.v[2][i] * b.v[2][i]);
        for (int32 j = i + 1; j < b.Count(); j++)
            energy
                -= b.mu[i] * b.mu[j] / std::hypot(b.r[0][i] - b.r[0][j], b.r[1][i] - b.r[1][j], b.r[2][i] - b.r[2][j]);
    }
    return energy;
}

// The two bodies of the new-simulation template (e = 0.53), over a hundred of their
// orbits at the default order and cutoff.
TEST(Accuracy, TemplateEnergyOverAHundredOrbits)
{
    std::vector<SimBody> bodies = { { { 0, 0, 0 }, { 0, 0, 0 }, 1.3271244e20, 637813700.0 },
        { { 299195741320.0, 0, 0 }, { 3000.0, 14000.0, -4000.0 }, 398600448000000.0, 6378137.0 } };
    double mu = bodies[0].mu + bodies[1].mu;
    double r = bodies[1].r[0];
    double v2 = 3000.0 * 3000.0 + 14000.0 * 14000.0 + 4000.0 * 4000.0;
    double a = 1 / (2 / r - v2 / mu);
    double period = 2 * M_PI * std::sqrt(a * a * a / mu);

    TaylorIntegrator integrator;
    Load(integrator, bodies);
    double start = Energy(integrator.Bodies());
    RunFor(integrator, 100 * period);
    double drift = std::fabs(Energy(integrator.Bodies()) / start - 1);
    std::printf("template: relative energy change over 100 orbits %.3g\n", drift);
    testing::Test::RecordProperty("energy_rel_error", std::to_string(drift));
    EXPECT_LT(drift, EnergyTolerance(4, 1e-11, 100));
}

} // namespace
