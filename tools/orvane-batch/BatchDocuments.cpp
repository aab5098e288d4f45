#include "BatchDocuments.h"

#include "document/DocumentFile.h"
#include "platform/storage/Resources.h"
#include "platform/support/Errors.h"

#include <cstdio>

int Fail(const std::string& what, int code)
{
    std::fprintf(stderr, "orvane-batch: %s\n", what.c_str());
    return code;
}

bool LoadDocument(const char* path, BMessage* document)
{
    status_t status = ReadDocumentFile(path, document);
    if (status == B_OK)
        return true;
    std::string file(path);
    switch (status) {
    case B_BAD_TYPE:
        Fail(file + " is not an Orvane document");
        break;
    case B_BAD_DATA:
        Fail(file + " is a damaged Orvane document");
        break;
    case B_NOT_ALLOWED:
        Fail(file + " is larger than a document can be (256 MiB)");
        break;
    default:
        Fail("cannot read " + file + ": " + strerror_status(status));
        break;
    }
    return false;
}

bool SaveDocument(const char* path, const BMessage& document)
{
    status_t status = WriteDocumentFile(path, document);
    if (status == B_OK)
        return true;
    std::string why = status == B_NOT_ALLOWED ? "the document would be larger than 256 MiB" : strerror_status(status);
    Fail("cannot write " + std::string(path) + ": " + why);
    return false;
}

bool LoadTemplate(BMessage* document)
{
    BResources resources(embedded_resources());
    if (ReadTemplate(&resources, document) == B_OK)
        return true;
    Fail("the program's new-simulation template is missing or damaged");
    return false;
}
