#include "platform/fracture/MeshFracture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/fracture/FractureCutter.h"
#include "platform/render/FadeAway.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

constexpr float kUpwardKick = 0.5f;   // share of up in each piece's flight direction
constexpr float kSmallestPiece = 0.02f;  // edge of a piece's box, however thin the piece
constexpr float kLightestPiece = 0.01f;

void DisableColliders(SceneObject& object)
{
    for (const auto& component : object.Components())
        if (auto* collider = ComponentCast<Collider>(component.get()))
            collider->SetEnabled(false);
    for (const platform::Transform* child : object.Transform().Children())
        DisableColliders(child->Object());
}

MeshRenderer* RendererOf(const SceneObject& object)
{
    if (MeshRenderer* own = object.GetComponent<MeshRenderer>())
        return own;
    return object.GetComponentInChildren<MeshRenderer>();
}

// The highest point of the pieces as they lie, before they fly.
float Top(const std::vector<FractureCutter::Piece>& pieces, const Vector3& origin, const Quaternion& rotation)
{
    float top = origin.y;
    for (const FractureCutter::Piece& piece : pieces) {
        const auto [lo, hi] = piece.mesh.Bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 c(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            top = std::max(top, origin.y + (rotation * (piece.centre + c)).y);
        }
    }
    return top;
}

// A piece's throw: outward from the centre, never down into the ice, a
// little up, but never faster upward than takes it back to the prop's top
// (the rest of its speed goes outward), so a prop no taller than the boards
// keeps its pieces inside them.
Vector3 Blast(const Vector3& offset, float speed, float highestRise)
{
    const Vector3 outward = Normalized(Vector3(offset.x, std::max(offset.y, 0.0f), offset.z));
    Vector3 v = Normalized(outward + kUp * kUpwardKick) * speed;
    if (v.y <= highestRise)
        return v;
    const Vector3 flat = Normalized(Vector3(v.x, 0.0f, v.z));
    const float across = std::sqrt(speed * speed - highestRise * highestRise);
    return (flat == Vector3(0.0f) ? Vector3(1.0f, 0.0f, 0.0f) : flat) * across + kUp * highestRise;
}

} // namespace

void MeshFracture::Fracture(SceneObject& object)
{
    if (object.Destroying())
        return;
    DisableColliders(object);
    Throw(object);
    object.Scene().Destroy(object);
}

void MeshFracture::Throw(SceneObject& object)
{
    MeshRenderer* source = RendererOf(object);
    if (!source || !source->Enabled() || !source->Object().ActiveInHierarchy())
        return;
    const platform::Transform& from = source->Transform();
    const std::vector<FractureCutter::Piece> pieces =
        FractureCutter::Cut(source->Mesh(), from.LossyScale(), targetFragments_, random_);
    if (pieces.empty())
        return;

    float volume = 0.0f;
    for (const FractureCutter::Piece& piece : pieces)
        volume += piece.volume;
    const Rigidbody* body = object.GetComponent<Rigidbody>();
    const float mass = body ? body->Mass() : volume * kDensity;
    const Vector3 carried = body && !body->IsKinematic() ? body->Velocity() : Vector3(0.0f);
    MaterialPropertyBlock overrides;
    source->GetPropertyBlock(overrides);

    const Vector3 origin = from.Position();
    const Quaternion rotation = from.Rotation();
    const float top = Top(pieces, origin, rotation);
    Scene& scene = object.Scene();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FractureCutter::Piece& piece = pieces[i];
        SceneObject& fragment = scene.CreateObject(object.Name() + " piece " + std::to_string(i + 1));
        const Vector3 offset = rotation * piece.centre;
        fragment.Transform().SetPosition(origin + offset);
        fragment.Transform().SetRotation(rotation);

        MeshRenderer& renderer = fragment.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::make_shared<const platform::Mesh>(piece.mesh));
        renderer.Materials() = source->Materials();
        renderer.SetPropertyBlock(overrides);

        const auto [lo, hi] = piece.mesh.Bounds();
        BoxCollider& box = fragment.AddComponent<BoxCollider>();
        box.SetSize(glm::max(hi - lo, Vector3(kSmallestPiece)));
        box.SetCenter((lo + hi) * 0.5f);
        box.SetBounciness(0.3f);

        Rigidbody& rb = fragment.AddComponent<Rigidbody>();
        const float share = volume > 0.0f ? piece.volume / volume : 1.0f / static_cast<float>(pieces.size());
        rb.SetMass(std::max(mass * share, kLightestPiece));
        fragment.AddComponent<FadeAway>(kLifetime, kFadeTime);
        scene.Create(fragment);

        // The pieces start overlapping one another: meeting, they would be
        // thrown over the boards.
        rb.SetDebris(true);
        rb.SetVelocity(carried);
        const float fall = -rb.Gravity().y;
        const float rise = fall > 0.0f ? std::sqrt(2.0f * fall * std::max(top - (origin.y + offset.y), 0.0f)) : 0.0f;
        rb.AddForce(Blast(offset, force_ * kBlastSeconds, rise) * rb.Mass(), ForceMode::Impulse);
    }
}

} // namespace platform
