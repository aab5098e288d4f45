#include "platform/app/Archivable.h"

#include "platform/app/Message.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace {

// Documents are read on several threads at once, each looking up a class for every
// object it builds, so lookups share the lock.
struct ClassRegistry {
    std::shared_mutex lock;
    std::unordered_map<std::string, instantiation_func> classes;
};

// Built on first use, so that classes may register from their files' static initialisers
// in whatever order the libraries load.
ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}

} // namespace

status_t BArchivable::Archive(BMessage* into, bool deep) const
{
    return into ? B_OK : B_BAD_VALUE;
}

status_t archive_class_name(BMessage* into, status_t status, const char* className)
{
    if (status == B_OK)
        status = into->AddString("class", className);
    if (status == B_OK)
        into->what = 'ARCV';
    return status;
}

status_t register_archivable_class(const char* className, instantiation_func func)
{
    if (className == nullptr || className[0] == '\0' || func == nullptr)
        return B_BAD_VALUE;
    ClassRegistry& registry = Registry();
    std::lock_guard guard(registry.lock);
    auto [at, added] = registry.classes.emplace(className, func);
    return added || at->second == func ? B_OK : B_NAME_IN_USE;
}

instantiation_func find_instantiation_func(const char* className)
{
    if (className == nullptr)
        return nullptr;
    // A class once registered keeps its function, so each thread remembers the last one it
    // found: a document's thousands of bodies then ask the shared registry once a thread.
    static thread_local std::string lastName;
    static thread_local instantiation_func lastFunc = nullptr;
    if (lastFunc != nullptr && lastName == className)
        return lastFunc;
    ClassRegistry& registry = Registry();
    std::shared_lock guard(registry.lock);
    auto at = registry.classes.find(className);
    if (at == registry.classes.end())
        return nullptr;
    lastName = className;
    lastFunc = at->second;
    return lastFunc;
}

bool validate_instantiation(BMessage* from, const char* className)
{
    if (from == nullptr || className == nullptr)
        return false;
    const char* name = nullptr;
    for (int32 i = 0; from->FindString("class", i, &name) == B_OK; i++)
        if (std::strcmp(name, className) == 0)
            return true;
    return false;
}

BArchivable* instantiate_object(BMessage* from)
{
    if (from == nullptr)
        return nullptr;
    type_code type = 0;
    int32 count = 0;
    if (from->GetInfo("class", &type, &count) != B_OK || type != B_STRING_TYPE)
        return nullptr;
    // The most derived class comes last; the registry is unlocked while it builds, since
    // building an object may instantiate the objects archived inside it.
    for (int32 i = count - 1; i >= 0; i--) {
        const char* name = nullptr;
        from->FindString("class", i, &name);
        if (instantiation_func func = find_instantiation_func(name))
            return func(from);
    }
    return nullptr;
}
