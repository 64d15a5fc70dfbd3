#include "pages/command_line.h"

#include <gtest/gtest.h>

namespace zova {
namespace {

TEST(ParseCommandLine, CasesOfTheArgumentTable) {
    struct Case {
        std::vector<std::string> args;
        rExportFile expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{"x.ff"}, {"x.ff", "", "", false}},
        // A path with blanks arrives split; joining restores it, each part followed by a blank.
        {{"a", "b.ff"}, {"a b.ff ", "", "", false}},
        {{"x.ff", "-e", "y", "-o", "C:\\out\\", "-ff"}, {"x.ff ", "y ", "C:\\out", true}},
        // "-e" last or "-o" missing or last: parsing stops there.
        {{"x.ff", "-e"}, {"x.ff ", "", "", false}},
        {{"x.ff", "-e", "y", "z"}, {"x.ff ", "y z ", "", false}},
        {{"x.ff", "-e", "y", "-o"}, {"x.ff ", "y ", "", false}},
        // Only one trailing backslash goes; "-ff" anywhere after "-o".
        {{"x.ff", "-e", "-o", "-ff", "my", "out\\\\"}, {"x.ff ", "", "my out\\", true}},
        {{"x.ff", "-e", "y", "-o", "-ff"}, {"x.ff ", "y ", "", true}},
        // Without "-e" a "-o" is just part of the name.
        {{"x.ff", "-o", "dir"}, {"x.ff -o dir ", "", "", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        rExportFile got = ParseCommandLine(c.args);
        EXPECT_EQ(got.FileName, c.expected.FileName);
        EXPECT_EQ(got.EditFile, c.expected.EditFile);
        EXPECT_EQ(got.OutputFolder, c.expected.OutputFolder);
        EXPECT_EQ(got.ConvertBudgetTypes, c.expected.ConvertBudgetTypes);
    }
}

TEST(ParseCommandLine, PathToOpenDropsTheTrailingBlankOnly) {
    EXPECT_EQ(CommandLinePath(ParseCommandLine({"my", "file.ff"})), "my file.ff");
    EXPECT_EQ(CommandLinePath(ParseCommandLine({"x.ff"})), "x.ff");
    EXPECT_EQ(CommandLinePath(ParseCommandLine({})), "");
}

} // namespace
} // namespace zova
