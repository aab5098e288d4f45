// orvane-batch info FILE: the epoch tree of a document, one epoch a line in pre-order
// (indented by depth) with its number, name, time, order, cutoff, count of bodies and
// their energy and momentum, the focus epoch marked, then the focus epoch and the focus
// system; with --bodies each body too, and with --json all of it as one JSON object.
// info --cpu instead names the pair kernels in use and what the processor offers.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "BatchSimulation.h"
#include "BatchUnits.h"
#include "CommandLine.h"
#include "Energy.h"
#include "JsonWriter.h"
#include "Summary.h"
#include "Usage.h"

#include "document/DocumentEpochs.h"
#include "engine/PairTile.h"
#include "model/Body.h"
#include "model/EpochCursor.h"
#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace {

// Counts the ancestors strictly between the epoch and the container, so an epoch directly under
// the container has depth 0. For container > A > B > C, the walk from C passes B and A and gives
// 2. The null check ends the walk as well when the container is not among the ancestors.
long Depth(AbEpoch* epoch, AbEpoch* container)
{
    long depth = 0;
    for (AbEpoch* above = epoch->Parent(); above != nullptr && above != container; above = above->Parent())
        depth++;
    return depth;
}

// An epoch as info shows it, in SI units (energy in joules, momentum in kg·m/s).
struct EpochFacts {
    // Counted from 0 in the order InfoCommand's cursor visits the epochs.
    long number;
    long depth;
    bool focus;
    std::string name;
    double time;
    double timeInUnit;
    std::string timeUnit;
    long order;
    double cutoff;
    // Borrowed from the epoch's tree: the facts must not outlive the simulation that holds the
    // bodies.
    std::vector<Body*> bodies;
    double energy;
    ThreeVector momentum;
};

// Gathers what both PrintLine and WriteJson show, so that the two outputs rest on the same values.
// The kilogram factor must not be zero, as energy and momentum are divided by it.
EpochFacts Facts(AbEpoch* epoch, long number, AbEpoch* container, AbEpoch* focus, const BatchUnits& units,
    const ChosenUnits& chosen, double kilogram)
{
    // The values are matched to the fields by position, so a field added to or moved in EpochFacts
    // needs the same change here. The zeros and empty braces hold places for what the lines below
    // fill in.
    EpochFacts facts { number, Depth(epoch, container), epoch == focus, epoch->Name().String(), epoch->Time(), 0, {},
        epoch->Order(), epoch->Cutoff(), {}, 0, {} };
    // An empty abbreviation means no time unit was chosen. The factor beside it is then 0 and must
    // not be divided by, so the epoch's own unit is used. With a chosen factor of 86400, a time of
    // 172800 s shows as 2.
    double timeUval = chosen.time.abbreviation.Length() > 0 ? chosen.time.factor : epoch->TimeUval();
    facts.timeInUnit = epoch->Time() / timeUval;
    facts.timeUnit = chosen.time.abbreviation.Length() > 0 ? chosen.time.abbreviation.String()
                                                           : units.Tables().TimeUnitAbbrev(epoch->TimeUval());
    facts.bodies = BodiesOf(epoch);
    // Masses are kept as G·M, which makes TotalEnergy and TotalMomentum G times too large. The
    // kilogram factor turns kilograms into that same form, so dividing by it gives joules here and
    // kg·m/s below.
    facts.energy = TotalEnergy(facts.bodies) / kilogram;
    facts.momentum = TotalMomentum(facts.bodies) * (1 / kilogram);
    return facts;
}

// The shortest text that reads back as the same double.
std::string Shortest(double value)
{
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. to_chars writes no terminating zero; the string is therefore built from the start
    // and the end pointer.
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Divides each component by uval, the size of the unit in SI: 1500 m with uval 1000 is written as
// 1.5.
std::string Vector(ThreeVector v, double uval)
{
    return "(" + Shortest(v.x / uval) + ", " + Shortest(v.y / uval) + ", " + Shortest(v.z / uval) + ")";
}

// A history thousands of runs long would make lines of thousands of spaces: deeper
// epochs line up with the deepest indented one (--json gives every depth).
constexpr long MAX_INDENTED_DEPTH = 40;

// The time in seconds has 17 significant digits, enough to read back the same double, while the
// time in its unit is rounded for reading. Indentation is two spaces a level: depth 3 gives 6
// spaces, and depth 100 is held at 40 levels, 80 spaces.
void PrintLine(const EpochFacts& facts, bool withBodies, const ChosenUnits& chosen)
{
    std::printf("%c %ld %s\"%s\" t=%.17g s (%s %s) order=%ld cutoff=%s bodies=%zu energy_J=%s momentum_kg_m_s=%s\n",
        facts.focus ? '*' : ' ', facts.number,
        std::string(size_t(2 * std::min(facts.depth, MAX_INDENTED_DEPTH)), ' ').c_str(), facts.name.c_str(), facts.time,
        print_double(facts.timeInUnit, 5, -3, 4).String(), facts.timeUnit.c_str(), facts.order,
        Shortest(facts.cutoff).c_str(), facts.bodies.size(), Shortest(facts.energy).c_str(),
        Vector(facts.momentum, 1).c_str());
    if (!withBodies)
        return;
    // The chosen units apply to these lines; the epoch's energy and momentum above stay in SI. M()
    // is G·M, so the mass factor has to be one for G·M too.
    for (const Body* body : facts.bodies) {
        std::printf("    body \"%s\" id=%lld mass=%s %s radius=%s %s r=%s %s v=%s %s\n", body->Name().String(),
            body->ID(), Shortest(body->M() / chosen.mass.factor).c_str(), chosen.mass.abbreviation.String(),
            Shortest(body->Radius() / chosen.distance.factor).c_str(), chosen.distance.abbreviation.String(),
            Vector(body->Position(), chosen.distance.factor).c_str(), chosen.distance.abbreviation.String(),
            Vector(body->Velocity(), chosen.speed.factor).c_str(), chosen.speed.abbreviation.String());
    }
}

void Triple(JsonWriter* json, ThreeVector v, double uval)
{
    json->BeginArray();
    json->Number(v.x / uval);
    json->Number(v.y / uval);
    json->Number(v.z / uval);
    json->EndArray();
}

// Adds one epoch as an object to the array the caller has open. Each key must be followed by
// exactly one value, or by one whole object or array. Numbers go out unrounded, and one that is
// not finite becomes null.
void WriteJson(JsonWriter* json, const EpochFacts& facts, bool withBodies, const ChosenUnits& chosen)
{
    json->BeginObject();
    json->Key("number");
    json->Integer(facts.number);
    json->Key("depth");
    json->Integer(facts.depth);
    json->Key("focus");
    json->Bool(facts.focus);
    json->Key("name");
    json->String(facts.name);
    json->Key("t_s");
    json->Number(facts.time);
    json->Key("t_in_unit");
    json->Number(facts.timeInUnit);
    json->Key("time_unit");
    json->String(facts.timeUnit);
    json->Key("order");
    json->Integer(facts.order);
    json->Key("cutoff");
    json->Number(facts.cutoff);
    json->Key("bodies");
    json->Integer(int64(facts.bodies.size()));
    json->Key("energy_J");
    json->Number(facts.energy);
    json->Key("momentum_kg_m_s");
    Triple(json, facts.momentum, 1);
    // Without --bodies the key is left out altogether rather than given an empty array; the count
    // under "bodies" is there either way.
    if (withBodies) {
        json->Key("body_list");
        json->BeginArray();
        for (const Body* body : facts.bodies) {
            json->BeginObject();
            json->Key("name");
            json->String(body->Name().String());
            json->Key("id");
            json->Integer(body->ID());
            json->Key("mass");
            json->Number(body->M() / chosen.mass.factor);
            json->Key("radius");
            json->Number(body->Radius() / chosen.distance.factor);
            json->Key("r");
            Triple(json, body->Position(), chosen.distance.factor);
            json->Key("v");
            Triple(json, body->Velocity(), chosen.speed.factor);
            json->EndObject();
        }
        json->EndArray();
    }
    json->EndObject();
}

// Joins the names with single spaces; an empty list gives an empty string.
std::string Words(const std::vector<const char*>& names)
{
    std::string words;
    for (const char* name : names) {
        if (!words.empty())
            words += ' ';
        words += name;
    }
    return words;
}

int PrintProcessor(bool json)
{
    std::vector<const char*> sets;
    for (const PairKernels* kernels : SupportedPairKernels())
        sets.push_back(kernels->name);
    Summary summary;
    summary.String("kernels", BestPairKernels().name);
    summary.String("kernel_sets", Words(sets));
    summary.String("cpu_features", Words(ProcessorVectorFeatures()));
    summary.Print(json);
    return 0;
}

} // namespace

int InfoCommand(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!line.Parse("info", argc, argv,
            { { "--bodies", false }, { "--units", true }, { "--json", false }, { "--cpu", false } }, &error))
        return Fail(error, EXIT_USAGE);
    if (line.WantsHelp())
        return PrintUsage("info");
    // Handled before the operand count is checked, since this form has no document and would be
    // refused there. --json is the one other option it goes with.
    if (line.Has("--cpu")) {
        if (!line.Operands().empty() || line.Has("--bodies") || line.Has("--units"))
            return Fail(
                "info --cpu tells of this processor alone: it takes no document, --bodies or --units", EXIT_USAGE);
        return PrintProcessor(line.Has("--json"));
    }
    if (line.Operands().size() != 1)
        return Fail("info needs a document: info FILE, or info --cpu", EXIT_USAGE);
    BatchUnits units;
    double kilogram = 0;
    if (!units.KilogramFactor(&kilogram))
        return Fail("the program's unit table has no Kilograms");
    ChosenUnits chosen;
    // The default mass unit has factor 0 until this is set, and masses are divided by it. It comes
    // before Choose so that a unit named by the user replaces it.
    chosen.mass.factor = kilogram;
    if (line.Has("--units") && !units.Choose(line.Value("--units"), &chosen, &error))
        return Fail(error, EXIT_USAGE);
    bool json = line.Has("--json");
    bool withBodies = line.Has("--bodies");

    const char* file = line.Operands()[0].c_str();
    BMessage document;
    if (!LoadDocument(file, &document))
        return EXIT_FAILED;
    BatchSimulation simulation;
    ReadDamage damage = simulation.ReadEpochs(document);
    // The warning goes to standard error, so it does not mix with the JSON on standard output.
    // Damage does not stop the command or change its exit code.
    WarnOfDamage(file, damage);
    EpochPortal* portal = simulation.Portal();
    AbEpoch* container = simulation.Container();

    // The writer is opened and closed in text mode too, where its text is simply dropped. In JSON
    // mode nothing is printed until the whole object is complete.
    JsonWriter out;
    out.BeginObject();
    out.Key("epochs");
    out.BeginArray();
    EpochCursor cursor(container);
    // The cursor starts at the container, which is no epoch of the document; this step moves to
    // the first real one.
    cursor.Increment();
    for (long number = 0; AbEpoch* epoch = cursor.GetEpoch(); number++, cursor.Increment()) {
        EpochFacts facts = Facts(epoch, number, container, portal->FocusEpoch(), units, chosen, kilogram);
        if (json)
            WriteJson(&out, facts, withBodies, chosen);
        else
            PrintLine(facts, withBodies, chosen);
    }
    out.EndArray();
    MassSystem* focus = portal->FocusSystem();
    long focusEpoch = long(EpochNumber(container, portal->FocusEpoch()));
    if (!json) {
        std::printf("focus_epoch=%ld focus_system=%lld \"%s\"\n", focusEpoch, focus->ID(), focus->Name().String());
        return 0;
    }
    out.Key("focus_epoch");
    out.Integer(focusEpoch);
    out.Key("focus_system");
    out.Integer(focus->ID());
    out.Key("focus_system_name");
    out.String(focus->Name().String());
    // The counts of damage are part of the JSON object only; in text mode the warning above is all
    // that tells of it.
    out.Key("bodies_lost");
    out.Integer(damage.bodiesLost);
    out.Key("bodies_defaulted");
    out.Integer(damage.bodiesDefaulted);
    out.EndObject();
    std::printf("%s\n", out.Text().c_str());
    return 0;
}
