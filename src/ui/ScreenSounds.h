#pragma once

namespace platform {
class AudioService;
}

// What the screens sound like: a button's click, the chime of coins added
// to the balance, and the menus' tune, a phrase played again and again
// while no match is on.
class ScreenSounds {
public:
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kClick = "click";
    static constexpr const char* kMenuTune = "menu_tune";
    // The phrase's length to its last beat; its last note rings on a little past it.
    static constexpr float kMenuTuneSeconds = 4.8f;

    static void AddTo(platform::AudioService& audio);
};
