#pragma once
#include "platform/core/Component.h"
#include "platform/scene/ComponentRegistry.h"

// Gates that make a half turn about their own up axis every _interval
// seconds of scaled time once a match has started. Each match start begins a
// cycle of its own, and no cycle ever stops while the scene lives.
class RotatingGates : public platform::Component {
public:
    void Rotate();

    static void Describe(platform::TypeBuilder<RotatingGates>& t);

protected:
    void OnReady() override;
    void OnDestroyed() override;

private:
    void Game_OnMatchStart();
    void RotateLater();

    float _interval = 3.0f;
};
