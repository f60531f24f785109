#include "control/BotStates/BotControlState.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include "control/BotPlayerControl.h"
#include "game/KeySave.h"
#include "rink/Player.h"

namespace BotStates {

void BotControlState::Start(BotPlayerControl& botControl)
{
    _botControl = &botControl;
    CalculateBotLevel();
    OnStart();
}

void BotControlState::CalculateBotLevel()
{
    // The saved level counts completed levels; each lost tournament lowers
    // the offset and so raises the bot.
    // Worked out wide: an edited offset may be as large as a 32-bit integer gets.
    const std::int64_t level =
        std::int64_t(KeySave::GetInt(KeySave::level)) - KeySave::GetInt(KeySave::botSubstractLevel) + 1;
    _botLevel = BotLevelByLevel(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(level, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

std::int32_t BotControlState::BotLevelByLevel(std::int32_t level) const
{
    for (std::size_t i = 0; i < _botLevelsByGameLevel.size(); ++i)
        if (_botLevelsByGameLevel[i] >= level)
            return static_cast<std::int32_t>(i);
    return static_cast<std::int32_t>(_botLevelsByGameLevel.size() - 1);
}

::Player& BotControlState::Player() const { return *_botControl->Player(); }

} // namespace BotStates
