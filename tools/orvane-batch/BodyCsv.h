#pragma once

// The bodies of an import: a CSV file with the header
//   name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps
// and one body a row, in SI units. A name may be quoted ("" stands for one quote) to hold
// commas; it must be UTF-8 without zero bytes. Numbers are decimal. A UTF-8 byte-order
// mark before the header and blank lines are passed over.

#include "model/ThreeVector.h"
#include "platform/support/DataIO.h"

#include <string>
#include <vector>

// Longer lines are refused: no body needs them, and a file without line ends (a device
// that never ends) would otherwise be read into memory whole.
inline constexpr size_t MAX_CSV_LINE = 64 * 1024;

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
bool ReadBodyCsv(BDataIO* in, std::vector<CsvBody>* bodies, std::string* error);
