#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistry.h"
#include "camera/PoseRing.h"

class ClipMaker;

namespace platform {
class CanvasGroup;
class SceneObject;
class Text;
}

// "Watch the goal again" on the result panels: while a match is played it
// keeps the poses of the rink's moving bodies as they were drawn, and on the
// player's goal the last few seconds before it; the button shows that moment again
// through the shot camera, at the pace it was played, with the score as it
// was, then the panel as it was left. It only borrows the bodies, the camera
// and the panels' opacity for the drawing of each frame and puts them back
// bit for bit before the next one begins, so the game itself never sees it.
class GoalReplay : public platform::Component {
public:
    static constexpr std::size_t kMostBodies = 32;
    static constexpr std::size_t kFrames = 360;      // 6 s at 60 frames a second
    static constexpr float kBeforeGoal = 3.0f;       // real seconds shown before the goal
    static constexpr float kAfterGoal = 1.0f;        // and after it
    static constexpr float kFollowRate = 6.0f;       // how fast the camera closes on the puck, per second

    bool HasGoal() const { return kept_.Size() > 0; }
    bool Playing() const { return playing_; }
    // The kept goal's length in real seconds, as it is shown again.
    float Length() const;

    void OnWatchGoal_BtnClick();

    // Beside it, the clip button takes the goal out of the game as a video:
    // shown only where a clip maker offers it (with its caption, SAVE CLIP or
    // SHARE; none: nullptr) and there is a goal.
    static void OfferClips(ClipMaker* maker, const char* caption);
    void OnTakeClip_BtnClick();
    // How the clip went, on the clip buttons: their caption and a line below it (where it went).
    void TellClip(const std::string& caption, const std::string& line);
    // A tap on the replay ends it early.
    void OnSkipReplay_BtnClick();

    static void Describe(platform::TypeBuilder<GoalReplay>& t);

protected:
    void OnReady() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void Game_OnMatchStart();
    void Game_OnMatchFinish();
    void Engine_OnBeforeRender();
    void Engine_OnFrameEnd();
    void Keep();
    void Sample();
    void Stop();
    void Borrow(const PoseRing::Pose* poses);
    void ShowScore();
    void Follow(float seconds);

    platform::Ref<platform::SceneObject> _screen;
    std::vector<platform::Ref<platform::Text>> _scoreTexts;  // a caption and its shadow
    std::vector<platform::Ref<platform::SceneObject>> _buttons;
    std::vector<platform::Ref<platform::SceneObject>> _clipButtons;  // shown where clips are made
    std::vector<platform::Ref<platform::Text>> _clipTexts;  // each clip button's caption, its shadow and its line

    static inline ClipMaker* clipMaker_ = nullptr;
    static inline const char* clipCaption_ = "";
    std::vector<platform::Ref<platform::CanvasGroup>> _panels;

    std::vector<platform::Ref<platform::Transform>> bodies_;
    std::size_t puck_ = kMostBodies;  // the puck's place among the bodies; none: kMostBodies
    platform::Vector3 lookAt_{0.0f};
    PoseRing live_, kept_;
    platform::Vector3 goalAt_{0.0f}, keptGoalAt_{0.0f};
    bool recording_ = false;
    std::int32_t goals_ = 0;  // the player's goals so far
    float afterGoal_ = -1.0f;  // real seconds still to keep after a goal; negative: none pending

    bool playing_ = false;
    std::size_t cursor_ = 0;
    float intoFrame_ = 0.0f;
    PoseRing::Frame shown_;  // the score on the band, written only when it changes

    // What the drawing borrowed, to put back.
    bool borrowed_ = false;
    std::array<platform::Transform::LocalPose, kMostBodies + 1> saved_{};
    std::array<float, 8> savedAlpha_{};
    std::array<std::size_t, kMostBodies> order_{};
};
