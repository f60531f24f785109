#include "camera/GoalReplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include "camera/ClipMaker.h"
#include "camera/MainCamera.h"
#include "game/Game.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/services/Journal.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "rink/Puck.h"

HOCKEY_COMPONENT(GoalReplay, GoalReplay);

void GoalReplay::Describe(platform::TypeBuilder<GoalReplay>& t)
{
    t.Field("_screen", &GoalReplay::_screen);
    t.Field("_scoreTexts", &GoalReplay::_scoreTexts);
    t.Field("_buttons", &GoalReplay::_buttons);
    t.Field("_clipButtons", &GoalReplay::_clipButtons);
    t.Field("_clipTexts", &GoalReplay::_clipTexts);
    t.Field("_panels", &GoalReplay::_panels);
    t.Method("OnWatchGoal_BtnClick", &GoalReplay::OnWatchGoal_BtnClick);
    t.Method("OnSkipReplay_BtnClick", &GoalReplay::OnSkipReplay_BtnClick);
    t.Method("OnTakeClip_BtnClick", &GoalReplay::OnTakeClip_BtnClick);
}

// The bodies are the rink's moving ones, those with a rigid body, found once:
// room for their poses is made here and nowhere else.
void GoalReplay::OnReady()
{
    const Puck* puck = Puck::Instance();
    for (platform::Rigidbody* body : Object().Scene().FindAll<platform::Rigidbody>()) {
        // The slot saved_[kMostBodies] belongs to the camera, so bodies must stop short of it.
        if (bodies_.size() == kMostBodies)
            break;
        // The puck's index here is also its index in every recorded frame, which Follow() relies
        // on.
        if (puck && &body->Object() == &puck->Object())
            puck_ = bodies_.size();
        bodies_.emplace_back(&body->Transform());
    }
    // Two buffers, so that recording on after a goal cannot overwrite the goal already kept.
    live_.Allocate(bodies_.size(), kFrames);
    kept_.Allocate(bodies_.size(), kFrames);
    Game::OnMatchStart.Add(this, &GoalReplay::Game_OnMatchStart);
    Game::OnMatchFinish.Add(this, &GoalReplay::Game_OnMatchFinish);
    Engine().OnBeforeRender.Add(this, &GoalReplay::Engine_OnBeforeRender);
    Engine().OnFrameEnd.Add(this, &GoalReplay::Engine_OnFrameEnd);
}

void GoalReplay::OnDestroyed()
{
    Game::OnMatchStart.Remove(this, &GoalReplay::Game_OnMatchStart);
    Game::OnMatchFinish.Remove(this, &GoalReplay::Game_OnMatchFinish);
    Engine().OnBeforeRender.Remove(this, &GoalReplay::Engine_OnBeforeRender);
    Engine().OnFrameEnd.Remove(this, &GoalReplay::Engine_OnFrameEnd);
}

// A shoot-out after a drawn match goes on from the goals kept so far.
void GoalReplay::Game_OnMatchStart()
{
    recording_ = true;
    live_.Clear();
    const Match* match = Game::Instance() ? Game::Instance()->ActiveMatch() : nullptr;
    goals_ = match ? match->UserScore() : 0;
}

// A goal at the final whistle is kept with what there is after it. The
// goal that itself ends the match (the tutorial's, a shoot-out's deciding
// one) is seen here first: the frame is taken now, the last of the match.
void GoalReplay::Game_OnMatchFinish()
{
    if (recording_)
        Sample();
    if (afterGoal_ >= 0.0f)
        Keep();
    recording_ = false;
    for (const auto& button : _buttons)
        if (platform::SceneObject* object = button.Get())
            object->SetActive(HasGoal());
    for (const auto& button : _clipButtons)
        if (platform::SceneObject* object = button.Get())
            object->SetActive(HasGoal() && clipMaker_);
    TellClip(clipCaption_, "");
}

void GoalReplay::OfferClips(ClipMaker* maker, const char* caption)
{
    clipMaker_ = maker;
    clipCaption_ = caption ? caption : "";
}

void GoalReplay::OnTakeClip_BtnClick()
{
    if (clipMaker_ && HasGoal())
        clipMaker_->Take(*this);
}

void GoalReplay::TellClip(const std::string& caption, const std::string& line)
{
    for (std::size_t i = 0; i < _clipTexts.size(); ++i)
        if (platform::Text* text = _clipTexts[i].Get())
            text->SetContent(i % 3 == 2 ? line : caption);
}

void GoalReplay::Sample()
{
    const Match* match = Game::Instance() ? Game::Instance()->ActiveMatch() : nullptr;
    if (!match)
        return;
    const float seconds = Engine().Clock().UnscaledFrameTime();
    PoseRing::Pose* poses = live_.Push({seconds, match->UserScore(), match->BotScore()});
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        const platform::Transform* body = bodies_[i].Get();
        poses[i].shown = body && body->Object().ActiveInHierarchy();
        if (body) {
            poses[i].position = body->Position();
            poses[i].rotation = body->Rotation();
        }
    }
    // Only the player's own goals are worth watching again.
    const std::int32_t goals = match->UserScore();
    if (goals > goals_) {
        afterGoal_ = kAfterGoal;
        if (const Puck* puck = Puck::Instance())
            goalAt_ = puck->Transform().Position();
    } else if (afterGoal_ >= 0.0f) {
        afterGoal_ -= seconds;
        if (afterGoal_ < 0.0f)
            Keep();
    }
    goals_ = goals;
}

// The frames since a little before the goal become the one to watch again.
void GoalReplay::Keep()
{
    float covered = 0.0f;
    std::size_t count = 0;
    // Walks back from the newest frame, adding durations until the window is filled or the frames
    // run out. If the final whistle cut the wait short, the same window reaches further back
    // before the goal.
    while (count < live_.Size() && covered < kBeforeGoal + kAfterGoal)
        covered += live_.FrameAt(live_.Size() - ++count).seconds;
    kept_.KeepNewest(live_, count);
    keptGoalAt_ = goalAt_;
    // Disarms the countdown, so the same goal is not kept again at the match's end.
    afterGoal_ = -1.0f;
}

float GoalReplay::Length() const
{
    float seconds = 0.0f;
    for (std::size_t i = 0; i < kept_.Size(); ++i)
        seconds += kept_.FrameAt(i).seconds;
    return seconds;
}

void GoalReplay::OnWatchGoal_BtnClick()
{
    if (!HasGoal() || playing_ || recording_)
        return;
    playing_ = true;
    cursor_ = 0;
    intoFrame_ = 0.0f;
    lookAt_ = keptGoalAt_;
    shown_ = {0.0f, -1, -1};
    Follow(0.0f);
    if (platform::SceneObject* screen = _screen.Get())
        screen->SetActive(true);
    const PoseRing::Frame& last = kept_.FrameAt(kept_.Size() - 1);
    Engine().Journal().Record("goal_replay_started", {{"frames", kept_.Size()}, {"user", last.user}, {"bot", last.bot}});
    ShowScore();
}

void GoalReplay::OnSkipReplay_BtnClick() { Stop(); }

void GoalReplay::Stop()
{
    if (!playing_)
        return;
    playing_ = false;
    if (platform::SceneObject* screen = _screen.Get())
        screen->SetActive(false);
    Engine().Journal().Record("goal_replay_ended", {{"shown", cursor_}});
}

// The kept frames go by at the pace they were played: each for as long as it lasted then.
void GoalReplay::OnFrame()
{
    if (!playing_)
        return;
    intoFrame_ += Engine().Clock().UnscaledFrameTime();
    // One rendered frame may pass several recorded ones: with recorded frames of 0.02 s, a step of
    // 0.05 s from zero moves the cursor by two and carries 0.01 s over.
    while (cursor_ < kept_.Size() && intoFrame_ >= kept_.FrameAt(cursor_).seconds) {
        intoFrame_ -= kept_.FrameAt(cursor_).seconds;
        ++cursor_;
    }
    if (cursor_ >= kept_.Size()) {
        Stop();
        return;
    }
    ShowScore();
    Follow(Engine().Clock().UnscaledFrameTime());
}

// The shot camera keeps its angle and glides after the puck, which ends in
// the net; while the puck is out of sight it stays where it looked last.
void GoalReplay::Follow(float seconds)
{
    if (puck_ >= kept_.Objects())
        return;
    const PoseRing::Pose& puck = kept_.PosesAt(cursor_)[puck_];
    if (!puck.shown)
        return;
    // The exponential makes the glide independent of the frame rate: two half steps towards a
    // resting puck cover as much as one whole step. When the rate times the seconds is 0.1, about
    // 9.5 % of the distance goes.
    const float blend = seconds > 0.0f ? 1.0f - std::exp(-kFollowRate * seconds) : 1.0f;
    lookAt_ += (puck.position - lookAt_) * blend;
}

void GoalReplay::ShowScore()
{
    const PoseRing::Frame& frame = kept_.FrameAt(std::min(cursor_, kept_.Size() - 1));
    // Labels are rewritten only when the score changes, not in every frame.
    if (frame.user == shown_.user && frame.bot == shown_.bot)
        return;
    shown_ = frame;
    const std::string score = std::to_string(frame.user) + " : " + std::to_string(frame.bot);
    for (const auto& text : _scoreTexts)
        if (platform::Text* label = text.Get())
            label->SetContent(score);
}

// Sampling comes before borrowing, so what is recorded is the game's own poses and not replayed
// ones.
void GoalReplay::Engine_OnBeforeRender()
{
    if (recording_)
        Sample();
    if (playing_ && cursor_ < kept_.Size())
        Borrow(kept_.PosesAt(cursor_));
}

// Parents before children, as they hang now: a carried puck's world pose
// then lands where it was, whatever its carrier is shown doing.
void GoalReplay::Borrow(const PoseRing::Pose* poses)
{
    // Counts the parents above a body: 0 for a root, 2 for a grandchild. Setting a parent after
    // its child would drag the child away from its recorded world pose.
    const auto depth = [this](std::size_t i) {
        int d = 0;
        for (const platform::Transform* t = bodies_[i].Get(); t && t->Parent(); t = t->Parent())
            ++d;
        return d;
    };
    const std::size_t n = bodies_.size();
    for (std::size_t i = 0; i < n; ++i)
        order_[i] = i;
    std::stable_sort(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(n),
                     [&](std::size_t a, std::size_t b) { return depth(a) < depth(b); });
    // Local poses are saved because they can be put back in any order, while a world pose depends
    // on its parent being in place first.
    for (std::size_t i = 0; i < n; ++i)
        if (const platform::Transform* body = bodies_[i].Get())
            saved_[i] = body->Local();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = order_[k];
        platform::Transform* body = bodies_[i].Get();
        if (!body)
            continue;
        // A body that was hidden then (a puck in the net) is put out of sight.
        body->SetPosition(poses[i].shown ? poses[i].position : platform::Vector3(0.0f, -1000.0f, 0.0f));
        body->SetRotation(poses[i].rotation);
    }
    if (platform::Camera* camera = platform::Camera::Main(Object().Scene())) {
        saved_[kMostBodies] = camera->Transform().Local();
        camera->Transform().SetPosition(MainCamera::LookPosition(camera->Transform(), lookAt_));
    }
    // Panels are hidden by alpha alone, so their objects stay active; those beyond the room in
    // savedAlpha_ are left as they are.
    for (std::size_t i = 0; i < _panels.size() && i < savedAlpha_.size(); ++i)
        if (platform::CanvasGroup* panel = _panels[i].Get()) {
            savedAlpha_[i] = panel->Alpha();
            panel->SetAlpha(0.0f);
        }
    borrowed_ = true;
}

// Undoes the borrowing once the frame is drawn. Without a borrow in this frame it must do nothing,
// as the saved poses would be old ones and would throw the bodies back.
void GoalReplay::Engine_OnFrameEnd()
{
    if (!borrowed_)
        return;
    borrowed_ = false;
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        if (platform::Transform* body = bodies_[i].Get())
            body->Restore(saved_[i]);
    if (platform::Camera* camera = platform::Camera::Main(Object().Scene()))
        camera->Transform().Restore(saved_[kMostBodies]);
    for (std::size_t i = 0; i < _panels.size() && i < savedAlpha_.size(); ++i)
        if (platform::CanvasGroup* panel = _panels[i].Get())
            panel->SetAlpha(savedAlpha_[i]);
}
