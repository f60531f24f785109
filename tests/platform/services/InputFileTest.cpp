#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include "app/TempFolder.h"
#include "platform/services/InputFile.h"

using platform::InputFile;

namespace {

// Only a regular file within its bound is read: a folder, a pipe or a device
// in its place is refused at once (a pipe would block, /dev/zero never ends),
// with the path and what it is.
TEST(InputFile, ReadsOnlyARegularFileWithinItsBound)
{
    TempFolder dir;
    std::ofstream(dir.File("level.json")) << "{\"objects\": []}";
    std::filesystem::create_directory(dir.File("folder.json"));
    ASSERT_EQ(mkfifo(dir.File("pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.File("level.json"), dir.File("link.json"));

    EXPECT_EQ(InputFile::Read(dir.File("level.json"), 100), "{\"objects\": []}");
    EXPECT_EQ(InputFile::Read(dir.File("link.json"), 100), "{\"objects\": []}");
    const struct {
        std::string path;
        std::uintmax_t bound;
        std::string says;
    } refused[] = {
        {dir.File("folder.json"), 100, ": not a regular file but a folder"},
#ifndef __EMSCRIPTEN__
        // Under node the browser build's file system does not tell a pipe from a file;
        // a page has none to be handed.
        {dir.File("pipe.json"), 100, ": not a regular file but a pipe"},
#endif
        {"/dev/zero", 100, ": not a regular file but a device"},
        {dir.File("none.json"), 100, ": cannot open the file (there is none)"},
        {dir.File("level.json"), 10, ": 15 bytes, more than the 10 such a file may hold"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        try {
            InputFile::Read(r.path, r.bound);
            ADD_FAILURE() << "read";
        } catch (const InputFile::Error& e) {
            EXPECT_EQ(std::string(e.what()), r.path + r.says);
        }
    }
}

} // namespace
