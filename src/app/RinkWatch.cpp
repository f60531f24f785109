#include "app/RinkWatch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <glm/geometric.hpp>
#include "platform/engine/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/Rigidbody.h"
#include "rink/Goalkeeper.h"
#include "rink/Player.h"
#include "rink/Puck.h"

namespace {

// Room for rounding: a cap is broken by more than this share of it, a bounce
// gains more than this much, a puck is outside past this much.
constexpr float kCapSlack = 0.01f;
constexpr float kBounceSlack = 0.05f;  // units per second
constexpr float kFaceSlack = 0.01f;    // units

bool Finite(const platform::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

RinkWatch::RinkWatch(platform::Engine& engine) : engine_(engine)
{
    engine_.OnFrameEnd.Add(this, &RinkWatch::Engine_OnFrameEnd);
    engine_.OnBeforePhysicsStep.Add(this, &RinkWatch::Engine_OnBeforePhysicsStep);
}

RinkWatch::~RinkWatch()
{
    engine_.OnFrameEnd.Remove(this, &RinkWatch::Engine_OnFrameEnd);
    engine_.OnBeforePhysicsStep.Remove(this, &RinkWatch::Engine_OnBeforePhysicsStep);
    if (Puck* puck = puck_.Get())
        puck->OnHit.Remove(this, &RinkWatch::Puck_OnHit);
}

void RinkWatch::MeasureRink(platform::Scene& scene)
{
    measuredSerial_ = scene.Serial();
    hasRink_ = false;
    halfWidth_ = halfLength_ = 1e9f;
    for (const platform::BoxCollider* box : scene.FindAll<platform::BoxCollider>()) {
        const platform::SceneObject& o = box->Object();
        if (box->IsTrigger() || o.Name().rfind("Board", 0) != 0)
            continue;
        const platform::Vector3 centre = o.Transform().TransformPoint(box->Center());
        const platform::Vector3 half = box->Size() * o.Transform().LossyScale() * 0.5f;
        // A board is thin across the rink: its inner face is the side nearer the middle.
        if (half.x < half.z)
            halfWidth_ = std::min(halfWidth_, std::abs(centre.x) - half.x);
        else
            halfLength_ = std::min(halfLength_, std::abs(centre.z) - half.z);
        hasRink_ = true;
    }
}

void RinkWatch::Engine_OnFrameEnd()
{
    platform::Scene& scene = engine_.ActiveScene();
    if (scene.Serial() != measuredSerial_)
        MeasureRink(scene);

    Puck* puck = Puck::Instance();
    if (puck != puck_.Get()) {
        puck_ = puck;
        if (puck)
            puck->OnHit.Add(this, &RinkWatch::Puck_OnHit);
    }

    bool notFinite = false;
    std::vector<const void*> tooFast;
    for (const platform::Rigidbody* body : scene.FindAll<platform::Rigidbody>()) {
        if (!body->Enabled())
            continue;
        const platform::Vector3 p = body->Position(), v = body->Velocity();
        notFinite = notFinite || !Finite(p) || !Finite(v);
        const platform::SceneObject& o = body->Object();
        float cap = 0.0f;
        if (const Puck* free = o.GetComponent<Puck>(); free && !body->IsKinematic())
            cap = free->MaxSpeed();
        else if (const Player* player = o.GetComponent<Player>(); player && !body->IsKinematic())
            cap = player->DashSpeed();
        else if (const Goalkeeper* keeper = o.GetComponent<Goalkeeper>())
            cap = keeper->GlideSpeed();
        if (cap > 0.0f && glm::length(v) > cap * (1.0f + kCapSlack))
            tooFast.push_back(body);
    }
    for (const void* body : tooFast)
        if (std::find(wasTooFast_.begin(), wasTooFast_.end(), body) == wasTooFast_.end())
            ++seen_.tooFast;
    wasTooFast_ = std::move(tooFast);
    seen_.notFinite += notFinite && !wasNotFinite_;
    wasNotFinite_ = notFinite;

    bool outside = false;
    if (puck && puck->Object().ActiveInHierarchy() && !puck->Rigidbody()->IsKinematic()) {
        const platform::Vector3 p = puck->Rigidbody()->Position();
        outside = p.y < 0.0f || (hasRink_ && (std::abs(p.x) > halfWidth_ + kFaceSlack ||
                                              std::abs(p.z) > halfLength_ + kFaceSlack));
    }
    seen_.outside += outside && !wasOutside_;
    wasOutside_ = outside;
}

// The puck as the step takes it, after everything the game did to it
// before the step (a push, its cap).
void RinkWatch::Engine_OnBeforePhysicsStep()
{
    const Puck* puck = puck_.Get();
    stepVelocityKnown_ = puck && puck->Object().ActiveInHierarchy() && !puck->Rigidbody()->IsKinematic();
    if (stepVelocityKnown_)
        stepVelocity_ = puck->Rigidbody()->Velocity();
}

// Against what has no body (a board, a post, the net, a cube: to the step
// they stand still, even a goal that turns between steps), a contact that
// pushed the puck leaves it no faster along its normal than it came in at
// the step's start. One that only touched is not judged: in a corner or
// against a post beside the net, another contact did the work, and its push
// shows along every nearby normal.
void RinkWatch::Puck_OnHit(const platform::Contact& contact)
{
    if (!stepVelocityKnown_ || contact.OtherBody() || contact.impulse <= 0.0f)
        return;
    const float in = -glm::dot(stepVelocity_, contact.normal);
    const float out = glm::dot(contact.relativeVelocity, contact.normal);
    if (in > 0.0f && out > in + kBounceSlack)
        ++seen_.gainedBounce;
}
