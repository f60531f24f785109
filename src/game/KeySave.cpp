#include "game/KeySave.h"

#include <algorithm>
#include <limits>
#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

platform::PreferenceStore& Store() { return platform::Engine::Current()->Store(); }

struct Range {
    std::int32_t min, max;
};

// What each integer key can hold and still mean something; the counters only
// grow from 0, and the game adds 1 to the level.
Range RangeOf(const std::string& key)
{
    if (key == KeySave::level)
        return {0, kMax - 1};
    if (key == KeySave::coins || key == KeySave::tournamentsWin || key == KeySave::tournamentTeamId)
        return {0, kMax};
    return {kMin, kMax};
}

} // namespace

std::int32_t KeySave::GetInt(const std::string& key)
{
    const Range range = RangeOf(key);
    return Store().GetInt(key, 0, range.min, range.max);
}

bool KeySave::HasInt(const std::string& key)
{
    const Range range = RangeOf(key);
    return Store().HasInt(key, range.min, range.max);
}

void KeySave::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }

// The sums are held within what the key can mean, as the balance is: a
// level that wrapped would read as missing and send the player back to the
// tutorial.
void KeySave::AddInt(const std::string& key, std::int32_t value)
{
    SetHeld(key, std::int64_t(GetInt(key)) + value);
}

void KeySave::SubstractInt(const std::string& key, std::int32_t value)
{
    SetHeld(key, std::int64_t(GetInt(key)) - value);
}

void KeySave::SetHeld(const std::string& key, std::int64_t value)
{
    const Range range = RangeOf(key);
    SetInt(key, static_cast<std::int32_t>(std::clamp<std::int64_t>(value, range.min, range.max)));
}

std::int32_t KeySave::Coins() { return GetInt(coins); }

std::int32_t KeySave::CoinsPlus(std::int32_t amount)
{
    // The 64-bit sum cannot overflow before it is clamped: 2147483640 plus 50 gives 2147483647.
    const std::int64_t sum = std::int64_t(Coins()) + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, kMin, kMax));
}

void KeySave::SetCoins(std::int32_t value)
{
    // Storing first lets a handler that calls Coins() read the new balance.
    SetInt(coins, value);
    OnChangeCoins.Raise(value);
}
