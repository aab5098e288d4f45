// info --cpu: the kernels it names must be those that runs use, among the sets that the
// features it lists allow.

#include "BatchCommands.h"
#include "BatchDocuments.h"

#include "engine/PairTile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Info(std::vector<std::string> words, std::string* out)
{
    // The pointers lead into this function's own copy of the words, which stays unchanged until
    // the command returns. No program name comes first: argv[0] is already the first option.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    testing::internal::CaptureStdout();
    int code = InfoCommand(int(argv.size()), argv.data());
    *out = testing::internal::GetCapturedStdout();
    return code;
}

// key="value" pairs of one summary line.
std::map<std::string, std::string> Fields(const std::string& line)
{
    std::map<std::string, std::string> fields;
    size_t at = 0;
    // In a="x y" b="z" the first '=' is at 1 and the closing quote at 6, so the value is the 6 - 1
    // - 2 = 3 characters from 3. The search resumes at 6, which skips any '=' inside a value.
    while ((at = line.find('=', at)) != std::string::npos) {
        size_t keyStart = line.rfind(' ', at);
        keyStart = keyStart == std::string::npos ? 0 : keyStart + 1;
        size_t valueEnd = line.find('"', at + 2);
        fields[line.substr(keyStart, at - keyStart)] = line.substr(at + 2, valueEnd - at - 2);
        at = valueEnd;
    }
    return fields;
}

std::vector<std::string> Split(const std::string& words)
{
    std::istringstream in(words);
    std::vector<std::string> list;
    // Reading stops at the end of the text, so an empty field gives an empty list and not one
    // empty word.
    for (std::string word; in >> word;)
        list.push_back(word);
    return list;
}

TEST(InfoCpu, NamesTheKernelsInUseAmongThoseTheFeaturesAllow)
{
    std::string out;
    ASSERT_EQ(Info({ "--cpu" }, &out), 0);
    std::map<std::string, std::string> fields = Fields(out);
    EXPECT_EQ(fields["kernels"], BestPairKernels().name) << out;
    std::vector<std::string> sets = Split(fields["kernel_sets"]);
    std::vector<std::string> features = Split(fields["cpu_features"]);
    // A field missing from the output reads as empty and stops the test here, before front and
    // back are called on an empty list.
    ASSERT_FALSE(sets.empty()) << out;
    EXPECT_EQ(sets.front(), fields["kernels"]);
    EXPECT_EQ(sets.back(), "portable");
    auto has = [](const std::vector<std::string>& list, const char* word) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    // Equality checks both ways: a set must be listed when its features are all there, and must
    // not be when one is missing, such as avx2 without fma.
    EXPECT_EQ(has(sets, "avx2"), has(features, "avx2") && has(features, "fma")) << out;
    EXPECT_EQ(has(sets, "avx512"), has(features, "avx512f") && has(features, "avx512dq") && has(features, "avx512vl"))
        << out;
}

TEST(InfoCpu, TakesNoDocument)
{
    std::string out;
    EXPECT_EQ(Info({ "--cpu", "doc.orvane" }, &out), EXIT_USAGE);
    EXPECT_EQ(Info({ "--cpu", "--bodies" }, &out), EXIT_USAGE);
    EXPECT_TRUE(out.empty());
}

} // namespace
