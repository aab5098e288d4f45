// orvane-batch: the engine without a display, for scripted runs, benchmarks and checks.

#include "BatchCommands.h"
#include "BatchDocuments.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* USAGE = R"(usage:
  orvane-batch new OUT
  orvane-batch import BODIES.csv OUT
  orvane-batch info FILE
  orvane-batch run FILE [--steps N] [--time SECONDS] [--order K] [--cutoff C]
                        [--trace TRACE.csv] [--save OUT] [--threads T]
  orvane-batch render FILE OUT.png [--steps N | --time SECONDS] [--axis x|y|z]
                        [--scale PIXELS_PER_METRE | --fit] [--size WxH] [--segment PX]
)";

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    struct Command {
        const char* name;
        int (*run)(int, char**);
    };
    const Command commands[] = {
        { "new", NewCommand },
        { "import", ImportCommand },
        { "info", InfoCommand },
        { "run", RunCommand },
#ifdef ORVANE_BATCH_RENDER
        { "render", RenderCommand },
#endif
    };
    for (const Command& command : commands) {
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(argc - 2, argv + 2);
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    return Fail(std::string("no command ") + argv[1] + " (new, import, info, run or render)", EXIT_USAGE);
}
