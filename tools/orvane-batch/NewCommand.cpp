// orvane-batch new OUT: the built-in template as a document.

#include "BatchCommands.h"
#include "BatchDocuments.h"
#include "CommandLine.h"
#include "Usage.h"

int NewCommand(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!line.Parse("new", argc, argv, {}, &error))
        return Fail(error, EXIT_USAGE);
    // Help is answered before the operands are counted, so it needs no OUT.
    if (line.WantsHelp())
        return PrintUsage("new");
    if (line.Operands().size() != 1)
        return Fail("new needs the document to write: new OUT", EXIT_USAGE);
    // The template is loaded before SaveDocument is called, so a failed load leaves OUT as it was.
    BMessage document;
    if (!LoadTemplate(&document))
        return EXIT_FAILED;
    return SaveDocument(line.Operands()[0].c_str(), document) ? 0 : EXIT_FAILED;
}
