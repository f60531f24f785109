#pragma once
#include <string>
#include <utility>
#include <vector>
#include "platform/core/Math.h"
#include "platform/scene/FieldTraits.h"
#include "platform/ui/MethodBinding.h"

namespace platform {

// Values at times in seconds, sorted by time, sampled with straight lines
// between them and held before the first and after the last.
template <typename T>
struct Keyframes {
    std::vector<std::pair<float, T>> keys;

    bool Empty() const { return keys.empty(); }
    float End() const { return keys.empty() ? 0.0f : keys.back().first; }
    T Sample(float time) const
    {
        if (time <= keys.front().first)
            return keys.front().second;
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time < keys[i].first) {
                const auto& [t0, v0] = keys[i - 1];
                const auto& [t1, v1] = keys[i];
                return v0 + (v1 - v0) * ((time - t0) / (t1 - t0));
            }
        }
        return keys.back().second;
    }
};

// A method call at a time of a state's clip.
struct AnimationEvent {
    float time = 0.0f;
    MethodBinding call;
};

// A named state of an Animator with its clip: keyframed tracks for the
// opacity of the object's CanvasGroup ("fade"), the x and y of its local scale
// ("scale") and the anchored position of its RectTransform ("slide"), and
// animation events. Scene files write
//   {"name": "Close", "length": 0.25,
//    "fade": [[0, 1], [0.25, 0]], "scale": [[0, [1, 1]], [0.25, [0.8, 0.8]]],
//    "events": [{"time": 0.25, "object": "UI/Win", "component": "AnimatedUIPanel",
//                "method": "OnAnimationClose"}]}
// The length defaults to the latest key or event; "loop": true repeats the
// clip; "next" names a state to play once a clip that does not loop ends.
struct AnimatorState {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::string next;
    Keyframes<float> fade;
    Keyframes<Vector2> scale;
    Keyframes<Vector2> slide;
    std::vector<AnimationEvent> events;  // by time
};

template <>
struct FieldTraits<AnimatorState> {
    static constexpr const char* kName = "animator state";
    static void Read(AnimatorState& out, const nlohmann::json& v, LoadContext& ctx);
};

} // namespace platform
