#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include "app/SessionFile.h"
#include "app/SessionRecorder.h"
#include "app/TempFolder.h"
#include "platform/engine/Engine.h"
#include "platform/services/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

using Type = platform::PointerEvent::Type;

// The recorder on an engine without scenes: what it writes reads back as it was played.
TEST(SessionRecorder, WritesWhatTheReaderReadsBack)
{
    TempFolder dir;
    platform::Engine engine;
    // Both values are set before the recorder exists, so they belong to the starting state; they
    // are read back below as entries 0 and 1, each with its own type.
    engine.Store().SetInt("coins", 42);
    engine.Store().SetString("team", "Owls");
    engine.Input().SetScreenSize(300, 500);
    {
        SessionRecorder recorder(engine, dir.File("s.jsonl"), {9, "ClassicLevel", true});
        engine.Frame(0.016713);
        engine.Input().Queue({Type::Down, {10.25f, 20.0f}});
        engine.Input().Queue({Type::Move, {11.0f, 0.1f}});
        engine.Frame();
        // The new size comes after two frames, so the header must keep 300 and only the third
        // frame may carry 600.
        engine.Input().SetScreenSize(600, 1000);
        engine.Input().Queue({Type::Up, {12.0f, 22.0f}});
        engine.Frame(1.0 / 3.0);
    }
    const SessionFile s = SessionFile::Read(dir.File("s.jsonl"));
    EXPECT_EQ(s.seed, 9u);
    EXPECT_EQ(s.scene, "ClassicLevel");
    EXPECT_TRUE(s.debug);
    ASSERT_TRUE(s.screen);
    EXPECT_EQ(s.screen->width, 300);
    ASSERT_EQ(s.script.prefs.size(), 2u);
    EXPECT_EQ(std::get<std::int32_t>(s.script.prefs[0].second), 42);
    EXPECT_EQ(std::get<std::string>(s.script.prefs[1].second), "Owls");
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_EQ(s.frames[0].seconds, 0.016713);
    // A frame run without a length must stay distinguishable from one given a length, so the
    // optional is empty rather than holding a default.
    EXPECT_FALSE(s.frames[1].seconds);
    EXPECT_EQ(s.frames[2].seconds, 1.0 / 3.0);  // every bit of the frame time
    EXPECT_FALSE(s.frames[0].screen);
    ASSERT_TRUE(s.frames[2].screen);
    EXPECT_EQ(s.frames[2].screen->width, 600);
    ASSERT_EQ(s.frames[1].pointer.size(), 2u);
    EXPECT_EQ(s.frames[1].pointer[0].position, platform::Vector2(10.25f, 20.0f));
    // 0.1f has no exact binary value, unlike 10.25f, so exact equality holds only if enough digits
    // were written.
    EXPECT_EQ(s.frames[1].pointer[1].position.y, 0.1f);
    ASSERT_EQ(s.frames[2].pointer.size(), 1u);
    EXPECT_EQ(s.frames[2].pointer[0].type, Type::Up);
}

// A screen with a notch says so in the header, and a turn of the phone in
// its frame; a screen without one writes the header as it always was.
TEST(SessionRecorder, KeepsTheSafeAreaOfAPhoneWithANotch)
{
    TempFolder dir;
    platform::Engine engine;
    const platform::SafeAreaInsets upright{132, 0, 96, 0}, turned{0, 0, 63, 132.5f};
    engine.Input().SetSafeArea(upright);
    {
        SessionRecorder recorder(engine, dir.File("notch.jsonl"), {1, "", false});
        engine.Frame();
        // Changed between the first and second frames, so only the second carries insets; the
        // third shows that an unchanged value is not repeated.
        engine.Input().SetSafeArea(turned);
        engine.Frame();
        engine.Frame();
    }
    const SessionFile s = SessionFile::Read(dir.File("notch.jsonl"));
    EXPECT_EQ(s.safeArea, upright);
    ASSERT_EQ(s.frames.size(), 3u);
    EXPECT_FALSE(s.frames[0].safeArea);
    EXPECT_EQ(s.frames[1].safeArea, turned);
    EXPECT_FALSE(s.frames[2].safeArea);

    engine.Input().SetSafeArea({});
    { SessionRecorder recorder(engine, dir.File("plain.jsonl"), {1, "", false}); }
    EXPECT_FALSE(SessionFile::Read(dir.File("plain.jsonl")).safeArea);
    std::ifstream plain(dir.File("plain.jsonl"));
    std::string header;
    std::getline(plain, header);
    // Searches the raw header text, because the parsed optional shows only what the reader made of
    // it.
    EXPECT_EQ(header.find("safe"), std::string::npos) << header;
}

// The kept last session stops at its bound, on a whole line, and says so in the log.
TEST(SessionRecorder, StopsAtItsBoundOnAWholeLine)
{
    TempFolder dir;
    platform::Engine engine;
    const std::uint64_t bound = 1000;
    {
        SessionRecorder recorder(engine, dir.File("s.jsonl"), {}, bound);
        // 1000 bytes over 200 frames leaves 5 bytes a frame, no more than the text 0.016 takes by
        // itself, so the bound is met before the loop ends. The engine must keep running frames
        // after that.
        for (int i = 0; i < 200; ++i)
            engine.Frame(0.016);
    }
    EXPECT_LE(std::filesystem::file_size(dir.File("s.jsonl")), bound);
    const SessionFile s = SessionFile::Read(dir.File("s.jsonl"));
    EXPECT_FALSE(s.truncated);
    EXPECT_GT(s.frames.size(), 20u);
    EXPECT_LT(s.frames.size(), 200u);
    // Calling back() on an empty list is undefined, so this check has to stop the test.
    ASSERT_FALSE(engine.Log().Lines().empty());
    EXPECT_NE(engine.Log().Lines().back().find("has reached its bound of 1000 bytes"), std::string::npos);
}

TEST(SessionRecorder, AFileThatCannotBeWrittenIsNamed)
{
    platform::Engine engine;
    try {
        SessionRecorder recorder(engine, "/nonexistent-folder/s.jsonl", {});
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent-folder/s.jsonl: cannot write the session recording");
    }
}

} // namespace
