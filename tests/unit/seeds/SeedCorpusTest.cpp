// The fuzz targets start from the seeds under tests/fuzz/corpus; a seed that its decoder
// refuses tests nothing past the first check, so every seed must decode, except the
// ones kept on purpose for the refusal paths.

#include "document/DocumentEpochs.h"
#include "document/DocumentFile.h"
#include "model/Epoch.h"
#include "model/EpochPortal.h"
#include "platform/app/Message.h"
#include "platform/prefs/PreferenceFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Without ORVANE_SOURCE_DIR the path is relative to the working directory, so the test then has to
// run from the root of the source tree.
std::filesystem::path CorpusFolder(const std::string& target)
{
    const char* source = std::getenv("ORVANE_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "tests/fuzz/corpus" / target;
}

// A file that cannot be opened yields an empty vector, which goes to the decoder like any other
// input.
std::vector<char> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Works in two steps: the bytes become a message, then FindEpochs fills the container through the
// portal. A document that reads well but leaves the container without children counts as
// B_BAD_DATA, so a seed without epochs fails.
status_t DecodeDocument(const std::vector<char>& bytes)
{
    BMessage document;
    status_t status = ReadDocument(bytes.data(), bytes.size(), &document);
    if (status != B_OK)
        return status;
    // Declared before the portal that points to it, so that it is destroyed after the portal.
    Epoch container;
    EpochPortal portal(nullptr, &container);
    BodyNaming naming;
    FindEpochs(&document, &portal, &naming);
    return container.CountChildren() > 0 ? B_OK : B_BAD_DATA;
}

status_t DecodeMessage(const std::vector<char>& bytes)
{
    BMessage message;
    return message.Unflatten(bytes.data(), (ssize_t)bytes.size());
}

status_t DecodePreferences(const std::vector<char>& bytes)
{
    PreferenceEntries entries;
    return PreferenceFile::Decode(bytes.data(), bytes.size(), &entries);
}

TEST(SeedCorpus, EverySeedDecodesSaveThoseKeptForRefusal)
{
    struct Target {
        const char* name;
        status_t (*decode)(const std::vector<char>&);
        std::set<std::string> refused;
    };
    const Target targets[] = {
        { "read_document", DecodeDocument, {} },
        { "open_document", DecodeDocument, {} },
        { "unflatten_message", DecodeMessage, {} },
        { "prefs_file", DecodePreferences, { "truncated" } },
    };
    for (const Target& target : targets) {
        std::filesystem::path folder = CorpusFolder(target.name);
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        int32 seeds = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string seed = entry.path().filename().string();
            bool refused = target.refused.count(seed) > 0;
            // Checked both ways: a seed listed as refused fails the test if it decodes.
            EXPECT_EQ(target.decode(Bytes(entry.path())) == B_OK, !refused) << target.name << "/" << seed;
            seeds++;
        }
        // For prefs_file, with one refused name, this takes at least two files; for a target with
        // none, it catches an empty folder.
        EXPECT_GT(seeds, (int32)target.refused.size()) << target.name << " has no seed that decodes";
    }
}

} // namespace
