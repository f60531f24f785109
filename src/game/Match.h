#pragma once
#include <cstdint>
#include <string>
#include "game/MatchType.h"
#include "platform/core/Event.h"
#include "platform/scene/SceneField.h"

// The rule object of one level: keeps the two sides' scores, runs the clock
// where its type has one and announces once that it is over. Goals count
// and clocks run only while the match is active.
class Match {
public:
    virtual ~Match() = default;

    virtual ::MatchType MatchType() const = 0;
    // Prepares the rink; the base puts the puck back at its start at once.
    virtual void Initialize();
    void Start() { _active = true; }
    // Started and not yet finished.
    bool Active() const { return _active; }
    // One frame; called whether or not the match is active.
    virtual void Update() {}

    std::int32_t UserScore() const { return userScore_; }
    std::int32_t BotScore() const { return botScore_; }

    // One point for a side, then OnScoreUpdate; nothing at all while inactive.
    void AddUserScore();
    void AddBotScore();

    platform::Event<> OnScoreUpdate;
    // Every point of any match, after its OnScoreUpdate: true for the
    // user's side (the goal word, the score's punch, the camera's shake).
    static inline platform::Event<bool> OnAnyGoal;
    // A chance close and wide, once for each: a shot off a post, or a quick
    // puck past the goal mouth and away (the crowd's "ooh", heard and seen).
    static inline platform::Event<> OnNearMiss;
    // The seconds left on the match clock, on every clock step.
    platform::Event<float> OnTimerUpdate;
    platform::Event<> OnMatchFinish;

protected:
    // A part of the level the match plays with; missing, a scene error that
    // names the Game that plays the match.
    template <typename T>
    static T& Need(T* part, const char* what)
    {
        if (!part)
            platform::SceneField::Missing(Owner(), what);
        return *part;
    }

    void UpdateTimer(float time) { OnTimerUpdate.Raise(time); }
    // Inactive first, so that whatever the finish causes no longer scores.
    void FinishMatch();
    // The clock step of the timed matches: nothing unless active with time
    // left; else count down by elapsed (never below 0), report, and finish
    // on the step that reaches 0.
    void CountDown(float& timer, float elapsed);

    bool _active = false;

private:
    static const platform::Component& Owner();
    void ScoreChanged(bool byUser);

    std::int32_t userScore_ = 0;
    std::int32_t botScore_ = 0;
};
