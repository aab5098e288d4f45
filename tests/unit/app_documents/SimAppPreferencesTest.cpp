/*
 * Checks how a SimApp takes up stored preferences, which are a folder to open files from and
 * default answers keyed by window id. Store writes a set through AppPreferences before the
 * application object is made, and the tests look at its values straight after construction. Stored
 * reads back what WritePreferences left on disk. Answers can also change at run time, through
 * messages handed directly to MessageReceived.
 */
#include "unit/interface/WindowFixture.h"

#include "ConfigFolder.h"
#include "app/SimApp.h"
#include "platform/prefs/Prefs.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The application on a headless server, with the settings folder in a temporary folder.
class SimAppPreferences : public WindowTest {
protected:
    void Store(const char* openIn, int32 id, int32 code)
    {
        AppPreferences prefs;
        prefs.openDirectory = openIn;
        DefaultResponses responses;
        // The answer takes the same message form that the application receives at run time, an id
        // beside a code, so GetDefaultResponses fills the set here too.
        BMessage answers(DEFAULT_RESPONSES_CODE);
        answers.AddInt32(WINDOW_ID_FIELD, id);
        answers.AddInt32(DEFAULT_FIELD, code);
        responses.GetDefaultResponses(&answers);
        // A fatal assertion returns from Store alone, so the calling test still runs on, already
        // marked as failed.
        ASSERT_EQ(prefs.Write(responses), B_OK);
    }
    AppPreferences Stored(DefaultResponses* responses)
    {
        AppPreferences prefs;
        // The check is not fatal because an ASSERT needs a function that returns void.
        EXPECT_EQ(prefs.Read(responses), B_OK);
        return prefs;
    }

    ConfigFolder config;
    TempFolder documents;
};

TEST_F(SimAppPreferences, TheProgramStartsWithTheStoredFolderAndAnswers)
{
    Store(documents.Path().c_str(), 1, 'rlyq');
    SimApp app;
    EXPECT_EQ(app.OpenDirectory().Path(), documents.Path());
    EXPECT_EQ(app.DefaultResponse(1), uint32('rlyq'));
    // Nothing was stored for id 2, and an id without an answer reads as 0.
    EXPECT_EQ(app.DefaultResponse(2), 0u);
}

TEST_F(SimAppPreferences, AStoredFolderThatHasGoneLeavesTheProgramsOwn)
{
    // "gone" is never created inside the temporary folder, so the stored path leads nowhere.
    Store((documents / "gone").c_str(), 1, 'rlyq');
    SimApp app;
    entry_ref own;
    ASSERT_EQ(SimApp::GetAppDir(&own), B_OK);
    EXPECT_EQ(app.OpenDirectory(), own);
    // Losing the folder must not cost the user the answers stored beside it.
    EXPECT_EQ(app.DefaultResponse(1), uint32('rlyq'));
}

TEST_F(SimAppPreferences, AnswersComeAndGoByMessageAndTheSetFollows)
{
    SimApp app;
    BMessage answer(DEFAULT_RESPONSES_CODE);
    answer.AddInt32(WINDOW_ID_FIELD, 1);
    answer.AddInt32(DEFAULT_FIELD, int32('svtq'));
    // A direct call runs on the test's thread, so the answer is in force on return and no waiting
    // is needed.
    app.MessageReceived(&answer);
    EXPECT_EQ(app.DefaultResponse(1), uint32('svtq'));
    ASSERT_EQ(app.WritePreferences(), B_OK);
    DefaultResponses stored;
    AppPreferences prefs = Stored(&stored);
    EXPECT_EQ(stored.DefaultResponse(1), uint32('svtq'));
    EXPECT_EQ(prefs.openDirectory, app.OpenDirectory().Path());

    // Re-enable Warning Boxes.
    BMessage clear(CLEAR_DEFAULT_RESPONSES_CODE);
    app.MessageReceived(&clear);
    EXPECT_EQ(app.DefaultResponse(1), 0u);
    ASSERT_EQ(app.WritePreferences(), B_OK);
    DefaultResponses cleared;
    Stored(&cleared);
    EXPECT_TRUE(cleared.IsEmpty());
}

// An application object made from other resources, as tests and tools make one, never
// reads the user's set.
TEST_F(SimAppPreferences, OneMadeFromOtherResourcesLeavesTheSetAlone)
{
    Store(documents.Path().c_str(), 1, 'rlyq');
    BResources none;
    SimApp app(&none);
    EXPECT_NE(app.OpenDirectory().Path(), documents.Path());
    EXPECT_EQ(app.DefaultResponse(1), 0u);
}

} // namespace
