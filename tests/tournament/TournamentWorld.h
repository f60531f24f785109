#pragma once
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "app/TempFolder.h"
#include "game/KeySave.h"
#include "game/LevelLoader.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/SeededRandom.h"
#include "platform/store/PreferenceStore.h"
#include "support/ClassWideState.h"
#include "tournament/Tournament.h"

// Integer draws taken from a script while it lasts, then from a seeded
// source; every integer draw is noted with its range.
class ScriptedRandom final : public platform::Random {
public:
    struct Draw {
        int min, max, result;
        bool operator==(const Draw&) const = default;
    };

    explicit ScriptedRandom(std::uint32_t seed = 1) : fallback_(seed) {}

    float Value() override { return fallback_.Value(); }
    float Range(float min, float max) override { return fallback_.Range(min, max); }
    int Range(int min, int max) override
    {
        int result = fallback_.Range(min, max);
        if (!script.empty()) {
            result = script.front();
            script.pop_front();
            EXPECT_TRUE(result >= min && result < max) << "scripted " << result << " for [" << min << ", " << max << ")";
        }
        draws.push_back({min, max, result});
        return result;
    }
    glm::vec3 InsideUnitSphere() override { return fallback_.InsideUnitSphere(); }

    std::deque<int> script;
    std::vector<Draw> draws;

private:
    platform::SeededRandom fallback_;
};

inline std::ostream& operator<<(std::ostream& out, const ScriptedRandom::Draw& d)
{
    return out << "[" << d.min << ", " << d.max << ") -> " << d.result;
}

// A build of a loader, one level and the "Tournament" scene, the last two
// holding a Tournament with `teams` teams ("Team0", ...), five leagues and six
// stage titles, written to a temp folder; and an engine running it.
class TournamentWorld {
public:
    // edit changes the Tournament's scene values before the files are written.
    explicit TournamentWorld(int teams = 13, std::uint32_t seed = 1,
                             const std::function<void(nlohmann::json&)>& edit = {})
    {
        ResetClassWideState();
        const auto write = [&](const std::string& file, const nlohmann::json& doc) {
            std::ofstream(folder_.File("scenes/" + file)) << doc.dump();
        };
        std::filesystem::create_directories(folder_.Path() / "scenes");
        nlohmann::json tournament = {{"type", "Tournament"}};
        for (int i = 0; i < teams; ++i) {
            tournament["_teamsNames"].push_back("Team" + std::to_string(i));
            tournament["_teamsFlags"].push_back("Flag" + std::to_string(i));
        }
        tournament["_gamesNames"] = {"Group", "Final", "Semifinal", "Quarterfinal", "Last 16", "Last 32"};
        tournament["_leaguesNames"] = {"Bronze", "Silver", "Gold", "Platinum", "Diamond"};
        tournament["_leaguesPrices"] = {100, 200, 300, 400, 500};
        if (edit)
            edit(tournament);
        const nlohmann::json holder = {{"objects", {{{"name", "Tournament"}, {"components", {tournament}}}}}};
        write("build.json", {{"scenes", {"Loader", "Level1", "Tournament"}}});
        write("Loader.json", {{"objects", nlohmann::json::array()}});
        write("Level1.json", holder);
        write("Tournament.json", holder);

        platform::EngineSettings settings;
        settings.assetsDir = folder_.Path().string();
        engine_ = std::make_unique<platform::Engine>(settings);
        auto random = std::make_unique<ScriptedRandom>(seed);
        random_ = random.get();
        engine_->SetRandom(std::move(random));
    }

    platform::Engine& Engine() { return *engine_; }
    platform::PreferenceStore& Store() { return engine_->Store(); }
    ScriptedRandom& Random() { return *random_; }
    const std::vector<std::string>& Lines() { return engine_->Log().Lines(); }
    std::vector<std::string> LinesSince(std::size_t mark)
    {
        return std::vector<std::string>(Lines().begin() + std::ptrdiff_t(mark), Lines().end());
    }

    void Load(const std::string& scene) { engine_->Scenes().LoadNow(scene); }
    // Carries out a load that the tournament asked for.
    std::string Frame()
    {
        engine_->Frame();
        return engine_->Scenes().ActiveName();
    }
    // What the game does when a tournament match ends without a draw.
    void Play(std::int32_t team1Score)
    {
        Tournament::MatchInfo()->SetTeam1Score(team1Score);
        Tournament::MatchInfo()->SetState(Tournaments::MatchState::Played);
        Tournament::FinishMatch();
    }
    // What the result panel's button does.
    void Next()
    {
        if (Tournament::Active)
            LevelLoader::LoadTournamentLevel();
        else
            LevelLoader::LoadLevel();
        Frame();
    }
    void StoreTournament(const std::string& text) { Store().SetString(KeySave::tournament, text); }
    std::string Stored() { return Store().GetString(KeySave::tournament, "<absent>"); }

private:
    TempFolder folder_;
    std::unique_ptr<platform::Engine> engine_;
    ScriptedRandom* random_ = nullptr;
};
