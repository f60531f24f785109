/*
 * Builds a rink out of Bullet bodies with fixed numbers and steps it for 6,000 steps of 0.01 s.
 * The constructor lays out all shapes and bodies through Keep, Static and Body, which hand
 * ownership to the base world's vectors. Minute then drives the run: every 200th step it calls
 * Kick, on every step it calls Glide, and only then does Bullet advance. Since nothing is reset
 * between calls, a second Minute goes on from the poses the first one left, with kick and step
 * counts starting again at zero.
 */
#include "BareBulletRink.h"

#include <cmath>
#include <vector>
#include "BareBulletWorld.h"

namespace {

constexpr int kSteps = 6000;
constexpr float kStep = 0.01f;
constexpr int kKickEvery = 200;  // steps

// The game's drag as Bullet's damping over a second: (1 - d) = 1 / (1 + drag x step) ^ steps.
float Damping(float drag) { return 1.0f - std::pow(1.0f + drag * kStep, -1.0f / kStep); }

} // namespace

// The raw pointers here borrow bodies owned by the base's objects vector, so nothing may be taken
// out of that vector while the rink is in use.
struct BareBulletRink::Impl : BareBulletWorld {
    btRigidBody* puck = nullptr;
    std::vector<btRigidBody*> players;
    std::vector<btRigidBody*> defenders;

    // Bullet keeps only a raw pointer to a shape, so the shape is stored here first. The returned
    // pointer stays good when the vector grows, because only the unique_ptr moves, and several
    // bodies may share it.
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape)
    {
        shapes.push_back(std::move(shape));
        return shapes.back().get();
    }

    void Static(btCollisionShape* shape, const btVector3& at, float friction, float bounciness, bool trigger = false)
    {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setFriction(friction);
        object->setRestitution(bounciness);
        // The flags are replaced, not added to: a trigger reports overlaps but pushes nothing
        // away, while a static object blocks.
        object->setCollisionFlags(trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE
                                          : btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }

    btRigidBody* Body(btCollisionShape* shape, const btVector3& at, float mass, float drag, float angularDrag,
                      float friction, float bounciness, bool kinematic = false)
    {
        // A kinematic body gets mass and inertia zero, so contacts cannot push it; it moves only
        // by the poses Glide sets.
        btVector3 inertia(0, 0, 0);
        if (!kinematic)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0.0f : mass, nullptr, shape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
        info.m_friction = friction;
        info.m_restitution = bounciness;
        // Bullet scales velocity by (1 - d) ^ step. With drag 1.5 the factor over a second is
        // 1.015 ^ -100, about 0.226, so the damping is about 0.774.
        info.m_linearDamping = Damping(drag);
        info.m_angularDamping = Damping(angularDrag);
        auto body = std::make_unique<btRigidBody>(info);
        if (kinematic)
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero factors cancel vertical motion and tipping: gravity cannot pull a body down, and it
        // can turn only about the y axis.
        body->setLinearFactor(btVector3(1, 0, 1));
        body->setAngularFactor(btVector3(0, 1, 0));
        // Setting a velocity does not wake a sleeping body, so without this a body at rest could
        // ignore the next kick.
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    }

    explicit Impl(bool crowded)
    {
        // Box and cylinder sizes are half extents. The ground's top is at -0.5 + 0.5 = 0, and the
        // boards' inner faces are at 6.25 - 0.25 = 6 and 10.25 - 0.25 = 10, flush with the
        // ground's edges.
        Static(Keep(std::make_unique<btBoxShape>(btVector3(6, 0.5f, 10))), {0, -0.5f, 0}, 0.05f, 0);
        btCollisionShape* side = Keep(std::make_unique<btBoxShape>(btVector3(0.25f, 0.5f, 10.5f)));
        btCollisionShape* end = Keep(std::make_unique<btBoxShape>(btVector3(6.5f, 0.5f, 0.25f)));
        Static(side, {-6.25f, 0.5f, 0}, 0.1f, 1);
        Static(side, {6.25f, 0.5f, 0}, 0.1f, 1);
        Static(end, {0, 0.5f, -10.25f}, 0.1f, 1);
        Static(end, {0, 0.5f, 10.25f}, 0.1f, 1);
        // The goal at z 9 facing the rink.
        btCollisionShape* post = Keep(std::make_unique<btCylinderShape>(btVector3(0.1f, 0.6f, 0.1f)));
        Static(post, {-1.6f, 0.6f, 9}, 0.5f, 0.6f);
        Static(post, {1.6f, 0.6f, 9}, 0.5f, 0.6f);
        Static(Keep(std::make_unique<btBoxShape>(btVector3(1.7f, 0.6f, 0.05f))), {0, 0.6f, 9.9f}, 0.5f, 0.1f);
        btCollisionShape* net = Keep(std::make_unique<btBoxShape>(btVector3(0.05f, 0.6f, 0.45f)));
        Static(net, {-1.65f, 0.6f, 9.45f}, 0.5f, 0.1f);
        Static(net, {1.65f, 0.6f, 9.45f}, 0.5f, 0.1f);
        Static(Keep(std::make_unique<btBoxShape>(btVector3(1.5f, 0.5f, 0.4f))), {0, 0.5f, 9.4f}, 0.5f, 0, true);
        // This trigger spans heights 1.1 to 2.7, so a player, whose top is at 1.85, can overlap
        // it, but the puck passes beneath.
        Static(Keep(std::make_unique<btBoxShape>(btVector3(1.7f, 0.8f, 0.6f))), {0, 1.9f, 9.4f}, 0.5f, 0, true);

        // Puck and players start 0.05 above the ice (0.1 - 0.05 and 0.95 - 0.9), and the zero
        // vertical factor keeps them there.
        puck = Body(Keep(std::make_unique<btCylinderShape>(btVector3(0.2f, 0.05f, 0.2f))), {0, 0.1f, 0}, 1, 0.1f,
                    0.5f, 0.1f, 0.8f);
        btCollisionShape* player = Keep(std::make_unique<btCylinderShape>(btVector3(0.4f, 0.9f, 0.4f)));
        players.push_back(Body(player, {0, 0.95f, -6}, 60, 1.5f, 5, 0.2f, 0.2f));
        players.push_back(Body(player, {0, 0.95f, 5}, 60, 1.5f, 5, 0.2f, 0.2f));
        if (!crowded)
            return;
        btCollisionShape* defender = Keep(std::make_unique<btCylinderShape>(btVector3(0.45f, 0.9f, 0.45f)));
        for (const float z : {-3.0f, 0.5f, 3.5f, 6.3f})
            defenders.push_back(Body(defender, {0, 0.95f, z}, 80, 0, 0, 0.1f, 0.9f, true));
        btCollisionShape* coin = Keep(std::make_unique<btSphereShape>(1.0f));
        for (const float x : {-3.5f, 0.0f, 3.5f})
            for (const float z : {-4.0f, 2.0f})
                Static(coin, {x, 0.5f, z}, 0.5f, 0, true);
    }

    void Kick(int kick)
    {
        for (btRigidBody* player : players) {
            const btVector3 to = puck->getWorldTransform().getOrigin() - player->getWorldTransform().getOrigin();
            const btVector3 flat(to.x(), 0, to.z());
            // Normalizing a zero vector would divide by zero, so a player right over the puck is
            // stopped instead.
            player->setLinearVelocity(flat.length() > 1e-5f ? flat.normalized() * 5.0f : btVector3(0, 0, 0));
        }
        // Only even kicks shoot, so shots come 400 steps apart. Kick 0 goes straight along +z;
        // kick 2 turns by 74 degrees, giving about (9.6, 0, 2.8).
        if (kick % 2 == 0) {
            const float angle = 37.0f * static_cast<float>(kick) * SIMD_RADS_PER_DEG;
            puck->setLinearVelocity(btVector3(std::sin(angle), 0, std::cos(angle)) * 10.0f);
        }
    }

    // The defenders glide from board to board and back, each at its own pace.
    void Glide(int step)
    {
        for (std::size_t i = 0; i < defenders.size(); ++i) {
            btTransform pose = defenders[i]->getWorldTransform();
            // The pose comes from the step number, so rounding does not build up. Defender 3 runs
            // at rate 1.1, a full swing in about 5.7 s, and reaches at most 4.5 + 0.45 = 4.95 from
            // the middle.
            const float t = static_cast<float>(step) * kStep * (0.8f + 0.1f * static_cast<float>(i));
            pose.getOrigin().setX(4.5f * std::sin(t));
            defenders[i]->setWorldTransform(pose);
        }
    }

    int Minute()
    {
        for (int i = 0; i < kSteps; ++i) {
            if (i % kKickEvery == 0)
                Kick(i / kKickEvery);
            Glide(i);
            // With zero substeps allowed, Bullet takes exactly one step of the given length per
            // call and carries no leftover time.
            world.stepSimulation(kStep, 0, kStep);
        }
        return kSteps;
    }
};

BareBulletRink::BareBulletRink(bool crowded) : impl_(std::make_unique<Impl>(crowded)) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
BareBulletRink::~BareBulletRink() = default;

int BareBulletRink::Minute() { return impl_->Minute(); }
