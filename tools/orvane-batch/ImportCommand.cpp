// orvane-batch import BODIES.csv OUT: a new simulation whose one epoch holds the bodies
// of a CSV file, with the displays, windows and pacing of the new-simulation template.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "BatchSimulation.h"
#include "BatchUnits.h"
#include "BodyCsv.h"
#include "CommandLine.h"
#include "Usage.h"

#include "document/DocumentFields.h"
#include "model/Body.h"
#include "platform/storage/File.h"
#include "platform/storage/Resources.h"

namespace {

Epoch* NewEpoch(const std::vector<CsvBody>& rows, double kilogram, BodyColors* colors)
{
    auto* epoch = new Epoch;
    epoch->SetName("Genesis");
    MassSystem* root = epoch->RootSystem();
    for (size_t i = 0; i < rows.size(); i++) {
        rgb_color color = colors->GetBodyColor();
        auto* body = new Body(rows[i].name.c_str(), int64(i), color, color, ORIGIN_SYSTEM_ID);
        body->SetM(rows[i].massKg * kilogram);
        body->SetRadius(rows[i].radius);
        body->SetPosition(rows[i].position);
        body->SetVelocity(rows[i].velocity);
        root->AddChild(body);
    }
    return epoch;
}

} // namespace

int ImportCommand(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!line.Parse("import", argc, argv, {}, &error))
        return Fail(error, EXIT_USAGE);
    if (line.WantsHelp())
        return PrintUsage("import");
    if (line.Operands().size() != 2)
        return Fail("import needs a CSV file and the document to write: import BODIES.csv OUT", EXIT_USAGE);
    const char* table = line.Operands()[0].c_str();
    const char* out = line.Operands()[1].c_str();
    // Only a regular file: a named pipe or a device could keep the import waiting.
    BFile in(table, B_READ_ONLY);
    if (status_t status = in.InitCheck(); status != B_OK)
        return Fail(UnreadableFile(table, status));
    std::vector<CsvBody> rows;
    if (!ReadBodyCsv(&in, &rows, &error))
        return Fail(std::string(table) + ": " + error);
    double kilogram = 0;
    if (!BatchUnits().KilogramFactor(&kilogram))
        return Fail("the program's unit table has no Kilograms");
    BMessage model;
    if (!LoadTemplate(&model))
        return EXIT_FAILED;

    BatchSimulation simulation;
    BodyNaming& naming = simulation.Naming();
    Epoch* epoch = NewEpoch(rows, kilogram, &naming.colors);
    simulation.Container()->AddChild(epoch);
    simulation.Portal()->SetEpochTo(epoch);
    // Every colour handed out stands for a name used, so that new bodies of the document
    // go on with the colours after these.
    naming.bodyNameIndex = int32(rows.size());

    BMessage document;
    status_t status = simulation.AddEpochs(&document);
    for (const char* pacing : { SEGMENT_LENGTH_FIELD, UPDATES_PER_SEC_FIELD }) {
        if (status == B_OK)
            status = CopyField(model, pacing, &document);
    }
    if (status == B_OK)
        status = document.AddInt32(BODY_NAME_INDEX_FIELD, naming.bodyNameIndex);
    if (status == B_OK)
        status = CopyApplicationFields(model, &document);
    if (status != B_OK)
        return Fail("cannot make the document: out of memory");
    return SaveDocument(out, document) ? 0 : EXIT_FAILED;
}
