#include "rink/Crowd.h"

#include "game/Match.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

HOCKEY_COMPONENT(Crowd, Crowd);

void Crowd::Describe(platform::TypeBuilder<Crowd>& t) { t.Field("_stands", &Crowd::_stands); }

void Crowd::OnEnabled()
{
    Match::OnAnyGoal.Add(this, &Crowd::Match_OnAnyGoal);
    Match::OnNearMiss.Add(this, &Crowd::Match_OnNearMiss);
}

void Crowd::OnDisabled()
{
    Match::OnAnyGoal.Remove(this, &Crowd::Match_OnAnyGoal);
    Match::OnNearMiss.Remove(this, &Crowd::Match_OnNearMiss);
}

void Crowd::Match_OnAnyGoal(bool byUser)
{
    reaction_ = byUser ? CrowdPicture::Pose::Cheer : CrowdPicture::Pose::Sag;
    reactionLeft_ = byUser ? kCheerSeconds : kSagSeconds;
}

// A goal's cheer or sag is not cut short by a miss.
void Crowd::Match_OnNearMiss()
{
    if (reactionLeft_ > 0.0f && reaction_ != CrowdPicture::Pose::Ooh)
        return;
    reaction_ = CrowdPicture::Pose::Ooh;
    reactionLeft_ = kOohSeconds;
}

// On real time: the fans do not move in slow motion with the play.
void Crowd::OnFrame()
{
    const float seconds = Engine().Clock().UnscaledFrameTime();
    steps_ += seconds * kStepsPerSecond;
    if (steps_ >= CrowdPicture::kFrames)
        steps_ -= CrowdPicture::kFrames;
    reactionLeft_ -= seconds;
    std::string name = CrowdPicture::Name(Pose(), static_cast<int>(steps_));
    if (name == shown_)
        return;
    shown_ = std::move(name);
    for (const auto& stand : _stands)
        if (platform::MeshRenderer* renderer = stand.Get())
            for (platform::Material& material : renderer->Materials())
                material.SetTexture("_MainTex", platform::Texture(shown_));
}
