#include "platform/fracture/MeshFracture.h"

#include <algorithm>
#include <memory>
#include <string>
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

        // Outward, never down into the ice, and a little up.
        const Vector3 outward = Normalized(Vector3(offset.x, std::max(offset.y, 0.0f), offset.z));
        const Vector3 direction = Normalized(outward + kUp * kUpwardKick);
        rb.SetVelocity(carried);
        rb.AddForce(direction * force_ * kBlastSeconds * rb.Mass(), ForceMode::Impulse);
    }
}

} // namespace platform
