#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include "platform/core/Clock.h"
#include "platform/core/EngineServices.h"
#include "platform/core/Transform.h"
#include "platform/scene/LoadError.h"

HOCKEY_COMPONENT(platform::ParticleEffect, ParticleEffect);

namespace platform {

namespace {

// Far more than the goal's celebration shows; room for millions would be
// taken at the load, whether or not the effect ever plays.
constexpr float kMostParticles = 5000.0f;
constexpr float kLongestLifetime = 60.0f;

void Require(bool ok, const char* field, const std::string& expected, double value)
{
    if (ok)
        return;
    char got[32];
    std::snprintf(got, sizeof got, "%.9g", value);
    throw FieldError(std::string("'") + field + "': expected " + expected + ", got " + got);
}

} // namespace

// Room for a burst and a lifetime of the flow, so that playing allocates
// nothing, not even at the first activation (the first goal's celebration).
void ParticleEffect::OnLoaded()
{
    const std::string most = std::to_string(static_cast<int>(kMostParticles));
    Require(_burst >= 0 && _burst <= kMostParticles, "_burst", "0 to " + most + " particles", _burst);
    Require(_lifetime >= 0.0f && _lifetime <= kLongestLifetime, "_lifetime", "0 to 60 seconds", _lifetime);
    Require(_rate >= 0.0f && _rate * _lifetime <= kMostParticles, "_rate",
            "0 or more particles a second, at most " + most + " alive over the lifetime", _rate);
    particles_.reserve(static_cast<std::size_t>(_burst) + static_cast<std::size_t>(std::ceil(_rate * _lifetime)) + 1);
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
    const float dt = Services().Clock().FrameTime();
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
    // Without a lifetime there is nothing to divide by, so the end look applies.
    return _lifetime > 0.0f ? std::clamp(p.age / _lifetime, 0.0f, 1.0f) : 1.0f;
}

Color ParticleEffect::ColorOf(const Particle& p) const { return glm::mix(_color, _endColor, Fraction(p)); }

float ParticleEffect::SizeOf(const Particle& p) const { return glm::mix(_size, _endSize, Fraction(p)); }

} // namespace platform
