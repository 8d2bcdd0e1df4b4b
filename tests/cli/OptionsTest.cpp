// The command line's one table: what the parser takes is what --help and the
// manual page list, and --help fits a terminal.
#include "cli/Options.h"
#include "toolkit/Version.h"
#include <gtest/gtest.h>
#include <sstream>

using namespace tottle;

namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

} // namespace

// Every option of the table is taken by the parser, under its name and its
// alias, with a value when it wants one and a clear message without it.
TEST(OptionTable, EveryOptionIsParsedAsListed) {
    for (const OptionEntry& e : optionTable()) {
        SCOPED_TRACE(e.name);
        std::vector<std::string> names = {e.name};
        if (e.alias) names.push_back(e.alias);
        for (const std::string& name : names) {
            std::vector<std::string> args = {name};
            // A value every option with one takes; --headless needs a script.
            if (e.valueName) args.push_back("7");
            if (name == "--headless") args.insert(args.end(), {"--script", "-"});
            const ParsedOptions p = parseOptions(args);
            EXPECT_EQ(p.error, "") << name;
            if (e.valueName) {
                EXPECT_EQ(parseOptions({name}).error, name + " needs a value");
            }
        }
    }
    const ParsedOptions dir = parseOptions({"--dir", "d"});
    EXPECT_EQ(dir.options.dir, "d");
    EXPECT_TRUE(parseOptions({"-h"}).help);
    EXPECT_TRUE(parseOptions({"--help"}).help);
    EXPECT_TRUE(parseOptions({"--version"}).version);
    EXPECT_FALSE(parseOptions({"--version"}).help);
    EXPECT_FALSE(parseOptions({"--help"}).version);
    EXPECT_EQ(parseOptions({"-V"}).error, "unknown option: -V");
    EXPECT_EQ(parseOptions({"--dir=d"}).error, "unknown option: --dir=d");
}

// --help lists each option once, at the start of its line, with the value it
// takes; the forms of the command line and the exit statuses; and no line is
// wider than a terminal.
TEST(OptionTable, HelpListsEveryOptionAndFitsEightyColumns) {
    const std::vector<std::string> help = lines(usage());
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help[0].rfind("usage: tottle [--dir DIR | --user-data]", 0), 0u) << help[0];
    for (const std::string& line : help) EXPECT_LE(line.size(), 79u) << line;
    for (const OptionEntry& e : optionTable()) {
        std::string form = e.alias ? std::string(e.alias) + ", " + e.name : std::string(e.name);
        if (e.valueName) form += std::string(" ") + e.valueName;
        int listed = 0;
        for (const std::string& line : help)
            if (line.rfind("  " + form + "  ", 0) == 0) ++listed;
        EXPECT_EQ(listed, 1) << form;
    }
    for (const char* form : {"tottle --help", "tottle --version"}) {
        bool found = false;
        for (const std::string& line : help) found = found || line == "       " + std::string(form);
        EXPECT_TRUE(found) << form;
    }
    const std::string text = usage();
    EXPECT_NE(text.find("Exit status:\n  0  "), std::string::npos);
    EXPECT_NE(text.find("\n  2  "), std::string::npos);
    // A help text that runs past its line goes on under the texts' column.
    std::size_t seed = 0;
    while (seed < help.size() && help[seed].rfind("  --seed N", 0) != 0) ++seed;
    ASSERT_LT(seed + 1, help.size());
    EXPECT_EQ(help[seed + 1].find_first_not_of(' '), help[seed].find("seed the"));
}

TEST(OptionTable, VersionIsTheGamesNameAndVersion) {
    EXPECT_EQ(versionText(), std::string("Tottle ") + GameVersion + "\n");
    // A version as project() takes it: numbers and dots.
    const std::string v = GameVersion;
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.find_first_not_of("0123456789."), std::string::npos) << v;
    EXPECT_NE(v.find('.'), std::string::npos) << v;
}
