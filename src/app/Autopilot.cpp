#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include "control/Joystick.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rink/Gates.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {

constexpr float kFullPullUnits = 150.0f;
constexpr int kDragFrames = 3;
constexpr float kLead = 0.5f;              // seconds
constexpr float kFullDashDistance = 2.5f;  // units
// The share of shots let go while the finger still sweeps onto the aim, how
// fast a drag turns then (degrees a frame), and for how many frames.
constexpr float kSweptShare = 0.5f;
constexpr float kSlowestSweep = 1.0f;
constexpr float kFastestSweep = 16.0f;
constexpr int kSweepFrames = 3;

// The handlers of the buttons that lead on through the game.
constexpr const char* kNext[] = {"OnWinPanel_BtnClick", "OnLosePanel_BtnClick"};
constexpr const char* kTournament = "OnTournament_BtnClick";
// Buying asks first where the screens confirm it: the ask, then the yes.
constexpr const char* kBuy[] = {"OnAskBuy_BtnClick", "OnBuy_BtnClick"};
constexpr const char* kClose = "OnClose_BtnClick";

// The component a button calls method on, or none.
const platform::Component* Calls(const platform::Button& button, const char* method)
{
    for (const platform::MethodBinding& binding : button.Bindings())
        if (binding.Method() == method && binding.Target())
            return binding.Target();
    return nullptr;
}

// Distance of point from the segment a-b in the rink plane.
float DistanceFromSegment(platform::Vector3 point, platform::Vector3 a, platform::Vector3 b)
{
    const platform::Vector2 p(point.x, point.z), s(a.x, a.z), e(b.x, b.z);
    const platform::Vector2 along = e - s;
    const float length2 = glm::dot(along, along);
    const float t = length2 > 0.0f ? glm::clamp(glm::dot(p - s, along) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, s + along * t);
}

// The rink direction as the joystick's pull: screen right is world +x,
// screen up is world +z.
platform::Vector2 Pull(const platform::Vector3& direction)
{
    return platform::Normalized(platform::Vector2(direction.x, direction.z));
}

} // namespace

Autopilot::Autopilot(platform::Engine& engine, std::uint32_t seed, bool enterTournaments)
    : engine_(engine), random_(seed * 2654435761u + 0x9e3779b9u), enterTournaments_(enterTournaments)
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
    case Phase::Resting: {
        // A person who has just taken the puck looks up before the shot,
        // which a quick bot punishes more often than a slow one.
        const Player* user = Player::User();
        const bool carrying = user && user->OwningPuck();
        if (carrying && !carrying_)
            until_ = now + random_.Range(0.8f, 1.2f);
        carrying_ = carrying;
        if (now < until_)
            break;
        if (PressButton())
            until_ = now + random_.Range(0.4f, 0.8f);
        else
            Begin();
        break;
    }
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
        if (now < until_)
            break;
        if (sweepPerFrame_ != 0.0f) {
            phase_ = Phase::Sweeping;
            sweepFrames_ = 0;
            break;
        }
        Release(now);
        break;
    case Phase::Sweeping:
        // The finger turns on each frame and lets go on the aim, still turning.
        finger_ = Turned(finger_, sweepPerFrame_);
        if (++sweepFrames_ < kSweepFrames)
            Queue(platform::PointerEvent::Type::Move, finger_);
        else
            Release(now);
        break;
    }
}

void Autopilot::Release(double now)
{
    Queue(platform::PointerEvent::Type::Up, finger_);
    phase_ = Phase::Resting;
    until_ = now + random_.Range(0.2f, 0.6f);
}

platform::Vector2 Autopilot::Turned(const platform::Vector2& finger, float radians) const
{
    const platform::Vector2 d = finger - press_;
    const float c = std::cos(radians), s = std::sin(radians);
    return press_ + platform::Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
}

void Autopilot::Look()
{
    const platform::Scene& scene = engine_.ActiveScene();
    if (seenScene_ == scene.Serial() && seenVersion_ == scene.Version())
        return;
    seenScene_ = scene.Serial();
    seenVersion_ = scene.Version();
    scene.FindAll(buttons_);
    joystick_ = nullptr;
    for (const platform::SceneObject* root : scene.Roots())
        if ((joystick_ = root->GetComponentInChildren<Joystick>()))
            break;
}

void Autopilot::Begin()
{
    Look();
    const Joystick* joystick = joystick_;
    Player* user = Player::User();
    Puck* puck = Puck::Instance();
    Gates* gates = Gates::Instance();
    // Nothing to play: no joystick shown (a finished match), a keeper's turn
    // or an attack waiting for its shot, or the puck hidden after a goal.
    if (!joystick || !user || !puck || !gates || !user->CanOwn() || !puck->Object().ActiveInHierarchy()) {
        until_ = engine_.Clock().UnscaledTime() + 0.1;
        return;
    }
    const platform::Vector3 from = user->Transform().Position();
    platform::Vector2 pull;
    float strength;
    if (user->OwningPuck()) {
        pull = Pull(ShotTarget(*user, Player::Bot(), *gates) - from);
        strength = random_.Range(0.9f, 1.0f);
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
    const platform::Canvas* canvas = joystick->Object().GetComponentInParent<platform::Canvas>();
    const float fullPull = kFullPullUnits * canvas->ScaleFactor();
    press_ = {width * 0.5f + random_.Range(-40.0f, 40.0f), height * 0.45f + random_.Range(-40.0f, 40.0f)};
    // The pull points from the finger back to the press point.
    finger_ = press_ - pull * (strength * fullPull);
    sweepPerFrame_ = 0.0f;
    if (user->OwningPuck() && random_.Value() < kSweptShare) {
        // The drag comes round onto the aim from one side or the other.
        const float side = random_.Value() < 0.5f ? -1.0f : 1.0f;
        sweepPerFrame_ = side * glm::radians(random_.Range(kSlowestSweep, kFastestSweep));
        finger_ = Turned(finger_, -sweepPerFrame_ * kSweepFrames);
    }
    Queue(platform::PointerEvent::Type::Down, press_);
    phase_ = Phase::Dragging;
    dragFrames_ = 0;
}

platform::Vector3 Autopilot::ShotTarget(const Player& user, const Player* bot, const Gates& gates)
{
    // The clearest of a few lines: straight at spots of the goal mouth, or
    // off a side board when the bot stands in the way, as a person shoots
    // past a defender. A keeper in goal is not in the way of anything.
    const platform::Vector3 from = user.Transform().Position();
    const bool blocking = bot && bot->CanOwn();
    const platform::Vector3 botAt = blocking ? bot->Transform().Position() : platform::Vector3(1e6f);
    const Puck* puck = Puck::Instance();
    platform::PhysicsWorld* world = engine_.Physics();

    platform::Vector3 best = glm::mix(gates.MinAimPosition(), gates.MaxAimPosition(), 0.5f);
    float bestClearance = -1.0f;
    const auto consider = [&](const platform::Vector3& aim, float clearance) {
        if (clearance > bestClearance) {
            bestClearance = clearance;
            best = aim;
        }
    };
    for (float t : {0.2f, 0.35f, 0.5f, 0.65f, 0.8f}) {
        const platform::Vector3 spot = glm::mix(gates.MinAimPosition(), gates.MaxAimPosition(), t);
        // Straight shots are the surer ones: they win a tie by a little.
        consider(spot, DistanceFromSegment(botAt, from, spot) + 0.3f);
    }
    if (world && puck) {
        const platform::Vector3 spot = glm::mix(gates.MinAimPosition(), gates.MaxAimPosition(), random_.Range(0.35f, 0.65f));
        const platform::Vector3 origin = puck->Transform().Position();
        const float forward = spot.z - from.z;
        for (const float side : {-1.0f, 1.0f}) {
            const auto wall = world->Raycast(origin, platform::Vector3(side, 0.0f, 0.0f), 30.0f);
            const platform::Collider* puckCollider = puck->Object().GetComponent<platform::Collider>();
            if (!wall || !puckCollider || std::abs(forward) < 1.0f)
                continue;
            // The puck's centre turns at the board less its radius; the board
            // gives back only part of the speed across it.
            const float wallX = wall->point.x - side * 0.2f;
            const float bounce = std::max(0.2f, wall->collider->Bounciness() * puckCollider->Bounciness());
            const float before = std::abs(wallX - from.x), after = std::abs(wallX - spot.x);
            const float turnZ = from.z + forward * before / (before + after / bounce);
            const platform::Vector3 turn(wallX, from.y, turnZ);
            const float clearance = std::min(DistanceFromSegment(botAt, from, turn), DistanceFromSegment(botAt, turn, spot));
            const platform::Vector3 aim = from + platform::Vector3(side * (before + after / bounce), 0.0f, forward);
            consider(aim, clearance);
        }
    }
    return best;
}

void Autopilot::Tap(const platform::Button& button)
{
    const platform::Vector2 at = platform::RectTransform::ScreenRectOf(button.Object()).Center();
    Queue(platform::PointerEvent::Type::Down, at);
    Queue(platform::PointerEvent::Type::Up, at);
}

bool Autopilot::PressButton()
{
    Look();
    const std::vector<platform::Button*>& buttons = buttons_;
    for (platform::Button* button : buttons) {
        if (!button->IsInteractable())
            continue;
        for (const char* next : kNext)
            if (Calls(*button, next)) {
                Tap(*button);
                return true;
            }
        for (const char* buy : kBuy)
            if (Calls(*button, buy)) {
                Tap(*button);
                return true;
            }
        if (enterTournaments_ && Calls(*button, kTournament) && !tournamentTapped_) {
            tournamentTapped_ = button;
            Tap(*button);
            return true;
        }
    }
    // A buy panel open with its buy button out of reach (too few coins): close it.
    for (platform::Button* buy : buttons) {
        const platform::Component* panel = Calls(*buy, kBuy[0]) ? Calls(*buy, kBuy[0]) : Calls(*buy, kBuy[1]);
        if (!panel || buy->IsInteractable())
            continue;
        for (platform::Button* close : buttons)
            if (close->IsInteractable() && Calls(*close, kClose) == panel) {
                Tap(*close);
                return true;
            }
    }
    return false;
}
