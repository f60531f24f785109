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
}

RinkWatch::~RinkWatch()
{
    engine_.OnFrameEnd.Remove(this, &RinkWatch::Engine_OnFrameEnd);
    if (Puck* puck = puck_.Get()) {
        puck->OnHit.Remove(this, &RinkWatch::Puck_OnHit);
        puck->OnPushed.Remove(this, &RinkWatch::Puck_OnPushed);
    }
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
        puckVelocityKnown_ = false;
        if (puck) {
            puck->OnHit.Add(this, &RinkWatch::Puck_OnHit);
            puck->OnPushed.Add(this, &RinkWatch::Puck_OnPushed);
        }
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
        lastPuckVelocity_ = puck->Rigidbody()->Velocity();
        puckVelocityKnown_ = true;
    } else {
        puckVelocityKnown_ = false;
    }
    seen_.outside += outside && !wasOutside_;
    wasOutside_ = outside;
}

// Against what does not move (a board, a post, the net, a cube), the puck
// comes off no faster along the normal than it went in. Its velocity at the
// last frame's end is at most two steps old: only drag and its cap act on it
// in between, and both slow it.
void RinkWatch::Puck_OnHit(const platform::Contact& contact)
{
    if (!puckVelocityKnown_ || contact.OtherBody())
        return;
    const float in = -glm::dot(lastPuckVelocity_, contact.normal);
    const float out = glm::dot(contact.relativeVelocity, contact.normal);
    if (in > 0.0f && out > in + kBounceSlack)
        ++seen_.gainedBounce;
}

void RinkWatch::Puck_OnPushed() { puckVelocityKnown_ = false; }
