#pragma once
#include <array>
#include <cstdint>

class BotPlayerControl;
class Player;

namespace BotStates {

// One behaviour of the bot, carrying the bot level (0 weakest to 19
// strongest) that follows the level number through the difficulty table.
class BotControlState {
public:
    virtual ~BotControlState() = default;

    // Stores the owner, fixes the bot level, then OnStart.
    void Start(BotPlayerControl& botControl);
    void Update() { OnUpdate(); }
    void Break() { OnBreak(); }

    std::int32_t BotLevel() const { return _botLevel; }

protected:
    BotControlState() = default;

    virtual void OnStart() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnBreak() = 0;

    // The first bot level whose table entry reaches level; 19 above the table.
    std::int32_t BotLevelByLevel(std::int32_t level) const;

    ::Player& Player() const;

    // Index: bot level; entry: the highest level number that still gets it.
    const std::array<std::int32_t, 20> _botLevelsByGameLevel{2,  5,  8,  12, 15, 18, 22, 25, 28, 30,
                                                             33, 35, 38, 40, 42, 45, 48, 50, 55, 60};
    std::int32_t _botLevel = 0;
    BotPlayerControl* _botControl = nullptr;  // the owner, which outlives its states

private:
    // From the saved progress and the tournament's difficulty offset.
    void CalculateBotLevel();
};

} // namespace BotStates
