/*
 * Wraps reading and writing of documents so that a failure becomes one line on stderr and a false
 * result. LoadDocument, SaveDocument and LoadTemplate turn status codes into sentences and print
 * them through Fail. SameFile compares paths by what they lead to on disk, using Identify for
 * both.
 */
#include "BatchDocuments.h"

#include "document/DocumentFile.h"
#include "platform/storage/File.h"
#include "platform/storage/Resources.h"
#include "platform/support/Errors.h"

#include <cstdio>

#include <sys/stat.h>

namespace {

// The file's device and inode, or its folder's and its name when it does not exist.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;
};

// For an existing file the name stays empty, so links to one file compare equal. For a missing one
// the folder is looked up instead: "out" gives folder "." and name "out", "/out" gives "/" and
// "out".
FileIdentity Identify(const char* path)
{
    FileIdentity identity;
    struct stat st;
    if (stat(path, &st) != 0) {
        std::string whole(path);
        size_t slash = whole.find_last_of('/');
        std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : whole.substr(0, slash);
        identity.name = slash == std::string::npos ? whole : whole.substr(slash + 1);
        // With no folder to go by, the whole path is the identity, so only the same spelling
        // matches.
        if (stat(folder.c_str(), &st) != 0)
            return { 0, 0, whole };
    }
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    return identity;
}

// False also when the file cannot be opened or its size cannot be read.
bool IsEmpty(const char* path)
{
    off_t size = -1;
    return BFile(path, B_READ_ONLY).GetSize(&size) == B_OK && size == 0;
}

} // namespace

bool SameFile(const char* a, const char* b)
{
    FileIdentity first = Identify(a);
    FileIdentity second = Identify(b);
    // The name has to be compared too: a missing file "x/new" carries the device and inode of
    // folder "x" and differs from "x" itself only by its name.
    return first.device == second.device && first.inode == second.inode && first.name == second.name;
}

// Hands the code back so that a command can print its error and return in one statement.
int Fail(const std::string& what, int code)
{
    std::fprintf(stderr, "orvane-batch: %s\n", what.c_str());
    return code;
}

std::string UnreadableFile(const char* path, status_t status)
{
    std::string file(path);
    if (status == B_IS_A_DIRECTORY)
        return file + " is a folder, not a file";
    if (status == B_BAD_TYPE)
        return file + " is not a regular file (a named pipe, a device or a socket)";
    return "cannot read " + file + ": " + strerror_status(status);
}

void WarnOfDamage(const char* path, const ReadDamage& damage)
{
    if (damage.Any())
        std::fprintf(stderr, "orvane-batch: warning: %s: %s\n", path, damage.Describe().c_str());
}

bool LoadDocument(const char* path, BMessage* document)
{
    // Opened first on its own, so that a file that cannot be read says why.
    if (status_t status = BFile(path, B_READ_ONLY).InitCheck(); status != B_OK) {
        Fail(UnreadableFile(path, status));
        return false;
    }
    status_t status = ReadDocumentFile(path, document);
    if (status == B_OK)
        return true;
    std::string file(path);
    // B_BAD_TYPE means something else here than in UnreadableFile: the file did open, but its
    // content is not a document.
    switch (status) {
    case B_BAD_TYPE:
        Fail(file + (IsEmpty(path) ? " is empty, not an Orvane document" : " is not an Orvane document"));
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
    // When writing, B_BAD_TYPE is again about the kind of file, not its content.
    std::string why = status == B_NOT_ALLOWED ? "the document would be larger than 256 MiB"
        : status == B_BAD_TYPE                ? "it is not a regular file (a named pipe, a device or a socket)"
        : status == B_IS_A_DIRECTORY          ? "it is a folder"
                                              : strerror_status(status);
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
