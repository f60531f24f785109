#pragma once
#include <cstdint>
#include <random>
#include <vector>
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/ComponentRegistry.h"

namespace platform {

// An effect object drawn as simple particles: small sprites facing the camera
// that burst out when the object turns on and stream while it stays on, fly
// off within a cone about the object's up axis, fall with gravity and fade
// and shrink from their start to their end look over their lifetime. Stun
// stars, goal celebrations and the puck's effects are made of these. The
// motion runs on the scaled frame clock, headless too, with a random source
// of its own so that effects never change the game's draws.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vector3 position;  // world, or local to the object when the effect is local
        Vector3 velocity;
        float age = 0.0f;
    };

    const std::vector<Particle>& Particles() const { return particles_; }
    // Where a particle is drawn, in world space.
    Vector3 WorldPosition(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    const platform::Texture& Texture() const { return _texture; }
    bool Additive() const { return _additive; }

    static void Describe(TypeBuilder<ParticleEffect>& t)
    {
        t.Field("_burst", &ParticleEffect::_burst)
            .Field("_rate", &ParticleEffect::_rate)
            .Field("_lifetime", &ParticleEffect::_lifetime)
            .Field("_speed", &ParticleEffect::_speed)
            .Field("_spread", &ParticleEffect::_spread)
            .Field("_gravity", &ParticleEffect::_gravity)
            .Field("_size", &ParticleEffect::_size)
            .Field("_endSize", &ParticleEffect::_endSize)
            .Field("_color", &ParticleEffect::_color)
            .Field("_endColor", &ParticleEffect::_endColor)
            .Field("_texture", &ParticleEffect::_texture)
            .Field("_additive", &ParticleEffect::_additive)
            .Field("_local", &ParticleEffect::_local);
    }

protected:
    void OnLoaded() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void Emit(int count);
    float Fraction(const Particle& p) const;

    int _burst = 20;              // particles at each activation
    float _rate = 0.0f;           // more per second while on
    float _lifetime = 1.0f;       // seconds
    float _speed = 3.0f;          // units per second, each particle between half and all of it
    float _spread = 180.0f;       // half angle of the cone, degrees; 180 is every way
    float _gravity = 0.0f;        // units per second squared, down
    float _size = 0.3f;           // world units across at birth
    float _endSize = 0.1f;        // and at death
    Color _color{1.0f, 0.9f, 0.3f, 1.0f};
    Color _endColor{1.0f, 0.5f, 0.1f, 0.0f};
    platform::Texture _texture{"Blob"};
    bool _additive = false;       // glow: added to what lies behind
    bool _local = false;          // particles move with the object (stars over a head)

    std::vector<Particle> particles_;
    std::minstd_rand random_{12345u};
    float owed_ = 0.0f;           // part of a particle the rate has earned
};

} // namespace platform
