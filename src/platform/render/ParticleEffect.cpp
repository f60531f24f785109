#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

HOCKEY_COMPONENT(platform::ParticleEffect, ParticleEffect);

namespace platform {

// Room for a burst and a lifetime of the flow, so that playing allocates
// nothing, not even at the first activation (the first goal's celebration).
void ParticleEffect::OnLoaded()
{
    particles_.reserve(static_cast<std::size_t>(std::max(0, _burst)) +
                       static_cast<std::size_t>(std::max(0.0f, std::ceil(_rate * _lifetime))) + 1);
}

void ParticleEffect::OnEnabled()
{
    owed_ = 0.0f;
    Emit(_burst);
}

void ParticleEffect::OnDisabled() { particles_.clear(); }

void ParticleEffect::Emit(int count)
{
    // Most frames of a flow emit nothing: the transform's walk is not needed then.
    if (count <= 0)
        return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float cosSpread = std::cos(glm::radians(std::clamp(_spread, 0.0f, 180.0f)));
    const platform::Transform& t = Transform();
    const Vector3 up = _local ? kUp : t.Up(), right = _local ? kRight : t.Right(), forward = _local ? kForward : t.Forward();
    const Vector3 origin = _local ? Vector3(0.0f) : t.Position();
    for (int i = 0; i < count; ++i) {
        // Uniform over the cap of the unit sphere within the cone.
        const float cosTheta = 1.0f - unit(random_) * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(random_) * 2.0f * 3.14159265f;
        const Vector3 direction = up * cosTheta + (right * std::cos(phi) + forward * std::sin(phi)) * sinTheta;
        particles_.push_back({origin, direction * _speed * (0.5f + 0.5f * unit(random_)), 0.0f});
    }
}

void ParticleEffect::OnFrame()
{
    const float dt = Engine().Clock().FrameTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= _gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= _lifetime; });
    owed_ += _rate * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
}

Vector3 ParticleEffect::WorldPosition(const Particle& p) const
{
    return _local ? Transform().TransformPoint(p.position) : p.position;
}

float ParticleEffect::Fraction(const Particle& p) const
{
    return _lifetime > 0.0f ? std::clamp(p.age / _lifetime, 0.0f, 1.0f) : 1.0f;
}

Color ParticleEffect::ColorOf(const Particle& p) const { return glm::mix(_color, _endColor, Fraction(p)); }

float ParticleEffect::SizeOf(const Particle& p) const { return glm::mix(_size, _endSize, Fraction(p)); }

} // namespace platform
