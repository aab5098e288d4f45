#pragma once

// The bodies of an import: a CSV file with the header
//   name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps
// and one body a row, in SI units. A name may be quoted ("" stands for one quote) to hold
// commas; blank lines are skipped.

#include "model/ThreeVector.h"

#include <istream>
#include <string>
#include <vector>

inline constexpr const char* BODY_CSV_HEADER = "name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps";

struct CsvBody {
    std::string name;
    double massKg = 0;
    double radius = 0;
    ThreeVector position;
    ThreeVector velocity;
};

// Reads every row, or stops at the first that is malformed: then false, with error saying
// which line (counted from 1, the header's) and why.
bool ReadBodyCsv(std::istream& in, std::vector<CsvBody>* bodies, std::string* error);
