#pragma once
#include <cstdint>
#include <string>

// Pays coins won on the ice: into the stored balance (telling its listeners
// and the run's report, with where the coins came from) and into the level's
// own count. A frame's payouts are saved together when it ends.
class CoinPayout {
public:
    CoinPayout() = delete;

    // source: "pickup" for a coin collected, "multiplier" for a multiplier goal.
    static void Pay(std::int32_t amount, const std::string& source);
};
