#pragma once
// The game's steps that save several keys (a level's settlement, a purchase, a
// tournament match's result and end), played through the real game from a
// saved state the way a player would: the stories the store's crash tests
// stop at every file call of.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

using StoreState = std::map<std::string, platform::PreferenceStore::Value>;

nlohmann::json ToJson(const StoreState& state);

// The game on a store file, noting the store at the end of every frame and
// after every scene load.
class StoryRun {
public:
    explicit StoryRun(const std::string& storePath);

    void Load(const std::string& scene);
    // Waits half a second for the panels to open, then taps the button.
    void Click(const std::string& button);
    // The first touch starts the match; the bot is kept still so that only
    // the story scores.
    void StartMatch();
    // Scores the goals and plays on until the match has ended and settled.
    void FinishMatch(int user, int bot);

    platform::Engine& Engine() { return engine_; }
    const std::vector<StoreState>& States() const { return states_; }

private:
    void Tap(platform::Vector2 at);
    void Note();

    platform::Engine engine_;
    std::vector<StoreState> states_;
};

struct Story {
    const char* name;
    StoreState saved;  // the store it starts from
    std::function<void(StoryRun&)> play;
    // What the uninterrupted run leaves: the value's text holds this ("" for absent).
    std::map<std::string, std::string> end;
};

void PrintTo(const Story& story, std::ostream* out);

const std::vector<Story>& StepStories();

// A store file holding the story's saved state, closed (its log folded in).
void WriteSavedState(const Story& story, const std::string& path);

// The uninterrupted run's last state (as JSON) holds what the story is about.
void ExpectStoryEnd(const Story& story, const nlohmann::json& last);
