/*
 * Checks in which order the undo history executes, undoes and deletes its commands. Each
 * LoggedCommand writes a mark and its name into a shared log: "+" for executed, "-" for undone,
 * "~" for destroyed. Tests clear the log just before the step of interest, so a comparison covers
 * that step alone. The last test checks a macro's order the same way, without a chain.
 */
#include "commands/UndoChain.h"
#include "commands/MacroCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A command that writes what happens to it into a shared log.
class LoggedCommand : public LCommand {
public:
    LoggedCommand(std::string name, std::vector<std::string>* log)
        : name(std::move(name))
        , log(log)
    {
    }
    ~LoggedCommand() override { log->push_back("~" + name); }
    void Execute() override { log->push_back("+" + name); }
    void Undo() override { log->push_back("-" + name); }

private:
    std::string name;
    // Not owned. The log must outlive the command, whose destructor still writes to it.
    std::vector<std::string>* log;
};

class UndoChainTest : public ::testing::Test {
protected:
    // AddExecuted does not run the command, so it is executed here first. The chain then owns it
    // and deletes it when it leaves the history.
    void Executed(const std::string& name)
    {
        auto* command = new LoggedCommand(name, &log);
        command->Execute();
        chain.AddExecuted(command);
    }

    // Declared before the chain, so it is destroyed after it: the commands left in the chain write
    // their "~" marks while the log still exists.
    std::vector<std::string> log;
    UndoChain chain;
};

TEST_F(UndoChainTest, NewChainHasNothingToUndoOrRedo)
{
    EXPECT_STREQ(chain.Name(), "Undo chain lock");
    EXPECT_FALSE(chain.CanUndo());
    EXPECT_FALSE(chain.CanRedo());
    // On an empty chain both calls do nothing, and the count must not fall below 0.
    chain.Undo();
    chain.Redo();
    EXPECT_EQ(chain.ExecutedCount(), 0);
    EXPECT_EQ(chain.MaxUndoLevel(), 100);
    EXPECT_TRUE(log.empty());
}

TEST_F(UndoChainTest, NewCommandAfterUndosDiscardsTheRedoHistory)
{
    std::vector<long> counts;
    Executed("1");
    counts.push_back(chain.ExecutedCount());
    Executed("2");
    counts.push_back(chain.ExecutedCount());
    Executed("3");
    counts.push_back(chain.ExecutedCount());
    chain.Undo();
    counts.push_back(chain.ExecutedCount());
    chain.Undo();
    counts.push_back(chain.ExecutedCount());
    log.clear();
    Executed("4");
    counts.push_back(chain.ExecutedCount());

    // Three additions give 1, 2, 3 and two undos give 2, 1. Command 4 then follows the one that is
    // still executed, which gives 2.
    EXPECT_EQ(counts, (std::vector<long> { 1, 2, 3, 2, 1, 2 }));
    // Command 4 runs before it is added, so its mark precedes the deletion of the undone 2 and 3.
    EXPECT_EQ(log, (std::vector<std::string> { "+4", "~2", "~3" }));
    EXPECT_EQ(chain.CountCommands(), 2);
    EXPECT_FALSE(chain.CanRedo());
    log.clear();
    chain.Undo();
    chain.Undo();
    EXPECT_EQ(log, (std::vector<std::string> { "-4", "-1" }));
    EXPECT_FALSE(chain.CanUndo());
}

TEST_F(UndoChainTest, RedoExecutesTheSameCommandThatWasUndone)
{
    Executed("a");
    Executed("b");
    chain.Undo();
    chain.Undo();
    EXPECT_TRUE(chain.CanRedo());
    log.clear();
    chain.Redo();
    chain.Redo();
    // One redo more than there are undone commands, which must leave no mark in the log.
    chain.Redo();
    EXPECT_EQ(log, (std::vector<std::string> { "+a", "+b" }));
    EXPECT_EQ(chain.ExecutedCount(), 2);
    EXPECT_FALSE(chain.CanRedo());
    log.clear();
    chain.Undo();
    EXPECT_EQ(log, std::vector<std::string> { "-b" });
    EXPECT_EQ(chain.CountCommands(), 2);
    // The undone command is the one that was redone, and a new one deletes it.
    log.clear();
    Executed("c");
    EXPECT_EQ(log, (std::vector<std::string> { "+c", "~b" }));
}

TEST_F(UndoChainTest, KeepsTheNewestHundredCommands)
{
    for (int i = 0; i < 100; i++)
        Executed(std::to_string(i));
    EXPECT_EQ(chain.CountCommands(), 100);
    log.clear();
    Executed("100");
    EXPECT_EQ(log, (std::vector<std::string> { "+100", "~0" }));
    EXPECT_EQ(chain.CountCommands(), 100);
    // The executed count includes commands that have dropped out: 101 were executed, though only
    // 100 are held.
    EXPECT_EQ(chain.ExecutedCount(), 101);
    EXPECT_FALSE(chain.CanRedo());

    log.clear();
    // The last of the 101 undos finds nothing to undo. The count ends at 101 - 100 = 1, which
    // stands for the dropped command 0.
    for (int i = 0; i < 101; i++)
        chain.Undo();
    EXPECT_EQ(log.size(), 100u);
    EXPECT_EQ(log.back(), "-1");
    EXPECT_EQ(chain.ExecutedCount(), 1);
}

TEST_F(UndoChainTest, LoweringTheMaximumKeepsTheFirstUndoneCommandNext)
{
    for (int i = 0; i < 5; i++)
        Executed(std::to_string(i));
    // Commands 0, 1 and 2 stay executed, while 3 and 4 are undone.
    chain.Undo();
    chain.Undo();
    // Zero and negative limits are refused and the old limit stays.
    chain.SetMaxUndoLevel(0);
    chain.SetMaxUndoLevel(-3);
    EXPECT_EQ(chain.MaxUndoLevel(), 100);
    log.clear();
    // Trimming to 3 takes the oldest executed commands, 0 and 1. That leaves 2, 3 and 4, and the
    // chain's position must move with them so that 3 is still the next to redo.
    chain.SetMaxUndoLevel(3);
    EXPECT_EQ(log, (std::vector<std::string> { "~0", "~1" }));
    EXPECT_EQ(chain.CountCommands(), 3);
    log.clear();
    chain.Redo();
    EXPECT_EQ(log, std::vector<std::string> { "+3" });

    // With only undone commands left to trim, the oldest of them go.
    chain.Undo();
    chain.Undo();
    log.clear();
    // All three are undone now, so 2 and 3 go and 4 becomes the next to redo.
    chain.SetMaxUndoLevel(1);
    EXPECT_EQ(log, (std::vector<std::string> { "~2", "~3" }));
    chain.Redo();
    EXPECT_EQ(log.back(), "+4");
    EXPECT_FALSE(chain.CanRedo());
}

TEST(MacroCommandTest, UndoesItsCommandsInReverse)
{
    std::vector<std::string> log;
    {
        // The inner block ends the macro's life before the check, so that the log also holds the
        // "~" marks.
        MacroCommand macro(3);
        for (const char* name : { "1", "2", "3" })
            macro.AddCommand(std::make_unique<LoggedCommand>(name, &log));
        // A null command is skipped: it leaves no mark and does not disturb Execute or Undo.
        macro.AddCommand(nullptr);
        macro.Execute();
        macro.Undo();
    }
    EXPECT_EQ(log, (std::vector<std::string> { "+1", "+2", "+3", "-3", "-2", "-1", "~1", "~2", "~3" }));
}

} // namespace
