#pragma once
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "platform/core/Scene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

// Writes every contact report its object receives as "Kind:Other" into a
// shared journal, prefixed with its own object's name.
class ContactLog : public platform::Component {
public:
    // Keeps a reference, so the journal must outlive this component.
    explicit ContactLog(std::vector<std::string>& journal) : journal_(journal) {}

    // Called after the report has been written and stored, so a handler that removes objects does
    // not lose the entry that set it off.
    std::function<void(const platform::Contact&)> onCollision;
    std::function<void(platform::Collider&)> onEnter;
    // Copies of the collision reports, in order of arrival. Taking the journal does not clear
    // them, so index 0 stays the first collision of the whole test.
    std::vector<platform::Contact> contacts;

    void OnCollision(const platform::Contact& contact) override
    {
        Write("Collision", *contact.other);
        contacts.push_back(contact);
        if (onCollision)
            onCollision(contact);
    }
    void OnTriggerEnter(platform::Collider& other) override
    {
        Write("Enter", other);
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerStay(platform::Collider& other) override { Write("Stay", other); }

private:
    void Write(const char* kind, platform::Collider& other)
    {
        // A log on Zone that is entered by Ball writes "Zone.Enter:Ball".
        journal_.push_back(Object().Name() + "." + kind + ":" + other.Object().Name());
    }
    std::vector<std::string>& journal_;
};

// An engine with no gravity and helpers to build bodies and step the world
// directly, one physics step of 0.01 s at a time.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.01f;

    // The members below are already initialised when this body runs, so the world can be used
    // here.
    PhysicsTest() { world.SetGravity({0, 0, 0}); }

    // position is local to the parent, when there is one.
    platform::SceneObject& Object(const std::string& name, const platform::Vector3& position,
                                  platform::Transform* parent = nullptr)
    {
        platform::SceneObject& o = scene.CreateObject(name, parent);
        o.Transform().SetLocalPosition(position);
        return o;
    }
    platform::Rigidbody& Body(platform::SceneObject& o, float mass = 1.0f)
    {
        auto& rb = o.AddComponent<platform::Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }
    platform::SphereCollider& Sphere(platform::SceneObject& o, float radius = 0.5f, bool trigger = false)
    {
        auto& c = o.AddComponent<platform::SphereCollider>();
        c.SetRadius(radius);
        c.SetIsTrigger(trigger);
        return c;
    }
    platform::BoxCollider& Box(platform::SceneObject& o, const platform::Vector3& size, bool trigger = false)
    {
        auto& c = o.AddComponent<platform::BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }
    ContactLog& Log(platform::SceneObject& o) { return o.AddComponent<ContactLog>(journal); }
    // Until this call an object takes no part in the world, which lets a test finish building it,
    // or bring it in between two steps.
    void Live(platform::SceneObject& o) { scene.Create(o); }

    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            world.Step(scene, kStep);
            // Dispatching after each step, and not once after the loop, lets handlers act before
            // the next step and keeps reports in step order.
            world.DispatchContacts(scene);
        }
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;  // outlives the engine, whose unload may still write to it
    // Must be declared before the two references below, which are initialised from it in order of
    // declaration.
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    platform::PhysicsWorld& world = *engine.Physics();
};

} // namespace physics_test
