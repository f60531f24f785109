#include "control/Drawback.h"

#include <algorithm>
#include <cmath>
#include "control/Joystick.h"
#include "control/UserStates/InField.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneField.h"
#include "platform/ui/RectTransform.h"
#include "rink/Player.h"

HOCKEY_COMPONENT(Drawback, Drawback);

using UserStates::InField;

void Drawback::Describe(platform::TypeBuilder<Drawback>& type)
{
    type.Field("_arrow", &Drawback::_arrow).Field("_maxWidth", &Drawback::_maxWidth);
}

void Drawback::OnEnabled()
{
    InField::OnDrawingBegin.Add(this, &Drawback::UserPlayerControl_OnDrawingBegin);
    InField::OnDrawingEnd.Add(this, &Drawback::UserPlayerControl_OnDrawingEnd);
}

void Drawback::OnDisabled()
{
    // Disabling can come in the middle of a pull, with no end event to follow, so the arrow is
    // hidden here as well; an unset arrow is skipped.
    if (platform::RectTransform* arrow = _arrow.Get())
        arrow->Object().SetActive(false);
    InField::OnDrawingBegin.Remove(this, &Drawback::UserPlayerControl_OnDrawingBegin);
    InField::OnDrawingEnd.Remove(this, &Drawback::UserPlayerControl_OnDrawingEnd);
    StopFollowing();
}

// Until the first move of a new pull the arrow keeps the last one's placement.
// A second finger begins the drawing again without ending it: the arrow
// follows the pull once, or one release would leave it following for good.
void Drawback::UserPlayerControl_OnDrawingBegin()
{
    platform::SceneField::Required(*this, _arrow, "_arrow").Object().SetActive(true);
    if (!following_)
        Joystick::OnMove.Add(this, &Drawback::Joystick_OnMove);
    following_ = true;
}

void Drawback::UserPlayerControl_OnDrawingEnd()
{
    StopFollowing();
    platform::SceneField::Required(*this, _arrow, "_arrow").Object().SetActive(false);
}

void Drawback::StopFollowing()
{
    if (following_)
        Joystick::OnMove.Remove(this, &Drawback::Joystick_OnMove);
    following_ = false;
}

void Drawback::Joystick_OnMove(platform::Vector2 direction)
{
    platform::RectTransform& arrow = platform::SceneField::Required(*this, _arrow, "_arrow");
    PlaceAtUser(arrow);
    arrow.Transform().SetRotation(platform::Euler(0.0f, 0.0f, ArrowAngle(direction)));
    // Only the width follows the pull: with _maxWidth at 200, a pull of length 0.5 gives 100
    // units, and the height stays as it was.
    arrow.SetSizeDelta({glm::length(direction) * _maxWidth, arrow.SizeDelta().y});
}

float Drawback::ArrowAngle(platform::Vector2 direction)
{
    const float length = glm::length(direction);
    // A pull this short has no usable direction, and dividing by its length could give NaN.
    if (length < 1e-15f)
        return 0.0f;
    // acos covers only 0 to 180 degrees, so the sign is taken from y: (0, -1) gives acos(0) = 90
    // and returns -90. The clamp keeps a rounding error just past 1 from turning acos into NaN.
    const float degrees = std::acos(std::clamp(direction.x / length, -1.0f, 1.0f)) * 57.29578f;
    return direction.y < 0.0f ? -degrees : degrees;
}

// The arrow's tail (its pivot) on the user's stick, where the puck lies,
// as the main camera sees it, whatever the arrow's anchors and the canvas
// scale: from the player's middle it would start over the head.
void Drawback::PlaceAtUser(platform::RectTransform& arrow) const
{
    const Player* user = Player::User();
    const platform::Camera* camera = platform::Camera::Main(Object().Scene());
    if (!user || !camera)
        return;
    const platform::Vector3 screen = camera->WorldToScreenPoint(user->Carrier().Position());
    const platform::Transform* parent = arrow.Transform().Parent();
    if (!parent)
        return;
    const platform::Rect area = platform::RectTransform::ScreenRectOf(parent->Object());
    const platform::Vector2 pixelsPerUnit = platform::RectTransform::PixelsPerUnitOf(parent->Object());
    const platform::Vector2 low = area.min + arrow.AnchorMin() * area.size;
    const platform::Vector2 high = area.min + arrow.AnchorMax() * area.size;
    const platform::Vector2 pivot = low + (high - low) * arrow.Pivot();
    arrow.SetAnchoredPosition((platform::Vector2(screen.x, screen.y) - pivot) / pixelsPerUnit);
}
