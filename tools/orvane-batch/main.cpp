// orvane-batch: the engine without a display, for scripted runs, benchmarks and checks.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "CommandLine.h"
#include "Usage.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // With no command the help goes to stderr, so a script reading stdout gets nothing.
    if (argc < 2) {
        std::fputs(CommandUsage(nullptr), stderr);
        return EXIT_USAGE;
    }
    struct Command {
        const char* name;
        int (*run)(int, char**);
    };
    const Command commands[] = {
        { "new", NewCommand },
        { "import", ImportCommand },
        { "export", ExportCommand },
        { "info", InfoCommand },
        { "run", RunCommand },
#ifdef ORVANE_BATCH_RENDER
        { "render", RenderCommand },
#endif
    };
    for (const Command& command : commands) {
        // The command sees only its own arguments: for "orvane-batch run DOC --json" argc is 4,
        // and RunCommand gets 2 and { DOC, --json }.
        if (std::strcmp(argv[1], command.name) == 0)
            return command.run(argc - 2, argv + 2);
    }
    // "help run" prints run's text; a name without help falls back to the tool's.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0)
        return PrintUsage(argc > 2 && CommandUsage(argv[2]) ? argv[2] : nullptr);
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("orvane-batch %s\n", ORVANE_VERSION);
        return 0;
    }
    // Reached by an option placed ahead of the command, such as "--json run DOC", because the
    // command is looked for in argv[1] alone.
    if (std::strncmp(argv[1], "--", 2) == 0)
        return Fail(std::string("no option ") + argv[1] + " before the command; did you mean "
                + NearestOption(argv[1], { { "--version", false } }) + "?",
            EXIT_USAGE);
    return Fail(std::string("no command ") + argv[1] + " (new, import, export, info, run or render)", EXIT_USAGE);
}
