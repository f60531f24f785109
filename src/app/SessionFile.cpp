#include "app/SessionFile.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/services/InputFile.h"
#include "platform/services/MessageText.h"

namespace {

using json = nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
    throw std::runtime_error(where + ": " + what);
}

SessionFile::Screen ReadScreen(const json& value, const std::string& where)
{
    // Checks the range before narrowing to int. It indexes the array unchecked, so it may only be
    // called once the array is known to have two elements, as the test below makes sure.
    const auto side = [&](std::size_t i) {
        const json& v = value[i];
        if (!v.is_number_integer() || v.get<std::int64_t>() < 1 || v.get<std::int64_t>() > 16384)
            Fail(where, "\"size\" must be [width, height] in pixels, 1 to 16384");
        return static_cast<int>(v.get<std::int64_t>());
    };
    if (!value.is_array() || value.size() != 2)
        Fail(where, "\"size\" must be [width, height] in pixels, 1 to 16384");
    return {side(0), side(1)};
}

// The order is top, right, bottom, left, as in CSS, and the values are passed on by position, so
// it must match the order of the fields in SafeAreaInsets.
platform::SafeAreaInsets ReadSafeArea(const json& value, const std::string& where)
{
    const char* expected = "\"safe\" must be [top, right, bottom, left], pixels of 0 or more";
    if (!value.is_array() || value.size() != 4)
        Fail(where, expected);
    float inset[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number() || !std::isfinite(value[i].get<double>()) || value[i].get<double>() < 0.0)
            Fail(where, expected);
        inset[i] = value[i].get<float>();
    }
    return {inset[0], inset[1], inset[2], inset[3]};
}

platform::PointerEvent ReadPointer(const json& event, const std::string& where)
{
    if (!event.is_object())
        Fail(where, "expected an object");
    InputScript::OnlyKeys(event, {"type", "x", "y", "finger"}, where);
    return InputScript::ReadPointer(event, where);
}

SessionFile::Frame ReadFrame(const json& line, std::size_t number, const std::string& where)
{
    if (!line.is_object())
        Fail(where, "expected a frame object");
    SessionFile::Frame frame;
    for (const auto& [key, value] : line.items()) {
        if (key == "frame") {
            if (!value.is_number_integer() || value.get<std::int64_t>() != static_cast<std::int64_t>(number))
                Fail(where, "expected frame " + std::to_string(number) + ", the frames in order from 1");
        } else if (key == "dt") {
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0.0)
                Fail(where, "\"dt\" must be the frame's real length, seconds of 0 or more");
            frame.seconds = value.get<double>();
        } else if (key == "size") {
            frame.screen = ReadScreen(value, where);
        } else if (key == "safe") {
            frame.safeArea = ReadSafeArea(value, where);
        } else if (key == "events") {
            if (!value.is_array())
                Fail(where, "\"events\" must be an array");
            for (std::size_t i = 0; i < value.size(); ++i)
                frame.pointer.push_back(ReadPointer(value[i], where + ", event " + std::to_string(i)));
        } else {
            Fail(where, "unknown key \"" + platform::Shown(key) + "\"");
        }
    }
    if (!line.contains("frame"))
        Fail(where, "a frame needs its \"frame\" number");
    return frame;
}

// Takes the recording's own keys out of the header; the rest is an input script.
void ReadHeader(SessionFile& session, json header, const std::string& file)
{
    // The header is a copy of its own because keys are erased from it below. Each erase is needed:
    // InputScript::Parse refuses any key but "prefs" and "events".
    if (!header.is_object())
        Fail(file, "expected an object with \"prefs\" and \"events\"");
    const std::string where = file + ": header";
    if (auto it = header.find("session"); it != header.end()) {
        // The version is compared only when given, which lets input scripts through without one.
        if (*it != SessionFile::kVersion)
            Fail(where, "\"session\" is " + it->dump() + "; this game reads session files of version " +
                            std::to_string(SessionFile::kVersion));
        header.erase(it);
    }
    if (auto it = header.find("seed"); it != header.end()) {
        // The JSON parser stores whole numbers of 0 or more as unsigned, so this test turns away
        // negative numbers and fractions before the range is checked.
        if (!it->is_number_unsigned() || it->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
            Fail(where, "\"seed\" must be a number from 0 to 4294967295");
        session.seed = static_cast<std::uint32_t>(it->get<std::uint64_t>());
        header.erase(it);
    }
    if (auto it = header.find("scene"); it != header.end()) {
        if (!it->is_string())
            Fail(where, "\"scene\" must be a scene's name, or \"\" for the loader scene");
        session.scene = it->get<std::string>();
        header.erase(it);
    }
    if (auto it = header.find("size"); it != header.end()) {
        session.screen = ReadScreen(*it, where);
        header.erase(it);
    }
    if (auto it = header.find("safe"); it != header.end()) {
        session.safeArea = ReadSafeArea(*it, where);
        header.erase(it);
    }
    if (auto it = header.find("debug"); it != header.end()) {
        if (!it->is_boolean())
            Fail(where, "\"debug\" must be true or false");
        session.debug = it->get<bool>();
        header.erase(it);
    }
    // Keys not taken out above are judged here, so an unknown header key fails with the input
    // script's message.
    session.script = InputScript::Parse(header, file);
}

} // namespace

SessionFile SessionFile::Read(const std::string& file)
{
    return Parse(platform::InputFile::Read(file, kMaxBytes), file);
}

SessionFile SessionFile::Parse(const std::string& text, const std::string& file)
{
    SessionFile session;
    std::istringstream in(text);
    json header;
    // Reads a single JSON value and leaves the stream just after it, which is where the frame
    // lines are looked for. At the end of the stream tellg would report failure, so the text's
    // size is used instead.
    try {
        in >> header;
    } catch (const json::exception& e) {
        Fail(file, std::string("the header cannot be read (") + e.what() + ")");
    }
    // The header of a recording is its first line; an input script may span many.
    std::size_t offset = in.eof() ? text.size() : static_cast<std::size_t>(in.tellg());
    std::size_t lineNumber = 1;
    for (std::size_t i = 0; i < offset; ++i)
        lineNumber += text[i] == '\n';
    ReadHeader(session, std::move(header), file);

    while (offset < text.size()) {
        std::size_t end = text.find('\n', offset);
        const bool complete = end != std::string::npos;
        if (!complete)
            end = text.size();
        const std::string line = text.substr(offset, end - offset);
        const std::string where = file + ": line " + std::to_string(lineNumber);
        // For a last line without a newline this goes past the end of the text, which ends the
        // loop.
        offset = end + 1;
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // With exceptions turned off, a broken line comes back as a discarded value, so the code
        // below can decide whether it is an error.
        json frame = json::parse(line, nullptr, false);
        if (frame.is_discarded()) {
            // Only the last line can lack its newline, so a broken line anywhere else is an error.
            // A last line that lacks it but still parses is kept as a normal frame.
            if (!complete) {  // cut short by the end of the recording
                session.truncated = true;
                break;
            }
            Fail(where, "not a JSON frame object");
        }
        // The expected number comes from the frames read so far, not from the line number, so
        // blank lines do not upset the count.
        session.frames.push_back(ReadFrame(frame, session.frames.size() + 1, where));
    }
    // Timed steps and recorded frames are two sources of the same input, so a file may have only
    // one of them. An empty "events" array beside frames is accepted, and so are "prefs".
    if (!session.frames.empty() && !session.script.steps.empty())
        Fail(file, "a recording keeps its steps in its frame lines; \"events\" with times belong to input scripts");
    return session;
}
