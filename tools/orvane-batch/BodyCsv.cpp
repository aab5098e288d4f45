#include "BodyCsv.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

constexpr size_t COLUMNS = 9;

// Splits a row at its commas, unquoting a quoted field. Empty on a quote left open or
// text after a closing quote.
bool SplitRow(const std::string& row, std::vector<std::string>* fields, std::string* why)
{
    fields->clear();
    size_t at = 0;
    for (;;) {
        std::string field;
        if (at < row.size() && row[at] == '"') {
            for (at++;; at++) {
                if (at == row.size()) {
                    *why = "a quoted field is not closed";
                    return false;
                }
                if (row[at] == '"') {
                    if (at + 1 < row.size() && row[at + 1] == '"') {
                        at++;
                    } else {
                        at++;
                        break;
                    }
                }
                field += row[at];
            }
            if (at < row.size() && row[at] != ',') {
                *why = "text follows a quoted field";
                return false;
            }
        } else {
            size_t end = row.find(',', at);
            field = row.substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? row.size() : end;
        }
        fields->push_back(field);
        if (at == row.size())
            return true;
        at++;
    }
}

bool Number(const std::string& text, const char* column, double* value, std::string* why)
{
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    std::string trimmed = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    char* end = nullptr;
    errno = 0;
    *value = std::strtod(trimmed.c_str(), &end);
    if (trimmed.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(*value)) {
        *why = std::string(column) + " is not a finite number: \"" + text + "\"";
        return false;
    }
    return true;
}

bool ReadRow(const std::string& row, CsvBody* body, std::string* why)
{
    std::vector<std::string> fields;
    if (!SplitRow(row, &fields, why))
        return false;
    if (fields.size() != COLUMNS) {
        *why = "expected " + std::to_string(COLUMNS) + " fields, found " + std::to_string(fields.size());
        return false;
    }
    static const char* const names[COLUMNS]
        = { "name", "mass_kg", "radius_m", "x_m", "y_m", "z_m", "vx_mps", "vy_mps", "vz_mps" };
    double values[COLUMNS] = {};
    for (size_t c = 1; c < COLUMNS; c++) {
        if (!Number(fields[c], names[c], &values[c], why))
            return false;
    }
    if (values[1] < 0 || values[2] < 0) {
        *why = values[1] < 0 ? "mass_kg is negative" : "radius_m is negative";
        return false;
    }
    body->name = fields[0];
    body->massKg = values[1];
    body->radius = values[2];
    body->position = ThreeVector(values[3], values[4], values[5]);
    body->velocity = ThreeVector(values[6], values[7], values[8]);
    return true;
}

} // namespace

bool ReadBodyCsv(std::istream& in, std::vector<CsvBody>* bodies, std::string* error)
{
    std::string row;
    long line = 0;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };
    while (std::getline(in, row)) {
        line++;
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        if (line == 1) {
            if (row != BODY_CSV_HEADER)
                return fail(std::string("the header must be ") + BODY_CSV_HEADER);
            continue;
        }
        if (row.find_first_not_of(" \t") == std::string::npos)
            continue;
        CsvBody body;
        std::string why;
        if (!ReadRow(row, &body, &why))
            return fail(why);
        bodies->push_back(std::move(body));
    }
    if (in.bad())
        return fail("the file cannot be read");
    if (line == 0) {
        line = 1;
        return fail(std::string("the file is empty; the header must be ") + BODY_CSV_HEADER);
    }
    return true;
}
