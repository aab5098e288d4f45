/*
 * Turns paths into one absolute plain form and keeps it with a status. Each SetTo clears both
 * before it starts; the string form then runs Clean and, on request, ResolveFolder, and stores the
 * result only on success, so Path gives null after a failure. Append, GetParent and the ref form
 * pass through the string form and so yield the same plain paths.
 */
#include "platform/storage/Path.h"

#include "platform/storage/Entry.h"
#include "platform/storage/StorageDefs.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>
#include <vector>

// Turns any path into its absolute plain form without touching the file system, except for
// the current folder that a relative path starts from.
static status_t Clean(const std::string& input, std::string* output)
{
    if (input.empty())
        return B_BAD_VALUE;
    std::string full;
    if (input[0] != '/') {
        char here[PATH_MAX];
        if (!getcwd(here, sizeof here))
            return status_from_errno(errno);
        full = here;
        full += '/';
    }
    full += input;

    std::vector<std::string> parts;
    size_t start = 0;
    // The <= lets the last piece be handled; start then becomes size + 1 and ends the loop. For
    // /a/./b//../c the parts left are a and c, giving /a/c.
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos)
            end = full.size();
        std::string part = full.substr(start, end - start);
        if (part == "..") {
            // Goes back by name only, so a symbolic link before .. is not followed, and .. at the
            // root stays at the root.
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            if ((int32)part.size() >= B_FILE_NAME_LENGTH)
                return B_NAME_TOO_LONG;
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    if (result.empty())
        result = "/";
    if ((int32)result.size() >= B_PATH_NAME_LENGTH)
        return B_NAME_TOO_LONG;
    *output = std::move(result);
    return B_OK;
}

// Resolves the symbolic links of the folder part; the leaf stays as it is named.
static status_t ResolveFolder(std::string* path)
{
    if (*path == "/")
        return B_OK;
    // Relies on path coming from Clean. With /home/link/file and link pointing to /data, folder is
    // /home/link, resolved becomes /data/ and the result is /data/file. Clean then checks the
    // length of the new path.
    size_t slash = path->rfind('/');
    std::string folder = slash == 0 ? "/" : path->substr(0, slash);
    char* real = realpath(folder.c_str(), nullptr);
    if (!real)
        return status_from_errno(errno);
    std::string resolved = real;
    free(real);
    if (resolved != "/")
        resolved += '/';
    resolved += path->substr(slash + 1);
    return Clean(resolved, path);
}

BPath::BPath(const char* path, const char* leaf, bool normalize)
{
    SetTo(path, leaf, normalize);
}

BPath::BPath(const BEntry* entry)
{
    SetTo(entry);
}

BPath::BPath(const entry_ref* ref)
{
    SetTo(ref);
}

status_t BPath::SetTo(const char* newPath, const char* leaf, bool normalize)
{
    Unset();
    if (!newPath || (leaf && leaf[0] == '/'))
        return status = B_BAD_VALUE;
    std::string joined = newPath;
    if (leaf && leaf[0])
        joined += std::string("/") + leaf;
    std::string result;
    status = Clean(joined, &result);
    if (status == B_OK && normalize)
        status = ResolveFolder(&result);
    if (status == B_OK)
        path = std::move(result);
    return status;
}

status_t BPath::SetTo(const BEntry* entry)
{
    Unset();
    if (!entry)
        return status = B_BAD_VALUE;
    return status = entry->GetPath(this);
}

status_t BPath::SetTo(const entry_ref* ref)
{
    Unset();
    // A slash in the name would make the ref name something other than a direct child of its
    // folder.
    if (!ref || ref->directory.empty() || ref->name.find('/') != std::string::npos)
        return status = B_BAD_VALUE;
    return SetTo(ref->Path().c_str());
}

void BPath::Unset()
{
    path.clear();
    status = B_NO_INIT;
}

status_t BPath::Append(const char* relative, bool normalize)
{
    if (status != B_OK)
        return status;
    if (!relative || relative[0] == '/')
        return B_BAD_VALUE;
    // SetTo clears path before reading its arguments, so it needs a copy. If it fails, this path
    // is left unset, unlike the refusals above, which leave it as it was.
    std::string base = path;
    return SetTo(base.c_str(), relative, normalize);
}

const char* BPath::Path() const
{
    return status == B_OK ? path.c_str() : nullptr;
}

const char* BPath::Leaf() const
{
    if (status != B_OK)
        return nullptr;
    // For the root the only slash is the last character, so this points at the terminator.
    return path.c_str() + path.rfind('/') + 1;
}

status_t BPath::GetParent(BPath* parent) const
{
    if (!parent)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    if (path == "/")
        return B_ENTRY_NOT_FOUND;
    size_t slash = path.rfind('/');
    // The substring is a copy that lives until SetTo returns, so parent may be this object.
    return parent->SetTo(slash == 0 ? "/" : path.substr(0, slash).c_str());
}

status_t BPath::GetRef(entry_ref* ref) const
{
    if (!ref)
        return B_BAD_VALUE;
    if (status != B_OK)
        return status;
    if (path == "/") {
        *ref = entry_ref("/", "");
        return B_OK;
    }
    size_t slash = path.rfind('/');
    *ref = entry_ref(slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1));
    return B_OK;
}

bool BPath::operator==(const BPath& other) const
{
    return status == other.status && path == other.path;
}

bool BPath::operator==(const char* other) const
{
    const char* mine = Path();
    if (!mine || !other)
        return mine == other;
    // The argument is compared as given, without cleaning, so /a/ does not equal /a.
    return path == other;
}
