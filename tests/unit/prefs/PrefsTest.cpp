/*
 * Checks the preferences kit, which stores typed entries under string keys in sets, one file per
 * set. A handle from PREFInit opens sets, PREFSetData and PREFDelete change a set in memory, and
 * only PREFSaveSet writes it to disk. The fixture redirects XDG_CONFIG_HOME to a temporary folder
 * before PREFInit, so the settings of the user are not touched. Tests usually save, call Reload to
 * discard the set in memory, and compare what comes back from the file.
 */
#include "platform/prefs/Prefs.h"
#include "platform/app/Message.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// The application name becomes a folder and the set name a file inside it, as SetFile spells out,
// so both must be valid single path components.
static const char* const APP = "x-vnd.trevale-Orvane";
static const char* const SET = "OrvaneAppPrefs";

// Points the settings folder at a temporary folder for each test.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char* old = getenv("XDG_CONFIG_HOME"))
            savedConfig = old;
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
        ASSERT_EQ(PREFInit(APP, &handle), B_OK);
    }
    void TearDown() override
    {
        // TearDown runs even when SetUp or the test stopped early, so the set and the handle may
        // each still be null.
        if (set)
            PREFDisposeSet(&set);
        if (handle)
            PREFShutdown(handle);
        if (savedConfig)
            setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    std::string SetFile() const { return std::string("orvane/") + APP + "/" + SET; }

    void Reload()
    {
        // The set may still be null on the first call. Disposing then returns B_BAD_VALUE, which
        // is ignored here.
        PREFDisposeSet(&set);
        ASSERT_EQ(PREFLoadSet(handle, SET, false, &set), B_OK);
    }

    // Copies the entry out, so the result stays usable after the set is changed or disposed of.
    // The type is preset to '----', so a call that leaves it unwritten fails the comparison.
    std::vector<char> Get(const char* key, type_code expectedType)
    {
        const void* data = nullptr;
        size_t size = 0;
        type_code type = '----';
        EXPECT_EQ(PREFGetData(set, key, &data, &size, &type), B_OK) << key;
        EXPECT_EQ(type, expectedType) << key;
        const char* bytes = static_cast<const char*>(data);
        // An entry without data may come back as a null pointer, which must not be used to form a
        // range.
        return bytes ? std::vector<char>(bytes, bytes + size) : std::vector<char>();
    }

    TempFolder folder;
    // Optional, to tell a variable that was not set from one set to an empty string; TearDown
    // removes the first and restores the second.
    std::optional<std::string> savedConfig;
    PreferenceHandle* handle = nullptr;
    PreferenceSet* set = nullptr;
};

TEST_F(Prefs, EveryEntryTypeSurvivesASaveAndALoad)
{
    ASSERT_EQ(PREFLoadSet(handle, SET, true, &set), B_OK);
    const char path[] = "/home/user/simulations";
    const float at[2] = { 120.5f, 64.0f };
    const float width = 31.0625f, height = 25.3125f;
    BMessage responses('sdmr');
    responses.AddInt32("Window ID", 1);
    responses.AddInt32("Default", 'rlyq');
    // The kit stores bytes, so a message has to be flattened into a buffer of exactly its reported
    // size, and unflattened after loading.
    std::vector<char> flat(responses.FlattenedSize());
    ASSERT_EQ(responses.Flatten(flat.data(), flat.size()), B_OK);

    // sizeof counts the closing zero of the array, so the zero is stored as well and the
    // comparison after loading includes it.
    ASSERT_EQ(PREFSetData(set, "Open in", path, sizeof path, 'TEXT'), B_OK);
    ASSERT_EQ(PREFSetData(set, "Open at", at, sizeof at, 'BPNT'), B_OK);
    ASSERT_EQ(PREFSetData(set, "Open W", &width, sizeof width, 'FLOT'), B_OK);
    ASSERT_EQ(PREFSetData(set, "Open H", &height, sizeof height, 'FLOT'), B_OK);
    ASSERT_EQ(PREFSetData(set, "Default responses", flat.data(), flat.size(), 'MSGG'), B_OK);
    ASSERT_EQ(PREFSaveSet(set), B_OK);
    EXPECT_TRUE(folder.Has(SetFile()));

    // A new handle and a new set make sure that the values come from the file and not from memory
    // kept by the old ones.
    PREFShutdown(handle);
    ASSERT_EQ(PREFInit(APP, &handle), B_OK);
    Reload();

    std::vector<char> text = Get("Open in", 'TEXT');
    EXPECT_EQ(std::string(text.data(), text.size()), std::string(path, sizeof path));
    std::vector<char> point = Get("Open at", 'BPNT');
    ASSERT_EQ(point.size(), sizeof at);
    EXPECT_EQ(memcmp(point.data(), at, sizeof at), 0);
    std::vector<char> w = Get("Open W", 'FLOT'), h = Get("Open H", 'FLOT');
    ASSERT_EQ(w.size(), 4u);
    ASSERT_EQ(h.size(), 4u);
    // Compared byte by byte, so the floats must return exactly, without rounding through text.
    EXPECT_EQ(memcmp(w.data(), &width, 4), 0);
    EXPECT_EQ(memcmp(h.data(), &height, 4), 0);

    std::vector<char> message = Get("Default responses", 'MSGG');
    BMessage back;
    ASSERT_EQ(back.Unflatten(message.data(), message.size()), B_OK);
    EXPECT_EQ(back.what, (uint32)'sdmr');
    int32 id = 0, code = 0;
    EXPECT_EQ(back.FindInt32("Window ID", &id), B_OK);
    EXPECT_EQ(back.FindInt32("Default", &code), B_OK);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(code, (int32)'rlyq');
}

TEST_F(Prefs, AMissingSetIsMadeOnlyWhenAskedAndWrittenOnlyOnSave)
{
    EXPECT_EQ(PREFLoadSet(handle, SET, false, &set), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(set, nullptr);
    ASSERT_EQ(PREFLoadSet(handle, SET, true, &set), B_OK);
    // Creating the set touches nothing on disk, not even the parent folder. Both appear with the
    // first save.
    EXPECT_FALSE(folder.Has("orvane"));

    const void* data = nullptr;
    size_t size = 7;
    type_code type = '----';
    EXPECT_EQ(PREFGetData(set, "Open in", &data, &size, &type), B_NAME_NOT_FOUND);
    // A failed lookup leaves the outputs alone: type and size keep the values set above.
    EXPECT_EQ(type, (type_code)'----');
    EXPECT_EQ(size, 7u);

    ASSERT_EQ(PREFSaveSet(set), B_OK);
    EXPECT_TRUE(folder.Has(SetFile()));
    Reload();
    EXPECT_EQ(PREFGetData(set, "Open in", &data, &size, &type), B_NAME_NOT_FOUND);
}

TEST_F(Prefs, ReplacingAndDeletingEntries)
{
    ASSERT_EQ(PREFLoadSet(handle, SET, true, &set), B_OK);
    ASSERT_EQ(PREFSetData(set, "Open W", "abcd", 4, 'FLOT'), B_OK);
    // Replacing an entry changes its type and size too: four bytes of 'FLOT' become two bytes of
    // 'RAWT'. BMessage, in contrast, refuses a change of type.
    ASSERT_EQ(PREFSetData(set, "Open W", "xy", 2, 'RAWT'), B_OK);
    ASSERT_EQ(PREFSetData(set, "Default responses", "m", 1, 'MSGG'), B_OK);
    // Null data is valid with size 0 and makes an entry that exists but is empty. With size 1, as
    // tested below, it is refused.
    ASSERT_EQ(PREFSetData(set, "Empty", nullptr, 0, 'RAWT'), B_OK);
    EXPECT_EQ(Get("Open W", 'RAWT'), std::vector<char>({ 'x', 'y' }));

    ASSERT_EQ(PREFDelete(set, "Default responses"), B_OK);
    EXPECT_EQ(PREFDelete(set, "Default responses"), B_NAME_NOT_FOUND);
    ASSERT_EQ(PREFSaveSet(set), B_OK);
    Reload();
    const void* data;
    size_t size;
    type_code type;
    EXPECT_EQ(PREFGetData(set, "Default responses", &data, &size, &type), B_NAME_NOT_FOUND);
    EXPECT_EQ(Get("Open W", 'RAWT'), std::vector<char>({ 'x', 'y' }));
    EXPECT_TRUE(Get("Empty", 'RAWT').empty());
}

TEST_F(Prefs, RefusesBadNamesKeysAndSizes)
{
    PreferenceHandle* other = nullptr;
    // These names would point to no file, to a folder itself, or to a place outside the settings
    // folder.
    for (const char* bad : { "", ".", "..", "a/b", "../escape" }) {
        EXPECT_EQ(PREFInit(bad, &other), B_BAD_VALUE) << bad;
        EXPECT_EQ(PREFLoadSet(handle, bad, true, &set), B_BAD_VALUE) << bad;
    }
    EXPECT_EQ(PREFInit(nullptr, &other), B_BAD_VALUE);
    EXPECT_EQ(other, nullptr);

    ASSERT_EQ(PREFLoadSet(handle, SET, true, &set), B_OK);
    EXPECT_EQ(PREFSetData(set, "", "x", 1, 'RAWT'), B_BAD_VALUE);
    // A key has 1 to 255 bytes, the same range as a field name in a message.
    EXPECT_EQ(PREFSetData(set, std::string(256, 'k').c_str(), "x", 1, 'RAWT'), B_BAD_VALUE);
    EXPECT_EQ(PREFSetData(set, std::string(255, 'k').c_str(), "x", 1, 'RAWT'), B_OK);
    EXPECT_EQ(PREFSetData(set, "null", nullptr, 1, 'RAWT'), B_BAD_VALUE);
    std::vector<char> huge(16 << 20);
    EXPECT_EQ(PREFSetData(set, "huge", huge.data(), huge.size(), 'RAWT'), B_BAD_VALUE);
    EXPECT_EQ(PREFSetData(set, "half", huge.data(), huge.size() / 2, 'RAWT'), B_OK);
    // 8 MiB was accepted just before, so this entry is refused not for its own size but because
    // the set as a whole would grow too large.
    EXPECT_EQ(PREFSetData(set, "other half", huge.data(), huge.size() / 2, 'RAWT'), B_BAD_VALUE);
    // Replacing "half" with one byte more works, because the old data it replaces does not count.
    // Adding both would give 16 MiB + 1 byte, more than was refused above.
    EXPECT_EQ(PREFSetData(set, "half", huge.data(), huge.size() / 2 + 1, 'RAWT'), B_OK);

    EXPECT_EQ(PREFDisposeSet(&set), B_OK);
    EXPECT_EQ(set, nullptr);
    EXPECT_EQ(PREFDisposeSet(&set), B_BAD_VALUE);
}

TEST_F(Prefs, ASaveThatCannotWriteReportsIt)
{
    // A plain file takes the place of the folder, so the folder cannot be created and the save has
    // to fail.
    folder.Write("orvane", "a file where the folder should be");
    ASSERT_EQ(PREFLoadSet(handle, SET, true, &set), B_OK);
    ASSERT_EQ(PREFSetData(set, "Open W", "abcd", 4, 'FLOT'), B_OK);
    // Only some error is required, since the exact code depends on which step fails. Errors are
    // negative, hence the comparison with B_OK.
    EXPECT_LT(PREFSaveSet(set), B_OK);
    EXPECT_EQ(folder.Read("orvane"), "a file where the folder should be");
}

// A valid file of one entry, "k" = "v" of type 'TEXT', as the kit writes it.
static std::string ValidFile()
{
    // The explicit lengths keep the zero bytes, which would otherwise end the literals. The parts
    // are a 12-byte header, the key length with the key, the type with its bytes reversed, and the
    // data size with the data: 12 + 3 + 4 + 5 = 24 bytes. The damaged variants depend on these
    // offsets.
    return std::string("OPRF\1\0\0\0\1\0\0\0", 12) + std::string("\1\0k", 3) + "TXET" + std::string("\1\0\0\0v", 5);
}

TEST_F(Prefs, ADamagedFileReadsAsEmptyAndIsReplacedOnSave)
{
    std::string valid = ValidFile();
    // Each variant changes one thing in the valid file and is named for it, so a failure message
    // tells which check is missing. The count in the header is at offset 8, the key length at 12,
    // and the data size starts 5 bytes before the end.
    std::vector<std::pair<std::string, std::string>> damaged = {
        { "empty", "" },
        { "wrong magic", "XPRF" + valid.substr(4) },
        { "newer version", valid.substr(0, 4) + '\2' + valid.substr(5) },
        { "flags set", valid.substr(0, 6) + '\1' + valid.substr(7) },
        { "count too large", valid.substr(0, 8) + '\2' + valid.substr(9) },
        { "count huge", valid.substr(0, 8) + std::string("\xff\xff\xff\xff", 4) + valid.substr(12) },
        { "zero key length", valid.substr(0, 12) + '\0' + valid.substr(13) },
        { "key past the end", valid.substr(0, 12) + '\xff' + valid.substr(13) },
        { "data past the end", valid.substr(0, valid.size() - 5) + std::string("\xff\xff\xff\x7f", 4) + "v" },
        { "byte after the end", valid + "!" },
        { "duplicate key", std::string("OPRF\1\0\0\0\2\0\0\0", 12) + valid.substr(12) + valid.substr(12) },
        { "zero in a key", std::string("OPRF\1\0\0\0\1\0\0\0", 12) + std::string("\2\0k\0", 4) + valid.substr(15) },
    };
    // Cuts the file after 1 to 23 of its 24 bytes, so it ends once inside or after every part of
    // the format. The cut at 0 is the "empty" case above.
    for (size_t cut = 1; cut < valid.size(); cut++)
        damaged.emplace_back("truncated at " + std::to_string(cut), valid.substr(0, cut));

    std::filesystem::create_directories(folder / ("orvane/" + std::string(APP)));
    folder.Write(SetFile(), valid);
    Reload();
    // Proves that the undamaged bytes do load; otherwise the damaged variants could read as empty
    // for some unrelated reason.
    ASSERT_EQ(Get("k", 'TEXT'), std::vector<char>({ 'v' }));

    for (const auto& [what, bytes] : damaged) {
        folder.Write(SetFile(), bytes);
        PREFDisposeSet(&set);
        // Loading succeeds although creation was not asked for: a damaged file counts as an
        // existing, empty set, unlike a missing file, which gives B_ENTRY_NOT_FOUND.
        ASSERT_EQ(PREFLoadSet(handle, SET, false, &set), B_OK) << what;
        const void* data;
        size_t size;
        type_code type;
        EXPECT_EQ(PREFGetData(set, "k", &data, &size, &type), B_NAME_NOT_FOUND) << what;

        ASSERT_EQ(PREFSetData(set, "Open W", "abcd", 4, 'FLOT'), B_OK) << what;
        // The save must replace the damaged bytes completely, as the reload right after it reads
        // the same file.
        ASSERT_EQ(PREFSaveSet(set), B_OK) << what;
        Reload();
        EXPECT_EQ(Get("Open W", 'FLOT'), std::vector<char>({ 'a', 'b', 'c', 'd' })) << what;
    }
}
