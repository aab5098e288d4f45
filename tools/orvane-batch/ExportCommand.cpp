// orvane-batch export DOC OUT.csv [--epoch N]: the bodies of an epoch as the CSV file that
// import reads, so that a document's bodies go back to a table.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "BatchSimulation.h"
#include "BatchUnits.h"
#include "BodyCsv.h"
#include "CommandLine.h"
#include "RunOptions.h"
#include "Usage.h"

#include "model/Body.h"
#include "model/EpochCursor.h"
#include "platform/storage/AtomicFile.h"
#include "platform/support/Errors.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The shortest text that reads back as the same double.
void PutNumber(std::string* row, double value)
{
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // to_chars cannot run out of room and its error code is not looked at.
    char digits[32];
    *row += ',';
    row->append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A name quoted when it holds what would end or change its field.
void PutName(std::string* row, const std::string& name)
{
    // Empty and blank names are quoted too, which keeps them visible in the table.
    if (name.find_first_of(",\"") == std::string::npos && name.find_first_not_of(" \t") != std::string::npos) {
        *row += name;
        return;
    }
    *row += '"';
    // Quotes inside the name are doubled, as SplitRow expects: a"b is written "a""b".
    for (char c : name) {
        if (c == '"')
            *row += '"';
        *row += c;
    }
    *row += '"';
}

} // namespace

// Checks the arguments, reads the document and builds the whole table in memory before the output
// is opened, so a bad name or mass is reported before anything is written.
int ExportCommand(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!line.Parse("export", argc, argv, { { "--epoch", true } }, &error))
        return Fail(error, EXIT_USAGE);
    if (line.WantsHelp())
        return PrintUsage("export");
    if (line.Operands().size() != 2)
        return Fail("export needs a document and the CSV file to write: export DOC OUT.csv", EXIT_USAGE);
    // Stands for no --epoch, which means the focus epoch; the lower limit of 0 keeps a user from
    // giving it.
    long long wanted = -1;
    if (line.Has("--epoch") && !ParseWhole(line.Value("--epoch"), 0, std::numeric_limits<int32>::max(), &wanted))
        return Fail("--epoch needs an epoch's number as info shows it, not " + line.Value("--epoch"), EXIT_USAGE);
    const char* file = line.Operands()[0].c_str();
    const char* out = line.Operands()[1].c_str();
    if (SameFile(file, out))
        return Fail(std::string("the table ") + out + " would replace the document it comes from", EXIT_USAGE);
    double kilogram = 0;
    if (!BatchUnits().KilogramFactor(&kilogram))
        return Fail("the program's unit table has no Kilograms");

    BMessage document;
    if (!LoadDocument(file, &document))
        return EXIT_FAILED;
    BatchSimulation simulation;
    WarnOfDamage(file, simulation.ReadEpochs(document));
    AbEpoch* epoch = simulation.Portal()->FocusEpoch();
    if (wanted >= 0) {
        // The cursor starts at the container, and the first step takes it to epoch 0; --epoch 2
        // then needs two more. This is the walk info numbers its epochs by, so the two have to
        // stay alike.
        EpochCursor cursor(simulation.Container());
        cursor.Increment();
        for (long long number = 0; number < wanted && cursor.GetEpoch() != nullptr; number++)
            cursor.Increment();
        epoch = cursor.GetEpoch();
        if (epoch == nullptr)
            return Fail(std::string(file) + " has no epoch " + std::to_string(wanted), EXIT_USAGE);
    }

    std::vector<Body*> bodies = BodiesOf(epoch);
    std::string text = std::string(BODY_CSV_HEADER) + "\n";
    for (const Body* body : bodies) {
        std::string name = body->Name().String();
        // Quoting would not help: ReadBodyCsv cuts lines before it looks at quotes, so the row
        // would come back as two broken ones.
        if (name.find_first_of("\r\n") != std::string::npos)
            return Fail("the name of body " + std::to_string(body->ID()) + " holds a line end, which a row cannot");
        double kg = body->M() / kilogram;
        // Dividing by a factor below 1 can overflow, and the reader refuses an infinite number.
        if (!std::isfinite(kg))
            return Fail("the mass of \"" + name + "\" is too large to write in kilograms");
        std::string row;
        PutName(&row, name);
        ThreeVector r = body->Position();
        ThreeVector v = body->Velocity();
        // The order has to be that of the columns in BODY_CSV_HEADER, since ReadRow assigns values
        // by position.
        for (double value : { kg, body->Radius(), r.x, r.y, r.z, v.x, v.y, v.z })
            PutNumber(&row, value);
        text += row + "\n";
    }
    AtomicFile csv(out);
    status_t status = csv.InitCheck();
    if (status == B_OK) {
        csv.Write(text.data(), text.size());
        status = csv.Commit();
    }
    if (status != B_OK)
        return Fail(std::string("cannot write ") + out + ": " + strerror_status(status));
    return 0;
}
