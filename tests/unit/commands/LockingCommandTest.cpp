#include "CommandFixture.h"

#include <string>

namespace {

// A command that logs what happens to it and whether the locks were held meanwhile.
class ProbeCommand : public LCommand {
public:
    using Log = std::shared_ptr<std::vector<std::string>>;

    ProbeCommand(std::string name, Log log, EpochPortal* portal, UndoChain* chain)
        : name(std::move(name))
        , log(log)
        , portal(portal)
        , chain(chain)
    {
    }
    ~ProbeCommand() override { log->push_back("~" + name); }
    void Execute() override { log->push_back("+" + name + Locks()); }
    void Undo() override { log->push_back("-" + name + Locks()); }

private:
    // Taking the epoch lock again reports the nesting: that shows the write lock is held.
    std::string Locks()
    {
        std::string held;
        debugger_hook old = set_debugger_hook([&](const std::string&) { held += " epoch"; });
        if (portal->ReadLock())
            portal->ReadUnlock();
        set_debugger_hook(old);
        if (chain->IsLocked())
            held += " chain";
        return held;
    }

    std::string name;
    // Shared, since the chain of the fixture outlives the test's own members.
    Log log;
    EpochPortal* portal;
    UndoChain* chain;
};

class LockingCommandTest : public CommandFixture {
protected:
    std::unique_ptr<LCommand> Probe(const std::string& name)
    {
        return std::make_unique<ProbeCommand>(name, shared, &portal, &chain);
    }

    ProbeCommand::Log shared = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& log = *shared;
};

TEST_F(LockingCommandTest, RunsUnderBothLocksAndEntersTheChainOnce)
{
    Run(Probe("edit"));
    EXPECT_FALSE(chain.IsLocked());
    EXPECT_EQ(chain.ExecutedCount(), 1);
    chain.Undo();
    chain.Redo();
    chain.Undo();
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "+edit epoch chain", "-edit epoch chain", "+edit epoch chain", "-edit epoch chain" }));
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(chain.ExecutedCount(), 0);
}

TEST_F(LockingCommandTest, PendingEditsEnterTheChainBeforeTheCommand)
{
    observer.pending = [this] {
        observer.pending = nullptr;
        Run(Probe("pending"));
        return true;
    };
    Run(Probe("edit"));
    // The pending edit's own wrapper asked for a commit too, but one pass runs at a time.
    EXPECT_EQ(observer.commits, 1);
    EXPECT_EQ(chain.CountCommands(), 2);
    chain.Undo();
    chain.Undo();
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "+pending epoch chain", "+edit epoch chain", "-edit epoch chain", "-pending epoch chain" }));
}

TEST_F(LockingCommandTest, RedoCommitsNothing)
{
    Run(Probe("edit"));
    chain.Undo();
    // An edit left open now must not become a command inside the redo, which would
    // discard the command being redone.
    observer.pending = [this] {
        Run(Probe("late"));
        return true;
    };
    const int commits = observer.commits;
    chain.Redo();
    EXPECT_EQ(observer.commits, commits);
    EXPECT_EQ(log.back(), "+edit epoch chain");
    EXPECT_EQ(chain.CountCommands(), 1);
}

TEST_F(LockingCommandTest, WrapperThatIsNotUndoableRunsOnceAndDeletesItself)
{
    Run(Probe("kept"));
    LockingCommand::Run(Probe("passing"), &portal, false);
    EXPECT_EQ(log, (std::vector<std::string> { "+kept epoch chain", "+passing epoch chain", "~passing" }));
    EXPECT_EQ(chain.CountCommands(), 1);
    EXPECT_EQ(chain.ExecutedCount(), 1);
    EXPECT_FALSE(chain.CanRedo());
}

TEST_F(LockingCommandTest, WithoutAChainEveryWrapperDeletesItself)
{
    EpochPortal alone(nullptr, &container);
    LockingCommand::Run(std::make_unique<ProbeCommand>("alone", shared, &alone, &chain), &alone, true);
    EXPECT_EQ(log, (std::vector<std::string> { "+alone epoch", "~alone" }));
    EXPECT_EQ(chain.CountCommands(), 0);
}

} // namespace
