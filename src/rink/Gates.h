#pragma once
#include <vector>
#include "path/Gizmos.h"
#include "path/RadialWaypath.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/scene/ComponentRegistry.h"
#include "rink/IPuckTriggerable.h"

// The goal. It sits on the object of the trigger collider that covers the
// goal mouth (tagged "Gates"): it announces the puck's entry, hands the goal
// to the puck and shows the goal effect. It also gives the goal's geometry:
// the aim and side segments along its right axis, between whose ends shots
// are aimed, and the arc in front of it where goal defenders move.
class Gates : public platform::Component, public IPuckTriggerable, public platform::DebugDrawable {
public:
    static Gates* Instance() { return instance_.Get(); }

    // The segment ends, from the current transform on every read.
    platform::Vector3 MinAimPosition() const;
    platform::Vector3 MaxAimPosition() const;
    platform::Vector3 MinSidePosition() const;
    platform::Vector3 MaxSidePosition() const;
    Quill::Path::RadialWaypath* Waypath() const { return _waypath.Get(); }
    // The arc that whoever keeps this goal stands on; unset, a scene error.
    Quill::Path::RadialWaypath& Arc() const;

    void OnPuckTrigger(Puck& puck) override;

    // First of all when the puck enters; the puck is still there, flags and all.
    platform::Event<Puck&> OnPuckEnter;

    // The editor's drawing while the gates are selected: the side segment in
    // blue, then the aim segment in red, each lifted 0.1 with its ends marked.
    std::vector<Quill::Path::Gizmos> DrawGizmos() const;
    void OnDrawDebug(platform::DebugDraw& draw) override;

    static void Describe(platform::TypeBuilder<Gates>& t);

protected:
    void OnCreate() override;

private:
    platform::Vector3 _halfAimWidth() const;
    platform::Vector3 _halfSideWidth() const;
    platform::Vector3 AtLocal(const platform::Vector3& local) const;

    static inline platform::Ref<Gates> instance_;

    float _aimWidth = 4.0f;
    float _sideWidth = 4.0f;
    platform::Vector3 _offsetAimCenter{0.0f};
    platform::Ref<Quill::Path::RadialWaypath> _waypath;
    platform::Ref<platform::SceneObject> _goalEffects;
    // The smaller answer to a goal the bot scores, shown in place of the
    // effects; unset, the bot's goals get the effects too.
    platform::Ref<platform::SceneObject> _botGoalEffects;
    // The bright part of the effects: shown only with full motion.
    platform::Ref<platform::SceneObject> _goalFlash;
};
