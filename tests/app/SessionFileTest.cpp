/*
 * Checks how SessionFile::Parse reads a recording: a JSON header followed by one JSON object per
 * line for each frame. The same parser takes an input script, which is a header alone and may
 * spread over several lines. An unfinished last line is dropped and flagged, whereas a fault
 * elsewhere throws a std::runtime_error that names the file and the place. Parse gets the text and
 * a name for its messages, so these tests need no files.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include "app/SessionFile.h"

namespace {

using Type = platform::PointerEvent::Type;

const std::string kHeader = R"({"session":1,"seed":7,"scene":"ClassicLevel","size":[360,640],"debug":true,"prefs":{"coins":5}})";

// Returns the message of the error, or an empty string when the text is accepted. Each row of the
// table expects some text, so a wrongly accepted file fails there. An exception of another type is
// not caught and fails the test.
std::string Error(const std::string& text)
{
    try {
        SessionFile::Parse(text, "s.jsonl");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(SessionFile, ReadsTheHeaderAndEveryFrame)
{
    const SessionFile s = SessionFile::Parse(kHeader + "\n" +
                                                 R"({"frame":1,"dt":0.016713})" "\n"
                                                 R"({"frame":2})" "\n"
                                                 R"({"frame":3,"dt":0.0201,"size":[720,1280],"events":[{"type":"down","x":1.5,"y":2},{"type":"up","x":3,"y":4}]})" "\n",
                                             "s.jsonl");
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.scene, "ClassicLevel");
    ASSERT_TRUE(s.screen);
    EXPECT_EQ(s.screen->width, 360);
    EXPECT_TRUE(s.debug);
    ASSERT_EQ(s.script.prefs.size(), 1u);
    EXPECT_EQ(s.script.prefs[0].first, "coins");
    ASSERT_EQ(s.frames.size(), 3u);
    // Compared exactly with a double: a length that had passed through a float would no longer be
    // equal.
    EXPECT_EQ(s.frames[0].seconds, 0.016713);
    EXPECT_FALSE(s.frames[1].seconds);  // the virtual clock
    // The size in a frame line belongs to that frame, here 720 x 1280, apart from the header's 360
    // x 640.
    ASSERT_TRUE(s.frames[2].screen);
    EXPECT_EQ(s.frames[2].screen->height, 1280);
    ASSERT_EQ(s.frames[2].pointer.size(), 2u);
    EXPECT_EQ(s.frames[2].pointer[0].type, Type::Down);
    EXPECT_EQ(s.frames[2].pointer[0].position.x, 1.5f);
    EXPECT_EQ(s.frames[2].pointer[1].type, Type::Up);
    EXPECT_FALSE(s.truncated);
}

// An input script, over many lines as people write them, is a session file without frames.
TEST(SessionFile, AnInputScriptIsASessionWithoutFrames)
{
    const SessionFile s = SessionFile::Parse("{\n  \"prefs\": { \"level\": 3 },\n  \"events\": [\n"
                                             "    { \"t\": 0.5, \"type\": \"down\", \"x\": 270, \"y\": 300 },\n"
                                             "    { \"t\": 9, \"type\": \"click\", \"button\": \"NextButton\" }\n  ]\n}",
                                             "script.json");
    // Keys that the header leaves out stay unset instead of taking a default, so a caller can tell
    // them from given values.
    EXPECT_FALSE(s.seed);
    EXPECT_FALSE(s.scene);
    EXPECT_EQ(s.script.steps.size(), 2u);
    EXPECT_TRUE(s.frames.empty());
}

// A killed recording stops mid-line: what came before it still plays.
TEST(SessionFile, ACutLastLineIsLeftOut)
{
    // Three places for the cut: just before the closing brace, inside a key, and right after the
    // opening brace. None of the tails ends in a line break.
    for (const char* tail : {R"({"frame":3,"dt":0.01)", R"({"fra)", "{"}) {
        SCOPED_TRACE(tail);
        const SessionFile s = SessionFile::Parse(kHeader + "\n{\"frame\":1}\n{\"frame\":2,\"dt\":0.5}\n" + tail, "s.jsonl");
        // Frame 3 is left out even in the first case, where its number and length could still be
        // read.
        EXPECT_EQ(s.frames.size(), 2u);
        EXPECT_TRUE(s.truncated);
    }
    // A complete last line that only lost its line break is a whole frame.
    const SessionFile whole = SessionFile::Parse(kHeader + "\n{\"frame\":1}\n{\"frame\":2}", "s.jsonl");
    // What counts is whether the last line is complete JSON, not whether a line break follows it.
    EXPECT_EQ(whole.frames.size(), 2u);
    EXPECT_FALSE(whole.truncated);
}

TEST(SessionFile, SaysWhichLineIsWrong)
{
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "s.jsonl: the header cannot be read"},
        {R"({"session":2})", "s.jsonl: header: \"session\" is 2"},
        {R"({"seed":-1})", "s.jsonl: header: \"seed\" must be a number from 0 to 4294967295"},
        {R"({"size":[0,5]})", "s.jsonl: header: \"size\" must be [width, height]"},
        {R"({"scene":3})", "s.jsonl: header: \"scene\" must be a scene's name"},
        {R"({"safe":[132,0,96]})", "s.jsonl: header: \"safe\" must be [top, right, bottom, left], pixels of 0 or more"},
        {kHeader + "\n{\"frame\":1,\"safe\":[0,0,-1,0]}\n", "s.jsonl: line 2: \"safe\" must be [top, right, bottom, left]"},
        {R"({"debug":1})", "s.jsonl: header: \"debug\" must be true or false"},
        {R"({"mystery":1})", "s.jsonl: unknown key \"mystery\""},
        {kHeader + "\n{\"frame\":1}\nnot json\n{\"frame\":3}\n", "s.jsonl: line 3: not a JSON frame object"},
        {kHeader + "\n{\"frame\":2}\n", "s.jsonl: line 2: expected frame 1"},
        {kHeader + "\n{\"dt\":0.1}\n", "s.jsonl: line 2: a frame needs its \"frame\" number"},
        {kHeader + "\n{\"frame\":1,\"dt\":-0.1}\n", "s.jsonl: line 2: \"dt\" must be the frame's real length"},
        {kHeader + "\n{\"frame\":1,\"jump\":1}\n", "s.jsonl: line 2: unknown key \"jump\""},
        {kHeader + "\n{\"frame\":1,\"events\":[{\"type\":\"click\",\"button\":\"B\"}]}\n",
         "s.jsonl: line 2, event 0: unknown key \"button\""},
        {kHeader + "\n{\"frame\":1,\"events\":[{\"type\":\"down\",\"x\":1}]}\n", "s.jsonl: line 2, event 0: \"y\" must be"},
        {R"({"events":[{"t":1,"type":"up","x":1,"y":1}]})" "\n{\"frame\":1}\n",
         "s.jsonl: a recording keeps its steps in its frame lines"},
        // The header of a pretty-printed script counts its lines.
        {"{\n\"prefs\": {}\n}\n{\"frame\":1}\n{\"frame\":1}\n", "s.jsonl: line 5: expected frame 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Finding the text at position 0 makes this a comparison of prefixes, so a row may stop
        // before the end of a longer message.
        EXPECT_EQ(Error(c.text).rfind(c.error, 0), 0u) << Error(c.text);
    }
}

} // namespace
