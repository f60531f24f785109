#include "game/KeySave.h"

#include "platform/core/Engine.h"
#include "platform/store/PreferenceStore.h"

namespace {
platform::PreferenceStore& Store() { return platform::Engine::Current()->Store(); }
} // namespace

std::int32_t KeySave::GetInt(const std::string& key) { return Store().GetInt(key, 0); }

void KeySave::SetInt(const std::string& key, std::int32_t value) { Store().SetInt(key, value); }

// The sums wrap like the 32-bit integers they are stored as.
void KeySave::AddInt(const std::string& key, std::int32_t value)
{
    SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetInt(key)) + static_cast<std::uint32_t>(value)));
}

void KeySave::SubstractInt(const std::string& key, std::int32_t value)
{
    SetInt(key, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetInt(key)) - static_cast<std::uint32_t>(value)));
}

std::int32_t KeySave::Coins() { return GetInt(coins); }

void KeySave::SetCoins(std::int32_t value)
{
    SetInt(coins, value);
    OnChangeCoins.Raise(value);
}
