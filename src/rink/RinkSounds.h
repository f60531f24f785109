#pragma once

namespace platform {
class AudioService;
}

// What the rink sounds like: the stick's hit of a shot, the puck's knock on
// the boards and the ring of a goal post, a skate's stroke on the ice.
class RinkSounds {
public:
    static constexpr const char* kStickHit = "stick_hit";
    static constexpr const char* kBoard = "board";
    static constexpr const char* kPost = "post";
    static constexpr const char* kSkate = "skate";

    static void AddTo(platform::AudioService& audio);
};
