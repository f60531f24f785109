#pragma once
#include <cstdint>
#include <string>
#include "platform/core/Event.h"

// The one place that names the saved keys and wraps the coin balance, so that
// every writer of the balance also tells the coin display.
class KeySave {
public:
    KeySave() = delete;

    static inline const std::string level = "level";
    static inline const std::string coins = "coins";
    static inline const std::string tournament = "tournament";
    static inline const std::string tournamentMatch = "tournamentMatch";
    static inline const std::string tournamentsWin = "tournamentsWin";
    static inline const std::string completeTutorial = "completeTutorial";
    static inline const std::string tournamentTeamId = "tournamentTeamId";
    static inline const std::string botSubstractLevel = "botSubstractLevel";
    // 0: the player turned sound off; absent or any other value: on.
    static inline const std::string sound = "sound";
    // 1: the player asked for less motion, 0: for full motion; absent: as the system asks.
    static inline const std::string reducedMotion = "reducedMotion";

    static inline platform::Event<std::int32_t> OnChangeCoins;

    // The saved integer, or 0 when it is absent or cannot be used: a string,
    // or a number out of what the key can mean (a negative level or balance,
    // a level whose next one does not fit).
    static std::int32_t GetInt(const std::string& key);
    // Whether the key holds an integer GetInt would use.
    static bool HasInt(const std::string& key);
    static void SetInt(const std::string& key, std::int32_t value);
    // Held within what the key can mean (see GetInt), never wrapping.
    static void AddInt(const std::string& key, std::int32_t value);
    static void SubstractInt(const std::string& key, std::int32_t value);

    static std::int32_t Coins();
    // The balance plus amount, held at the largest balance the store keeps.
    static std::int32_t CoinsPlus(std::int32_t amount);
    // Stores the balance, then raises OnChangeCoins, also when it did not change.
    static void SetCoins(std::int32_t value);

private:
    static void SetHeld(const std::string& key, std::int64_t value);
};
