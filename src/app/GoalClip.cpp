#include "app/GoalClip.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <stdexcept>
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "game/Match.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/engine/Engine.h"

#ifdef HOCKEY_HAS_CLIP
#include "app/ClipEncoder.h"
#include "app/GameArt.h"
#include "app/GlWindow.h"
#include "platform/render/GlRenderBackend.h"

namespace {

// When the user's side last scored, in unscaled seconds of the run.
class LastGoal {
public:
    explicit LastGoal(platform::Engine& engine) : engine_(engine) { Match::OnAnyGoal.Add(this, &LastGoal::Match_OnAnyGoal); }
    ~LastGoal() { Match::OnAnyGoal.Remove(this, &LastGoal::Match_OnAnyGoal); }
    LastGoal(const LastGoal&) = delete;
    LastGoal& operator=(const LastGoal&) = delete;

    double At() const { return at_; }

private:
    void Match_OnAnyGoal(bool byUser)
    {
        if (byUser)
            at_ = engine_.Clock().UnscaledTime();
    }

    platform::Engine& engine_;
    double at_ = -1.0;
};

// The whole session played without drawing: the moment of the last goal by the player.
double FindGoal(const CommandLine& line, const std::string& executable)
{
    GameSession session(line, executable);
    if (!session.ReplayHasFrames())
        throw std::runtime_error(line.replayFile + ": no recorded frames to make a clip of");
    LastGoal goal(session.Engine());
    session.LoadFirstScene();
    while (session.Replaying())
        session.Frame(-1.0);
    if (goal.At() < 0.0)
        throw std::runtime_error(line.replayFile + ": the player scored no goal in this session, so there is no clip to make");
    return goal.At();
}

// The session again, drawn off-screen from kBeforeGoal before the goal to
// kAfterGoal after it, each frame of the clip the last game frame drawn by
// its time; the sound is the game's own mix of the same stretch.
int Write(const CommandLine& line, const std::string& executable, double goal)
{
    const double from = std::max(0.0, goal - GoalClip::kBeforeGoal), to = goal + GoalClip::kAfterGoal;
    GameSession session(line, executable);
    platform::Engine& engine = session.Engine();
    const auto& sound = dynamic_cast<const platform::RecordingAudio&>(engine.Audio());
    session.LoadFirstScene();  // the recorded screen
    const int width = engine.Input().ScreenWidth(), height = engine.Input().ScreenHeight();

    SdlVideo video;
    GlWindow window(width, height, true);
    // The renderer's GL objects go before the window's context does.
    struct DropRenderer {
        platform::Engine& engine;
        ~DropRenderer() { engine.SetRenderer(nullptr); }
    } dropRenderer{engine};
    const std::unique_ptr<ClipEncoder> clip =
        ClipEncoder::Open(line.clipFile, line.sizeGiven ? line.width : width, line.sizeGiven ? line.height : height,
                          GoalClip::kFramesPerSecond, GoalClip::kSampleRate);
    const platform::GlRenderBackend* drawn = nullptr;
    const platform::Clock& clock = engine.Clock();
    std::int64_t frames = 0;
    while (session.Replaying() && clock.UnscaledTime() < to - 1e-9) {
        // Drawing only the clip's stretch: a software driver takes a while per frame.
        if (!drawn && clock.UnscaledTime() + session.NextReplaySeconds() >= from - 1e-9) {
            auto gl = std::make_unique<platform::GlRenderBackend>(session.AssetsDir(), false, GlWindow::kSamples);
            GameArt::AddPictures(gl->Textures());
            drawn = gl.get();
            engine.SetRenderer(std::move(gl));
        }
        session.Frame(-1.0);
        if (!drawn)
            continue;
        const double now = clock.UnscaledTime();
        if (from + static_cast<double>(frames) / GoalClip::kFramesPerSecond > now + 1e-9)
            continue;
        const platform::Bitmap picture = drawn->ReadPixels();
        for (; from + static_cast<double>(frames) / GoalClip::kFramesPerSecond <= now + 1e-9 &&
               from + static_cast<double>(frames) / GoalClip::kFramesPerSecond < to - 1e-9;
             ++frames)
            clip->AddFrame(picture);
    }
    const std::vector<float>& mixed = sound.Mixed();
    const auto first = std::min(mixed.size(), static_cast<std::size_t>(from * GoalClip::kSampleRate));
    const auto last = std::min(mixed.size(), first + static_cast<std::size_t>(frames * GoalClip::kSampleRate /
                                                                               GoalClip::kFramesPerSecond));
    clip->AddSound(mixed.data() + first, last - first);
    clip->Finish();
    std::cout << "wrote " << line.clipFile << ": the goal at " << static_cast<int>(goal / 60) << ':'
              << (static_cast<int>(goal) % 60 < 10 ? "0" : "") << static_cast<int>(goal) % 60 << ", " << frames
              << " frames at " << GoalClip::kFramesPerSecond << " a second\n";
    return 0;
}

} // namespace
#endif

namespace GoalClip {

int Run(const CommandLine& line, const std::string& executable)
{
#ifndef HOCKEY_HAS_CLIP
    (void)executable;
    std::cerr << "hockey: " << line.clipFile << ": this build has no video encoder (libavcodec, libavformat, libswscale and "
                 "libswresample were not found when it was configured: install libavcodec-dev libavformat-dev "
                 "libswscale-dev libswresample-dev and configure again)\n";
    return 2;
#else
    try {
        CommandLine draw = line;
        draw.headless = true;  // no window of its own, no sound card: the frames go to the clip
        CommandLine find = draw;
        find.clipFile.clear();
        return Write(draw, executable, FindGoal(find, executable));
    } catch (const NoWindow& e) {
        std::cerr << "hockey: --clip: " << e.what() << "; the clip's frames are drawn with OpenGL (xvfb-run gives "
                     "a display without a screen)\n";
        return 1;
    } catch (const std::runtime_error& e) {
        std::cerr << "hockey: " << e.what() << '\n';
        return 2;
    }
#endif
}

} // namespace GoalClip
