/*
 * Checks how preferences travel between AppPreferences, DefaultResponses and the stored set. Each
 * Preferences test has its own settings folder; it writes through the application's classes and
 * looks at the stored set through Edit, or plants entries through Edit and reads them with the
 * classes. The answers to warning boxes are held as pairs of window ID and code, which arrive and
 * are stored as two parallel fields of a message. The last tests use DefaultResponses alone, once
 * from two threads.
 */
#include "ConfigFolder.h"
#include "app/AppPreferences.h"
#include "app/DefaultResponses.h"
#include "platform/prefs/Prefs.h"
#include "platform/support/TypeConstants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Points the settings folder at a temporary folder, and reaches the stored set directly.
class Preferences : public ::testing::Test {
protected:
    // Runs f on the stored set and saves it afterwards.
    template <typename F>
    void Edit(F f)
    {
        // The set is saved before it is disposed of, and the handle is shut down last. A failed
        // ASSERT leaves only this function, which must therefore return void, and the calling test
        // goes on.
        PreferenceHandle* handle = nullptr;
        PreferenceSet* set = nullptr;
        ASSERT_EQ(PREFInit(PREFS_APPLICATION_NAME, &handle), B_OK);
        ASSERT_EQ(PREFLoadSet(handle, PREFS_SET_NAME, true, &set), B_OK);
        f(set);
        ASSERT_EQ(PREFSaveSet(set), B_OK);
        PREFDisposeSet(&set);
        PREFShutdown(handle);
    }
    // Goes through Edit, so looking for a key also saves the set again, unchanged. The result is
    // carried out by reference because f returns nothing.
    bool Has(const char* key)
    {
        bool has = false;
        Edit([&](PreferenceSet* set) {
            const void* data;
            size_t size;
            type_code type;
            has = PREFGetData(set, key, &data, &size, &type) == B_OK;
        });
        return has;
    }

    // Must stay above the reference below, which is bound to the folder inside it. It also
    // redirects the settings before a test body can touch them.
    ConfigFolder config;
    const TempFolder& folder = config.Folder();
};

// An ID and a code belong together when they have the same index. The two lists may differ in
// length, which one test uses on purpose.
BMessage Responses(std::vector<int32> ids, std::vector<int32> codes)
{
    BMessage message(DEFAULT_RESPONSES_CODE);
    for (int32 id : ids)
        message.AddInt32(WINDOW_ID_FIELD, id);
    for (int32 code : codes)
        message.AddInt32(DEFAULT_FIELD, code);
    return message;
}

TEST_F(Preferences, EverythingWrittenAtQuitReadsBackAtStart)
{
    AppPreferences written;
    written.openDirectory = "/home/someone/orbits";
    written.openPanelArea = PanelArea { BPoint(402, 77), 31.0625f, 25.3125f };
    DefaultResponses responses;
    BMessage answers = Responses({ 1 }, { 'rlyq' });
    // Despite its name, this call takes the pairs out of the message and into the object.
    responses.GetDefaultResponses(&answers);
    ASSERT_EQ(written.Write(responses), B_OK);
    EXPECT_TRUE(folder.Has(std::string("orvane/") + PREFS_APPLICATION_NAME + "/" + PREFS_SET_NAME));

    // A new object and new responses are filled from the file, so that nothing left in memory can
    // make the comparison pass.
    AppPreferences read;
    DefaultResponses readResponses;
    ASSERT_EQ(read.Read(&readResponses), B_OK);
    EXPECT_EQ(read.openDirectory, written.openDirectory);
    ASSERT_TRUE(read.openPanelArea);
    EXPECT_EQ(read.openPanelArea->corner, BPoint(402, 77));
    EXPECT_EQ(read.openPanelArea->width, 31.0625f);
    EXPECT_EQ(read.openPanelArea->height, 25.3125f);
    EXPECT_EQ(readResponses.DefaultResponse(1), uint32('rlyq'));
    EXPECT_EQ(readResponses.DefaultResponse(2), 0u);
}

TEST_F(Preferences, TheStoredBytesAreTheDocumentedLayout)
{
    AppPreferences written;
    written.openDirectory = "/tmp";
    written.openPanelArea = PanelArea { BPoint(1.5f, 2.5f), 3, 4 };
    DefaultResponses responses;
    // Given as 7, 1 on purpose: the stored message must list 1 first, with 'rlyq' still beside it.
    BMessage answers = Responses({ 7, 1 }, { 'aaaa', 'rlyq' });
    responses.GetDefaultResponses(&answers);
    ASSERT_EQ(written.Write(responses), B_OK);

    Edit([](PreferenceSet* set) {
        const void* data;
        size_t size;
        type_code type;
        ASSERT_EQ(PREFGetData(set, OPEN_IN_KEY, &data, &size, &type), B_OK);
        EXPECT_EQ(type, type_code(B_ASCII_TYPE));
        // The length of 5 takes in the terminating zero, which is stored as part of the path.
        EXPECT_EQ(std::string(static_cast<const char*>(data), size), std::string("/tmp", 5));
        ASSERT_EQ(PREFGetData(set, OPEN_AT_KEY, &data, &size, &type), B_OK);
        EXPECT_EQ(type, type_code(B_POINT_TYPE));
        // A point is stored as two floats of 4 bytes, x before y.
        ASSERT_EQ(size, 8u);
        const float* xy = static_cast<const float*>(data);
        EXPECT_EQ(xy[0], 1.5f);
        EXPECT_EQ(xy[1], 2.5f);
        ASSERT_EQ(PREFGetData(set, DEFAULT_RESPONSES_KEY, &data, &size, &type), B_OK);
        EXPECT_EQ(type, type_code(B_MESSAGE_TYPE));
        BMessage message;
        ASSERT_EQ(message.Unflatten(static_cast<const char*>(data), ssize_t(size)), B_OK);
        EXPECT_EQ(message.what, DEFAULT_RESPONSES_CODE);
        // Ascending by ID, paired by index.
        int32 id, code;
        ASSERT_EQ(message.FindInt32(WINDOW_ID_FIELD, 0, &id), B_OK);
        ASSERT_EQ(message.FindInt32(DEFAULT_FIELD, 0, &code), B_OK);
        EXPECT_EQ(id, 1);
        EXPECT_EQ(code, int32('rlyq'));
        ASSERT_EQ(message.FindInt32(WINDOW_ID_FIELD, 1, &id), B_OK);
        EXPECT_EQ(id, 7);
    });
}

TEST_F(Preferences, EntriesOfTheWrongTypeOrSizeAreIgnored)
{
    Edit([](PreferenceSet* set) {
        // All 8 characters are given but not the zero after them. A path without its terminator is
        // refused, so "/kept" stays.
        PREFSetData(set, OPEN_IN_KEY, "/no/zero", 8, B_ASCII_TYPE);
        float corner[2] = { 10, 20 };
        float width = 30;
        PREFSetData(set, OPEN_AT_KEY, corner, sizeof corner, B_POINT_TYPE);
        PREFSetData(set, OPEN_W_KEY, &width, sizeof width, B_FLOAT_TYPE);
        // The height under the wrong type: the area needs all three.
        PREFSetData(set, OPEN_H_KEY, &width, sizeof width, B_DOUBLE_TYPE);
        // The type is right but the 13 bytes do not unflatten into a message, so no answers are
        // taken from them.
        PREFSetData(set, DEFAULT_RESPONSES_KEY, "not a message", 13, B_MESSAGE_TYPE);
    });
    AppPreferences read;
    read.openDirectory = "/kept";
    DefaultResponses responses;
    // Unusable entries do not make the read fail: it returns B_OK, and each of them leaves its
    // setting as it was.
    ASSERT_EQ(read.Read(&responses), B_OK);
    EXPECT_EQ(read.openDirectory, "/kept");
    EXPECT_FALSE(read.openPanelArea);
    EXPECT_TRUE(responses.IsEmpty());
}

TEST_F(Preferences, ReenablingWarningBoxesDeletesTheStoredKeyAndKeepsOthers)
{
    DefaultResponses responses;
    BMessage answers = Responses({ 1 }, { 'rlyq' });
    responses.GetDefaultResponses(&answers);
    AppPreferences prefs;
    ASSERT_EQ(prefs.Write(responses), B_OK);
    // An entry the application knows nothing of. Writing must change only its own keys and leave
    // the rest of the set in place.
    Edit([](PreferenceSet* set) { PREFSetData(set, "Someone else's", "x", 1, B_RAW_TYPE); });
    ASSERT_TRUE(Has(DEFAULT_RESPONSES_KEY));

    responses.Clear();
    // With no answers left, Write removes the key instead of storing an empty message.
    ASSERT_EQ(prefs.Write(responses), B_OK);
    EXPECT_FALSE(Has(DEFAULT_RESPONSES_KEY));
    EXPECT_TRUE(Has("Someone else's"));
    // Writing with nothing stored twice is no failure either.
    EXPECT_EQ(prefs.Write(responses), B_OK);
}

TEST(DefaultResponses, PairsAreReadUpToTheShorterFieldAndLaterOnesWin)
{
    DefaultResponses responses;
    // Three IDs but two codes: the pairs are 1 with 'rlyq' and 2 with 'bbbb'. ID 3 has no partner
    // and reads as 0, like an unknown one.
    BMessage first = Responses({ 1, 2, 3 }, { 'rlyq', 'bbbb' });
    responses.GetDefaultResponses(&first);
    EXPECT_EQ(responses.DefaultResponse(1), uint32('rlyq'));
    EXPECT_EQ(responses.DefaultResponse(2), uint32('bbbb'));
    EXPECT_EQ(responses.DefaultResponse(3), 0u);

    BMessage second = Responses({ 1 }, { 'svtq' });
    // The second message is merged in, not put in place of the first: 1 gets its new code and 2
    // keeps the old one.
    responses.GetDefaultResponses(&second);
    EXPECT_EQ(responses.DefaultResponse(1), uint32('svtq'));
    EXPECT_EQ(responses.DefaultResponse(2), uint32('bbbb'));
}

// Simulation windows read while the application's thread changes them.
TEST(DefaultResponses, ReadsFromOtherThreadsSeeWholeAnswers)
{
    DefaultResponses responses;
    std::thread writer([&] {
        for (int i = 0; i < 2000; i++) {
            BMessage answers = Responses({ 1 }, { i % 2 ? 'rlyq' : 'svtq' });
            responses.GetDefaultResponses(&answers);
            // Clearing now and then makes 0 a proper answer too, so the reader accepts three
            // values and nothing mixed from them.
            if (i % 7 == 0)
                responses.Clear();
        }
    });
    for (int i = 0; i < 2000; i++) {
        uint32 code = responses.DefaultResponse(1);
        // An EXPECT does not leave the function, so the join below is reached even after a
        // failure. Destroying a thread that has not been joined would end the program.
        EXPECT_TRUE(code == 0 || code == 'rlyq' || code == 'svtq') << code;
    }
    writer.join();
}

} // namespace
