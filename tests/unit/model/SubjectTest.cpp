/*
 * Checks how observers registered with a portal are told of changes and asked to commit. Both
 * kinds of call write to one shared log, so a single comparison shows who was called, with what
 * and in which order. The portal refers to a plain Epoch, and each test registers the observers it
 * needs. Tests clear the log where earlier entries would get in the way.
 */
#include "model/ChangeFlags.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "model/Observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what it is told, in a log shared with other observers.
class RecordingObserver : public Observer {
public:
    RecordingObserver(std::string name, std::vector<std::string>* log)
        : name(std::move(name))
        , log(log)
    {
    }

    void Changed(long flags) override { log->push_back(name + ":" + std::to_string(flags)); }
    // Logs before running the hook, so whatever the hook causes is logged after it. The answer is
    // read last, so a hook could still change it.
    bool CommitChanges() override
    {
        log->push_back(name + ":commit");
        if (onCommit)
            onCommit();
        return commits;
    }

    std::string name;
    std::vector<std::string>* log;
    bool commits = false;
    std::function<void()> onCommit;
};

// The log comes before the observers that point to it, and the container before its portal, so
// each is destroyed after its users.
class Observers : public testing::Test {
protected:
    Observers()
        : portal(nullptr, &container)
        , a("a", &log)
        , b("b", &log)
    {
    }

    Epoch container;
    EpochPortal portal;
    std::vector<std::string> log;
    RecordingObserver a;
    RecordingObserver b;
};

} // namespace

TEST_F(Observers, AreToldInOrderOfRegistrationAndOnce)
{
    portal.AddObserver(&a);
    portal.AddObserver(&b);
    portal.AddObserver(&a);
    // Flags joined in one call give each observer one entry with the combined value, 88.
    portal.TellObservers(POSITION_CHANGED | VELOCITY_CHANGED | TIME_CHANGED);
    EXPECT_EQ(log, (std::vector<std::string> { "a:88", "b:88" }));

    log.clear();
    portal.RemoveObserver(&a);
    // Removing an observer that is no longer registered does nothing.
    portal.RemoveObserver(&a);
    portal.TellObservers(ALL_CHANGED);
    EXPECT_EQ(log, (std::vector<std::string> { "b:-1" }));
}

TEST_F(Observers, AreSharedByEveryCopyOfThePortal)
{
    auto copy = std::make_unique<EpochPortal>(portal);
    copy->AddObserver(&a);
    portal.TellObservers(NAME_CHANGED);
    copy.reset();
    portal.TellObservers(MASS_CHANGED);
    EXPECT_EQ(log, (std::vector<std::string> { "a:1", "a:2" })) << "the subject outlives the copy";
}

TEST_F(Observers, HearNothingWhileMuted)
{
    portal.AddObserver(&a);
    a.commits = true;
    portal.Broadcast(false);
    // Changes told while muted are dropped, not kept: the final log holds just the later one.
    portal.TellObservers(ALL_CHANGED);
    EXPECT_FALSE(portal.CommitChanges());
    EXPECT_TRUE(log.empty());
    portal.Broadcast(true);
    portal.TellObservers(ALL_CHANGED);
    EXPECT_TRUE(portal.CommitChanges());
    EXPECT_EQ(log, (std::vector<std::string> { "a:-1", "a:commit" }));
}

TEST_F(Observers, CommitOnceAPassAndTellWhetherAnyCommitted)
{
    portal.AddObserver(&a);
    portal.AddObserver(&b);
    EXPECT_FALSE(portal.CommitChanges());
    b.commits = true;
    // Starts as true, so the check below also fails if the nested pass never runs.
    bool nested = true;
    // An observer's commit runs a command, which asks for a commit again and tells.
    a.onCommit = [&] {
        nested = portal.CommitChanges();
        portal.TellObservers(NAME_CHANGED);
    };
    log.clear();
    // The nested pass asks nobody, so a:commit appears once, but the nested telling reaches both
    // observers before b is asked. Only b commits, which is enough to make the pass return true.
    EXPECT_TRUE(portal.CommitChanges());
    EXPECT_FALSE(nested) << "a pass started within a pass returns false";
    EXPECT_EQ(log, (std::vector<std::string> { "a:commit", "a:1", "b:1", "b:commit" }));
}

TEST_F(Observers, MayRemoveThemselvesWhileCommitting)
{
    portal.AddObserver(&a);
    portal.AddObserver(&b);
    a.onCommit = [&] { portal.RemoveObserver(&a); };
    portal.CommitChanges();
    // Drops the entries of the pass itself, so that only the telling after the removal is
    // compared.
    log.clear();
    portal.TellObservers(NAME_CHANGED);
    EXPECT_EQ(log, (std::vector<std::string> { "b:1" }));
}
