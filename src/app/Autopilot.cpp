#include "app/Autopilot.h"

#include <cmath>
#include "control/Joystick.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "rink/Gates.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {

constexpr float kFullPullUnits = 150.0f;
constexpr int kDragFrames = 3;
constexpr float kLead = 0.5f;              // seconds
constexpr float kFullDashDistance = 4.0f;  // units

// The rink direction as the joystick's pull: screen right is world +x,
// screen up is world +z.
platform::Vector2 Pull(const platform::Vector3& direction)
{
    return platform::Normalized(platform::Vector2(direction.x, direction.z));
}

} // namespace

Autopilot::Autopilot(platform::Engine& engine, std::uint32_t seed)
    : engine_(engine), random_(seed * 2654435761u + 0x9e3779b9u)
{
}

void Autopilot::Queue(platform::PointerEvent::Type type, const platform::Vector2& at)
{
    engine_.Input().Queue({type, at});
}

void Autopilot::QueueDue()
{
    const double now = engine_.Clock().UnscaledTime();
    switch (phase_) {
    case Phase::Resting:
        if (now >= until_)
            Begin();
        break;
    case Phase::Dragging: {
        // The finger travels from the press point to its place over a few frames.
        ++dragFrames_;
        const float t = static_cast<float>(dragFrames_) / kDragFrames;
        Queue(platform::PointerEvent::Type::Move, glm::mix(press_, finger_, t));
        if (dragFrames_ >= kDragFrames) {
            phase_ = Phase::Holding;
            until_ = now + random_.Range(0.15f, 0.35f);
        }
        break;
    }
    case Phase::Holding:
        if (now >= until_) {
            Queue(platform::PointerEvent::Type::Up, finger_);
            phase_ = Phase::Resting;
            until_ = now + random_.Range(0.2f, 0.6f);
        }
        break;
    }
}

void Autopilot::Begin()
{
    const auto joysticks = engine_.ActiveScene().FindAll<Joystick>();
    Player* user = Player::User();
    Puck* puck = Puck::Instance();
    Gates* gates = Gates::Instance();
    // Nothing to play: no joystick shown (a finished match), a keeper's turn
    // or an attack waiting for its shot, or the puck hidden after a goal.
    if (joysticks.empty() || !user || !puck || !gates || !user->CanOwn() || !puck->Object().ActiveInHierarchy()) {
        until_ = engine_.Clock().UnscaledTime() + 0.1;
        return;
    }
    const platform::Vector3 from = user->Transform().Position();
    platform::Vector2 pull;
    float strength;
    if (user->OwningPuck()) {
        const platform::Vector3 target =
            glm::mix(gates->MinAimPosition(), gates->MaxAimPosition(), random_.Range(0.3f, 0.7f));
        pull = Pull(target - from);
        strength = random_.Range(0.85f, 1.0f);
    } else {
        // Where the puck will be a moment later; harder the farther it is.
        const platform::Vector3 ahead = puck->Transform().Position() + puck->Rigidbody()->Velocity() * kLead;
        pull = Pull(ahead - from);
        strength = glm::clamp(glm::distance(ahead, from) / kFullDashDistance + random_.Range(-0.1f, 0.1f), 0.4f, 1.0f);
    }
    // A hand is never exact.
    const float wobble = glm::radians(random_.Range(-3.0f, 3.0f));
    pull = {pull.x * std::cos(wobble) - pull.y * std::sin(wobble), pull.x * std::sin(wobble) + pull.y * std::cos(wobble)};

    const platform::Input& input = engine_.Input();
    const float width = static_cast<float>(input.ScreenWidth());
    const float height = static_cast<float>(input.ScreenHeight());
    const platform::Canvas* canvas = joysticks.front()->Object().GetComponentInParent<platform::Canvas>();
    const float fullPull = kFullPullUnits * canvas->ScaleFactor();
    press_ = {width * 0.5f + random_.Range(-40.0f, 40.0f), height * 0.45f + random_.Range(-40.0f, 40.0f)};
    // The pull points from the finger back to the press point.
    finger_ = press_ - pull * (strength * fullPull);
    Queue(platform::PointerEvent::Type::Down, press_);
    phase_ = Phase::Dragging;
    dragFrames_ = 0;
}
