#pragma once
#include <cstdint>

// Tells the user's player from the bot's.
enum class ControlIdentefier : std::int32_t { User = 0, Bot = 1 };
