// Reads arbitrary bytes as an import's CSV: nothing may crash or read out of bounds, and
// every body it accepts must hold finite values, a mass and a radius not below zero and a
// name of UTF-8 text without zero bytes.

#include "BodyCsv.h"

#include "platform/support/Utf8Validity.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BMemoryIO in(data, size);
    std::vector<CsvBody> bodies;
    std::string error;
    if (!ReadBodyCsv(&in, &bodies, &error)) {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return 0;
    }
    for (const CsvBody& body : bodies) {
        const double values[] = { body.massKg, body.radius, body.position.x, body.position.y, body.position.z,
            body.velocity.x, body.velocity.y, body.velocity.z };
        for (double value : values) {
            if (!std::isfinite(value))
                std::abort();
        }
        if (body.massKg < 0 || body.radius < 0 || std::memchr(body.name.data(), 0, body.name.size())
            || !is_valid_utf8(body.name.data(), body.name.size()))
            std::abort();
    }
    return 0;
}
