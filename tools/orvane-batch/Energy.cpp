/*
 * Sums energy and momentum directly over the bodies, visiting every pair for the potential; an
 * empty list gives zero for both.
 */
#include "Energy.h"

#include "model/Body.h"

#include <cmath>

double TotalEnergy(const std::vector<Body*>& bodies)
{
    double kinetic = 0;
    double potential = 0;
    for (size_t i = 0; i < bodies.size(); i++) {
        ThreeVector v = bodies[i]->Velocity();
        kinetic += 0.5 * bodies[i]->M() * (v.x * v.x + v.y * v.y + v.z * v.z);
        ThreeVector ri = bodies[i]->Position();
        double row = 0;
        // Starting past i counts each pair once and keeps a body from meeting itself. Two bodies
        // at rest, M 2 and 3, 6 apart, give -1.
        for (size_t j = i + 1; j < bodies.size(); j++) {
            ThreeVector d = ri - bodies[j]->Position();
            row += bodies[j]->M() / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
        potential += bodies[i]->M() * row;
    }
    return kinetic - potential;
}

ThreeVector TotalMomentum(const std::vector<Body*>& bodies)
{
    ThreeVector momentum;
    for (const Body* body : bodies)
        momentum += body->M() * body->Velocity();
    return momentum;
}
