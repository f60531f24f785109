#include "app/SessionRecorder.h"

#include <stdexcept>
#include <nlohmann/json.hpp>
#include "app/SessionFile.h"
#include "platform/engine/Engine.h"
#include "platform/services/Journal.h"
#include "platform/services/Log.h"
#include "platform/services/OutputFile.h"
#include "platform/store/PreferenceStore.h"

namespace {

using json = nlohmann::ordered_json;

// The four numbers carry no names in the file, so their order is part of the format.
json Insets(const platform::SafeAreaInsets& s)
{
    using platform::Journal;
    return {Journal::Number(s.top), Journal::Number(s.right), Journal::Number(s.bottom), Journal::Number(s.left)};
}

const char* TypeName(platform::PointerEvent::Type type)
{
    switch (type) {
    case platform::PointerEvent::Type::Down: return "down";
    case platform::PointerEvent::Type::Move: return "move";
    case platform::PointerEvent::Type::Up: return "up";
    }
    return "move";
}

} // namespace

SessionRecorder::SessionRecorder(platform::Engine& engine, std::string file, const Start& start, std::uint64_t maxBytes)
    : engine_(engine), file_(std::move(file)), maxBytes_(maxBytes)
{
    platform::OutputFile::Check(file_, "the session recording");
    out_ = std::fopen(file_.c_str(), "wb");
    if (!out_)
        throw std::runtime_error(file_ + ": cannot write the session recording");
    routed_.reserve(16);
    width_ = engine_.Input().ScreenWidth();
    height_ = engine_.Input().ScreenHeight();
    safeArea_ = engine_.Input().SafeArea();

    json prefs = json::object();
    for (const auto& [key, value] : engine_.Store().All())
        std::visit([&, &key = key](const auto& v) { prefs[key] = v; }, value);
    json header = {{"session", SessionFile::kVersion}, {"seed", start.seed}, {"scene", start.scene},
                   {"size", {width_, height_}}};
    // Only a screen with a notch or a home bar says so.
    if (safeArea_ != platform::SafeAreaInsets{})
        header["safe"] = Insets(safeArea_);
    header["debug"] = start.debug;
    header["prefs"] = std::move(prefs);
    Write(header.dump());

    engine_.Input().OnRouted.Add(this, &SessionRecorder::Input_OnRouted);
    engine_.OnFrameEnd.Add(this, &SessionRecorder::Engine_OnFrameEnd);
}

SessionRecorder::~SessionRecorder()
{
    // The engine's events hold this object's address, so it must outlive the recorder and both
    // handlers must go.
    engine_.Input().OnRouted.Remove(this, &SessionRecorder::Input_OnRouted);
    engine_.OnFrameEnd.Remove(this, &SessionRecorder::Engine_OnFrameEnd);
    if (out_)
        std::fclose(out_);
}

void SessionRecorder::Input_OnRouted(const platform::PointerEvent& event) { routed_.push_back(event); }

void SessionRecorder::Engine_OnFrameEnd()
{
    const platform::Clock& clock = engine_.Clock();
    json frame = {{"frame", clock.FrameCount()}};
    if (clock.RealFrameSeconds() >= 0.0)
        frame["dt"] = clock.RealFrameSeconds();
    const platform::Input& input = engine_.Input();
    if (input.ScreenWidth() != width_ || input.ScreenHeight() != height_) {
        width_ = input.ScreenWidth();
        height_ = input.ScreenHeight();
        frame["size"] = {width_, height_};
    }
    if (input.SafeArea() != safeArea_) {
        safeArea_ = input.SafeArea();
        frame["safe"] = Insets(safeArea_);
    }
    if (!routed_.empty()) {
        json events = json::array();
        for (const platform::PointerEvent& e : routed_) {
            json event = {{"type", TypeName(e.type)},
                          {"x", platform::Journal::Number(e.position.x)},
                          {"y", platform::Journal::Number(e.position.y)}};
            if (!e.movesPointer)
                event["finger"] = 2;
            events.push_back(std::move(event));
        }
        frame["events"] = std::move(events);
        routed_.clear();
    }
    Write(frame.dump());
}

void SessionRecorder::Write(const std::string& line)
{
    if (!out_)
        return;
    // The 1 is the newline. With a bound of 1000 and 950 bytes written, a line of 49 characters
    // still fits and one of 50 ends the recording, so the bound never cuts a line in two.
    if (written_ + line.size() + 1 > maxBytes_) {
        engine_.Log().Info("session recording ends before frame " + std::to_string(engine_.Clock().FrameCount()) +
                           ": " + file_ + " has reached its bound of " + std::to_string(maxBytes_) + " bytes");
        std::fclose(out_);
        out_ = nullptr;
        return;
    }
    const bool written = std::fwrite(line.data(), 1, line.size(), out_) == line.size() && std::fputc('\n', out_) != EOF &&
                         std::fflush(out_) == 0;
    written_ += line.size() + 1;
    if (!written) {
        engine_.Log().Error(file_ + ": the session recording cannot be written on; it ends here");
        std::fclose(out_);
        out_ = nullptr;
    }
}
