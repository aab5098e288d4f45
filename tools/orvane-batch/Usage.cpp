/*
 * Keeps the help of orvane-batch as fixed texts and picks one by command name. CommandUsage does
 * the lookup and PrintUsage sends its result to stdout, so both give the same wording. The texts
 * are written by hand and nothing ties them to the parsers: an option, default or limit that
 * changes elsewhere has to be changed here too. There is no state beyond the constants, so the
 * calls can come in any order.
 */
#include "Usage.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// A raw literal prints as it stands, line breaks and blanks included, so the text starts right
// after the opening bracket and runs to the left margin; indenting it with the code would indent
// the output. A new command needs a line here, a text of its own and an entry in CommandUsage's
// list.
constexpr const char* TOOL = R"(usage: orvane-batch COMMAND [ARGUMENTS] [OPTIONS]
       orvane-batch --help | --version

The Orvane engine without a display, for scripted runs, checks and benchmarks.

commands:
  new OUT                       a document of the new-simulation template
  import BODIES.csv OUT         a document whose one epoch holds the bodies of a CSV file
  export DOC OUT.csv            the bodies of an epoch as a CSV file that import reads
  info DOC                      the epochs of a document, their bodies and energies
  info --cpu                    the pair kernels in use and what the processor offers
  run DOC                       integrates the focus epoch and prints a summary
  render DOC OUT.png            integrates as run does and draws the trails as a display
                                would (where the program is built with its windows)

Options are written --name value or --name=value. "orvane-batch COMMAND --help" tells
more of each command. Errors are one line on stderr; the exit status is 0 on success,
1 when a file or a run failed and 2 for a command line that makes no sense.
)";

constexpr const char* NEW = R"(usage: orvane-batch new OUT

Writes a document of the new-simulation template: a solar mass at rest at the origin and
an Earth mass two astronomical units out.
)";

// Quotes need no escape in a raw literal; only a closing bracket directly followed by a quote ends
// it, so keep that pair out of the wording. The header line and the units are also what export
// promises to write, so the two texts change together.
constexpr const char* IMPORT = R"(usage: orvane-batch import BODIES.csv OUT

Writes a document whose one epoch, "Genesis", holds the bodies of a CSV file with the
header
  name,mass_kg,radius_m,x_m,y_m,z_m,vx_mps,vy_mps,vz_mps
and one body a row, in SI units (masses in kilograms). A name may be quoted, with ""
for a quote, to hold commas; names are UTF-8. Numbers are decimal; masses and radii are
not negative. A UTF-8 byte-order mark and blank lines are passed over; a line is at
most 64 KiB. The displays, windows and pacing are the template's.
)";

// N is the number that info prints for an epoch, which counts in pre-order.
constexpr const char* EXPORT = R"(usage: orvane-batch export DOC OUT.csv [--epoch N]

Writes the bodies of the focus epoch, or of epoch N as info numbers them, as a CSV file
that import reads: SI units, masses in kilograms, every number with the digits that
read back to the same double.
)";

// Help is looked up by command name alone, so this one text has to cover both forms, the
// document's and --cpu. The units after --units go by place, not by name: g,km,km/s,hr sets mass,
// distance, speed and time in that order.
constexpr const char* INFO = R"(usage: orvane-batch info DOC [--bodies] [--units M,D,S,T] [--json]
       orvane-batch info --cpu [--json]

One line per epoch in pre-order, indented by depth and marked * for the focus epoch:
its number, name, time in seconds and in the epoch's own time unit, order, cutoff,
number of bodies, total energy (J) and momentum (kg m/s), then the focus epoch and
system.

  --bodies        also each body of each epoch: name, ID, mass, radius, position and
                  velocity
  --units M,D,S,T the units of those values, by abbreviation: mass (kg, g, Me, Mj, Ms),
                  distance (m, cm, km, AU, Re, mi), speed (m/s, cm/s, km/s, AU/dy, kph,
                  mph) and time (s, hr, dy, yr); kg,m,m/s,s by default
  --json          all of it as one JSON object instead

With --cpu, one line of key=value pairs about this processor instead:
  kernels kernel_sets cpu_features
kernels names the pair kernels that runs use, the fastest set the processor runs;
kernel_sets every set it runs, fastest first (avx512, avx2, portable); cpu_features the
vector features it has among avx512f, avx512dq, avx512vl, avx2 and fma.
)";

// The 1000 steps repeat DEFAULT_RUN_STEPS, and the columns of --trace repeat the header described
// in TraceWriter.h. An example of the rule under --order: a cutoff 1000 times smaller makes the
// steps of order 2 1000 times shorter, but those of order 4 only 10 times, the cube root of 1000.
constexpr const char* RUN = R"(usage: orvane-batch run DOC [OPTIONS]

Integrates the focus epoch as Go does in a simulation window, with no pacing: the run
goes on in a copy of the focus epoch, from the centre-of-mass frame when the epoch asks
for it; bodies that touch merge. Prints one line of key=value pairs:
  steps t bodies collisions energy_rel_error wall_s ns_per_pair_step kernels
energy_rel_error is the change of the total energy relative to its start, n/a when the
energy at the start is 0 or not finite; ns_per_pair_step is n/a when no pair of bodies
interacts; kernels names the instruction set of the pair kernels in use: avx512, avx2
or portable.

  --steps N       stop after N steps (1000 when neither --steps nor --time is given)
  --time SECONDS  stop after this much simulated time; the last step is shortened to
                  end on it exactly
  --order K       the order of the series, 2, 3 or 4 (default: the epoch's). With the
                  default cutoff, order 2 takes steps about 1e7 times shorter than
                  order 4: its step falls with the cutoff itself, order 4's with its
                  cube root
  --cutoff C      ignore corrections smaller than C, above 0 and below 0.001 (default:
                  the epoch's)
  --threads T     threads for large systems, 0 for one a processor
  --trace FILE    every step of every body as CSV: step,t,id,x,y,z,vx,vy,vz
  --save OUT      the document after the run; Ctrl+C stops the run and saves the state
                  reached
  --json          the summary as one JSON object, null where the line has n/a

While standard error is a terminal, a progress line shows the simulated time, the steps,
their rate and an estimate of the time left.
)";

// Repeats the options shared with run, so a change to one of those belongs in both texts; --trace
// and --save are run's alone. With the defaults, 1024 pixels at 1e-9 pixels per metre show
// 1.024e12 m across, and 768 show 7.68e11 m up.
constexpr const char* RENDER = R"(usage: orvane-batch render DOC OUT.png [OPTIONS]

Integrates the focus epoch as run does and draws the trails and discs as a display
window would, into a PNG picture (only where the program is built with its windows).
The picture is written beside its place first, so that a failed write keeps the old one.
Prints one line of key=value pairs:
  steps t scale wall_s draw_s integrate_s
scale is in pixels per metre; draw_s is the time spent drawing, integrate_s the rest.

  --steps N       stop after N steps (1000 when neither --steps nor --time is given)
  --time SECONDS  stop after this much simulated time; the last step is shortened to
                  end on it exactly
  --order K       the order of the series, 2, 3 or 4 (default: the epoch's)
  --cutoff C      ignore corrections smaller than C, above 0 and below 0.001 (default:
                  the epoch's)
  --threads T     threads for large systems, 0 for one a processor
  --axis x|y|z    the axis the picture looks along (default z)
  --scale S       pixels per metre, above 0 (default 1e-9, a new display's)
  --fit           the largest scale that keeps every path inside the picture: the run
                  is made twice, once to measure the paths and once to draw them
  --size WxH      the picture's size in pixels, each side from 1 to 16384 (default
                  1024x768)
  --segment PX    the length of a trail's pieces, from 1 to 1000 pixels (default: the
                  document's)
  --json          the summary as one JSON object

While standard error is a terminal, a progress line shows the simulated time, the steps,
their rate and an estimate of the time left (for each run, with --fit).
)";

} // namespace

// The result points into a literal that lasts as long as the program: callers may keep it and must
// not free it.
const char* CommandUsage(const char* command)
{
    // Has to come before the loop, as strcmp may not be given null.
    if (command == nullptr)
        return TOOL;
    struct Entry {
        const char* name;
        const char* usage;
    };
    // Looping over a braced list is what needs the initializer_list header. For "info" the first
    // three names differ and the fourth returns INFO.
    for (Entry entry : { Entry { "new", NEW }, Entry { "import", IMPORT }, Entry { "export", EXPORT },
             Entry { "info", INFO }, Entry { "run", RUN }, Entry { "render", RENDER } }) {
        // The whole name must match, case included: "Run" or "rend" finds nothing.
        if (std::strcmp(command, entry.name) == 0)
            return entry.usage;
    }
    return nullptr;
}

// The command must be null or one of the names CommandUsage knows, because its null for an unknown
// name would go straight to fputs, which needs a string. Check a name typed by the user first.
int PrintUsage(const char* command)
{
    // fputs adds no line break, so each text ends with its own, and it would print a percent sign
    // as it is, where printf would take it for a format.
    std::fputs(CommandUsage(command), stdout);
    return 0;
}
