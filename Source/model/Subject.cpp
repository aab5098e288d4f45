/*
 * Keeps the observer list under its own lock, apart from the epoch lock, and passes changes and
 * commit requests to each observer while holding it. The list stores plain pointers, so an
 * observer must be removed before it is destroyed.
 */
#include "model/Subject.h"

#include "model/Observer.h"

#include <algorithm>

Subject::Subject()
    : observerLock("Observer list locker")
    , epochLock("Epoch locker")
{
}

Subject::~Subject() = default;

void Subject::AddObserver(Observer* observer)
{
    BAutolock lock(observerLock);
    if (std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void Subject::RemoveObserver(Observer* observer)
{
    BAutolock lock(observerLock);
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void Subject::TellObservers(long flags)
{
    if (!broadcasting)
        return;
    BAutolock lock(observerLock);
    // By index, so that an observer added or removed from within a call cannot leave the
    // loop on a stale element.
    for (size_t i = 0; i < observers.size(); i++)
        observers[i]->Changed(flags);
}

bool Subject::CommitChanges()
{
    // Tested before the lock is taken, so a commit request made from within an observer's commit
    // returns here and does not start a second pass.
    if (!broadcasting || committing)
        return false;
    BAutolock lock(observerLock);
    committing = true;
    bool committed = false;
    // The |= does not short-circuit: later observers are asked even after one has committed.
    for (size_t i = 0; i < observers.size(); i++)
        committed |= observers[i]->CommitChanges();
    committing = false;
    return committed;
}

int32 Subject::AddRef()
{
    return atomic_add(&references, 1);
}

int32 Subject::RemoveRef()
{
    // A result of 1 means the last reference is gone; nothing is deleted here.
    return atomic_add(&references, -1);
}
