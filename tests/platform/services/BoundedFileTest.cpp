#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include "app/TempFolder.h"
#include "platform/services/BoundedFile.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {


// Years of play write the log line by line; the file and the one set aside
// stay under twice the limit, and the latest lines are always in the file.
TEST(BoundedFile, SetsTheFileAsideOncePastItsLimit)
{
    const TempFolder folder;
    const fs::path path = folder.Path() / "hockey.log";
    platform::BoundedFile file(path.string(), 100);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(file.Append("line " + std::to_string(i) + " of the log\n"), "");
        ASSERT_LE(fs::file_size(path), 100u);
    }
    EXPECT_LE(fs::file_size(path.string() + ".1"), 100u);
    const std::string latest = FileText(path);
    EXPECT_NE(latest.find("line 999 of the log\n"), std::string::npos);
    EXPECT_EQ(latest.find("line 990 "), std::string::npos) << "older lines went aside";
    EXPECT_NE(FileText(path.string() + ".1").find("line 990 "), std::string::npos);
}

TEST(BoundedFile, SaysWhyItCannotWrite)
{
    const TempFolder folder;
    platform::BoundedFile file((folder.Path() / "no-such-folder" / "hockey.log").string());
    EXPECT_EQ(file.Append("x\n"), "No such file or directory");
}

} // namespace
