// orvane-batch new OUT: the built-in template as a document.

#include "BatchCommands.h"
#include "BatchDocuments.h"

int NewCommand(int argc, char** argv)
{
    if (argc != 1)
        return Fail("new needs the document to write: new OUT", EXIT_USAGE);
    BMessage document;
    if (!LoadTemplate(&document))
        return EXIT_FAILED;
    return SaveDocument(argv[0], document) ? 0 : EXIT_FAILED;
}
