#include "ui/Confetti.h"

#include <cmath>
#include <string>
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

HOCKEY_COMPONENT(Confetti, Confetti);

namespace {
const platform::Color kColors[] = {{1.0f, 0.82f, 0.15f, 1.0f}, {0.95f, 0.25f, 0.3f, 1.0f}, {0.2f, 0.55f, 1.0f, 1.0f},
                                   {0.3f, 0.85f, 0.45f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},   {0.85f, 0.4f, 1.0f, 1.0f}};
}

float Confetti::Unit()
{
    // These shifts turn a nonzero state into another nonzero one, but zero would stay zero for
    // ever, so the seed must not be 0.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits divided by 2^24 fit a float exactly, so the result can be 0 but never
    // reaches 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

void Confetti::OnEnabled()
{
    if (pieces_.empty())
        Make();
    time_ = 0.0f;
    for (Piece& p : pieces_)
        Scatter(p, false);
}

void Confetti::Make()
{
    platform::Scene& scene = Object().Scene();
    for (int i = 0; i < _count; ++i) {
        platform::SceneObject& o = scene.CreateObject("Piece" + std::to_string(i), &Transform());
        auto& rect = o.AddComponent<platform::RectTransform>();
        rect.SetAnchorMin({0.0f, 1.0f});
        rect.SetAnchorMax({0.0f, 1.0f});
        rect.SetSizeDelta({8.0f + 8.0f * Unit(), 6.0f + 5.0f * Unit()});
        auto& image = o.AddComponent<platform::Image>();
        image.SetColor(kColors[static_cast<std::size_t>(i) % std::size(kColors)]);
        image.SetRaycastTarget(false);
        scene.Create(o);
        pieces_.push_back({&rect});
    }
}

// Above the top edge to start a shower; anywhere above it again once fallen out.
void Confetti::Scatter(Piece& p, bool anywhere)
{
    const platform::Vector2 area = platform::RectTransform::ScreenRectOf(Object()).size /
                                   platform::RectTransform::PixelsPerUnitOf(Object());
    p.x = Unit() * area.x;
    // With an area 600 units high, a start puts y between -20 and -620, so the pieces arrive
    // spread over time; a return puts it between -20 and -80.
    p.y = -(anywhere ? 20.0f + 60.0f * Unit() : 20.0f + area.y * Unit());
    p.fall = 140.0f + 160.0f * Unit();
    p.sway = 20.0f + 40.0f * Unit();
    p.phase = 6.2832f * Unit();
    p.spin = (Unit() - 0.5f) * 720.0f;
    p.turn = 360.0f * Unit();
}

void Confetti::OnFrame()
{
    const float dt = Engine().Clock().UnscaledFrameTime();
    time_ += dt;
    const platform::SceneObject* with = _shownWith.Get();
    const bool shown = !with || with->ActiveInHierarchy();
    const float height = platform::RectTransform::ScreenRectOf(Object()).size.y /
                         platform::RectTransform::PixelsPerUnitOf(Object()).y;
    for (Piece& p : pieces_) {
        platform::RectTransform* rect = p.rect.Get();
        if (!rect)
            continue;
        // Hidden pieces go on moving below, so the shower is already under way when they show.
        rect->Object().SetActive(shown);
        p.y += p.fall * dt;
        p.turn += p.spin * dt;
        if (p.y > height + 20.0f)
            Scatter(p, true);
        // The rect is anchored at the top left with y pointing up, hence the minus on a y that
        // counts downward.
        rect->SetAnchoredPosition({p.x + p.sway * std::sin(time_ * 2.3f + p.phase), -p.y});
        rect->Transform().SetLocalRotation(platform::Euler(0.0f, 0.0f, p.turn));
    }
}
