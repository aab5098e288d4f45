/*
 * Turns a byte stream into bodies in stages: LineReader cuts it into lines of limited length,
 * SplitRow cuts a line into fields, and ReadRow checks the fields and fills a CsvBody. ReadBodyCsv
 * drives them, counts the lines and compares the first with the header. The first refusal ends the
 * reading, with the line number put before the reason. Lines are cut before quotes are looked at,
 * so a quoted name cannot run over a line end.
 */
#include "BodyCsv.h"

#include "platform/support/Errors.h"
#include "platform/support/Utf8Validity.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t COLUMNS = 9;
constexpr char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

// The lines of a stream, read a block at a time.
class LineReader {
public:
    explicit LineReader(BDataIO* in)
        : in(in)
    {
    }

    enum Result { LINE, END, TOO_LONG, FAILED };

    // The next line without its end; FAILED with the status in `failure`.
    Result Next(std::string* line)
    {
        line->clear();
        for (;;) {
            if (at == filled) {
                ssize_t got = in->Read(block, sizeof block);
                if (got < 0) {
                    failure = status_t(got);
                    return FAILED;
                }
                if (got == 0) {
                    // A last line without a line end still counts: "a\nb" gives b here and END on
                    // the next call, while "a\n" gives END at once and no empty line after a.
                    bool last = pending;
                    pending = false;
                    return last ? LINE : END;
                }
                at = 0;
                filled = size_t(got);
            }
            pending = true;
            const char* start = block + at;
            const void* end = std::memchr(start, '\n', filled - at);
            size_t length = end ? size_t(static_cast<const char*>(end) - start) : filled - at;
            // Tested before appending, so line never grows past the limit. `at` has not moved, so
            // another call would resume in the middle of the long line; the caller has to stop.
            if (line->size() + length > MAX_CSV_LINE)
                return TOO_LONG;
            // A line that spans blocks is gathered here piece by piece until its line end turns
            // up.
            line->append(start, length);
            at += length;
            if (end) {
                at++;
                pending = false;
                return LINE;
            }
        }
    }

    status_t failure = B_OK;

private:
    BDataIO* in;
    char block[16384];
    size_t at = 0;
    size_t filled = 0;
    // A line has begun that no line end has closed yet.
    bool pending = false;
};

// Splits a row at its commas, unquoting a quoted field. Empty on a quote left open or
// text after a closing quote.
bool SplitRow(const std::string& row, std::vector<std::string>* fields, std::string* why)
{
    fields->clear();
    size_t at = 0;
    for (;;) {
        std::string field;
        // A quote opens a quoted field only as its first character; after a space or a letter it
        // is ordinary text.
        if (at < row.size() && row[at] == '"') {
            for (at++;; at++) {
                if (at == row.size()) {
                    *why = "a quoted field is not closed";
                    return false;
                }
                if (row[at] == '"') {
                    // Of a doubled quote the first is skipped and the second appended below, so
                    // "a""b" yields a"b. A single one closes the field.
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
        // Here `at` is on a comma or at the end. For the row "a," it is 1, the step makes it 2,
        // and the next pass adds an empty second field, so a trailing comma counts as a field.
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
    auto refuse = [&](const char* what) {
        *why = std::string(column) + " " + what + ": \"" + text + "\"";
        return false;
    };
    // strtod would also take hexadecimal, "inf" and "nan".
    if (trimmed.empty() || trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos)
        return refuse("is not a decimal number");
    char* end = nullptr;
    // strtod sets errno but does not clear it, and the test for underflow below depends on it.
    // That test refuses 1e-999, which has a nonzero digit before its exponent, and lets 0e-999
    // through as a true zero.
    errno = 0;
    *value = std::strtod(trimmed.c_str(), &end);
    // Catches text made of permitted characters that is still no number, such as "1-2" or "1e",
    // where strtod stops early.
    if (*end != '\0')
        return refuse("is not a decimal number");
    if (std::isinf(*value))
        return refuse("is too large for a double (above 1.8e308)");
    // Subnormal numbers are kept; only a number that rounds to zero is refused.
    if (errno == ERANGE && *value == 0 && trimmed.find_first_of("123456789") < trimmed.find_first_of("eE"))
        return refuse("is too small for a double (below 4.9e-324)");
    return true;
}

bool ReadRow(const std::string& row, CsvBody* body, std::string* why)
{
    std::vector<std::string> fields;
    if (!SplitRow(row, &fields, why))
        return false;
    // Has to come before the fields are indexed below.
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
    // Zero is accepted for both mass and radius.
    if (values[1] < 0 || values[2] < 0) {
        *why = values[1] < 0 ? "mass_kg is negative" : "radius_m is negative";
        return false;
    }
    if (!is_valid_utf8(fields[0].data(), fields[0].size())) {
        *why = "the name is not UTF-8 text";
        return false;
    }
    // The body is written only after every check has passed, so a refused row leaves it untouched.
    body->name = fields[0];
    body->massKg = values[1];
    body->radius = values[2];
    body->position = ThreeVector(values[3], values[4], values[5]);
    body->velocity = ThreeVector(values[6], values[7], values[8]);
    return true;
}

} // namespace

// Rows accepted before a failure stay in bodies, so a caller that gets false should not use them
// as the whole table.
bool ReadBodyCsv(BDataIO* in, std::vector<CsvBody>* bodies, std::string* error)
{
    LineReader reader(in);
    std::string row;
    long line = 0;
    auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };
    for (;;) {
        LineReader::Result result = reader.Next(&row);
        if (result == LineReader::END)
            break;
        // Counted before the failures are handled, so that the message names the line being read.
        line++;
        if (result == LineReader::FAILED)
            return fail(std::string("the file cannot be read: ") + strerror_status(reader.failure));
        if (result == LineReader::TOO_LONG)
            return fail("the line is longer than " + std::to_string(MAX_CSV_LINE / 1024) + " KiB");
        // Drops the rest of a CRLF line end. Without this the header of such a file would not
        // match, and the last field of its rows would not be a number.
        if (!row.empty() && row.back() == '\r')
            row.pop_back();
        if (row.find('\0') != std::string::npos)
            return fail("the line holds a zero byte");
        if (line == 1) {
            if (row.compare(0, 3, BYTE_ORDER_MARK) == 0)
                row.erase(0, 3);
            if (row != BODY_CSV_HEADER)
                return fail(std::string("the header must be ") + BODY_CSV_HEADER);
            continue;
        }
        // Blank lines are skipped after being counted, so the numbers in messages still match the
        // file.
        if (row.find_first_not_of(" \t") == std::string::npos)
            continue;
        CsvBody body;
        std::string why;
        if (!ReadRow(row, &body, &why))
            return fail(why);
        bodies->push_back(std::move(body));
    }
    if (line == 0) {
        line = 1;
        return fail(std::string("the file is empty; the header must be ") + BODY_CSV_HEADER);
    }
    return true;
}
