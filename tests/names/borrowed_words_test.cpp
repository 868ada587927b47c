#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "source_scan.h"

namespace jelly::names {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SourceScanTest, LiteralsAreBlankedAndCodeAndCommentsKept) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {R"(call("publishMyVote", x);)", R"(call("             ", x);)"},
        {R"(char q = '"'; int big = 1'000; // it's "here")",
         R"(char q = ' '; int big = 1'000; // it's "    ")"},
        {"auto s = R\"lua(a \"quoted\" b)lua\"; tail", "auto s = R\"                    \"; tail"},
        {R"(x = "a\"b"; y)", R"(x = "    "; y)"},
        {"/* a \"bc\" d */ e", "/* a \"  \" d */ e"},
        {"// the \"Fusil1\" control, it's fine", "// the \"      \" control, it's fine"},
    };
    for (const auto& c : cases) EXPECT_EQ(withoutLiterals(c.source), c.expected) << c.source;
}

TEST(SourceScanTest, FindsAWordInAnyCaseWithItsLine) {
    const auto found = findBorrowed("a.cpp", "int ok;\nvoid VotarNow();\n// votar\n", {"votar"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].line, 2);
    EXPECT_EQ(found[1].line, 3);
}

TEST(SourceScanTest, ReadsTheListsSections) {
    const auto list = readBorrowedList("# intro\n[words]\nFusil  # a rifle\n\n[names tables]\nsrc/x.h\n");
    EXPECT_EQ(list.words, std::vector<std::string>{"fusil"});
    EXPECT_EQ(list.namesTables, std::vector<std::string>{"src/x.h"});
}

// Names in the code say what things are in this game; the borrowed spellings live only as the strings of
// the names tables (they travel, are stored or are looked up by name).
TEST(BorrowedWordsTest, NoBorrowedWordOutsideTheNamesTables) {
    const fs::path repo = JELLY_REPO_DIR;
    const auto list = readBorrowedList(readFile(JELLY_BORROWED_WORDS));
    ASSERT_FALSE(list.words.empty());
    std::vector<BorrowedUse> found;
    for (const char* top : {"src", "tests"}) {
        for (const auto& entry : fs::recursive_directory_iterator(repo / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string relative = fs::relative(entry.path(), repo).generic_string();
            if (std::find(list.namesTables.begin(), list.namesTables.end(), relative) !=
                list.namesTables.end())
                continue;
            const auto uses = findBorrowed(relative, withoutLiterals(readFile(entry.path())), list.words);
            found.insert(found.end(), uses.begin(), uses.end());
        }
    }
    std::ostringstream report;
    for (const auto& use : found)
        report << use.file << ":" << use.line << ": \"" << use.word << "\" in: " << use.text << "\n";
    EXPECT_TRUE(found.empty()) << found.size()
                               << " borrowed names (give each an English name that says what it is;"
                               << " a string that travels or is stored belongs in a names table):\n"
                               << report.str();
}

}  // namespace
}  // namespace jelly::names
