#pragma once

// The total energy of bodies whose masses are kept as G·M: Σ ½μv² − Σ μᵢμⱼ/rᵢⱼ, which is G
// times the energy, so that its relative change is the energy's.

#include "model/ThreeVector.h"

#include <vector>

class Body;

double TotalEnergy(const std::vector<Body*>& bodies);
// Σ μv, G times the momentum.
ThreeVector TotalMomentum(const std::vector<Body*>& bodies);
