#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "control/Joystick.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "rink/Coin.h"
#include "rink/Goalkeeper.h"
#include "rink/Halfback.h"
#include "rink/IceCar.h"
#include "rink/IceCube.h"
#include "rink/PuckBonusTrigger.h"
#include "support/GameAssets.h"

using namespace platform;

namespace {

constexpr double kWatchedSeconds = 20.0;  // longer than every cycle of a level's moving parts
constexpr int kFramesBetweenLooks = 3;     // nothing moves a tenth of a unit in that time

std::vector<std::string> BuildScenes()
{
    std::ifstream in(std::filesystem::path(HOCKEY_SOURCE_ASSETS) / "scenes" / "build.json");
    return nlohmann::json::parse(in)["scenes"].get<std::vector<std::string>>();
}

// Points of a solid collider's outline in the rink plane, at its centre's
// height, in world space; a trigger is a zone, not a body, and has none.
void AddOutline(const Collider& c, std::vector<Vector3>& points)
{
    if (c.IsTrigger())
        return;
    const ColliderShape shape = c.Shape();
    const Transform& t = c.Object().Transform();
    constexpr int kSteps = 32;
    if (shape.kind == ColliderShape::Kind::Box || shape.axis != 1) {
        Vector3 half = shape.kind == ColliderShape::Kind::Box ? shape.size * 0.5f : Vector3(shape.radius);
        if (shape.kind != ColliderShape::Kind::Box)
            half[shape.axis] = shape.height * 0.5f;
        for (int i = 0; i <= kSteps; ++i) {
            const float u = -1.0f + 2.0f * static_cast<float>(i) / kSteps;
            for (const Vector3 local : {Vector3(u * half.x, 0, half.z), Vector3(u * half.x, 0, -half.z),
                                        Vector3(half.x, 0, u * half.z), Vector3(-half.x, 0, u * half.z)})
                points.push_back(t.TransformPoint(c.Center() + local));
        }
        return;
    }
    for (int i = 0; i < kSteps; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSteps;
        points.push_back(t.TransformPoint(c.Center() + Vector3(std::cos(a), 0, std::sin(a)) * shape.radius));
    }
}

// What can be seen of it: every vertex of the meshes it and its children draw.
void AddLook(const SceneObject& o, std::vector<Vector3>& points)
{
    if (!o.ActiveInHierarchy())
        return;
    if (const MeshRenderer* r = o.GetComponent<MeshRenderer>())
        for (const Vertex& v : r->Mesh().vertices)
            points.push_back(o.Transform().TransformPoint(v.position));
    for (const Transform* child : o.Transform().Children())
        AddLook(child->Object(), points);
}

struct Piece {
    std::string kind;
    Ref<SceneObject> object;  // a taken coin goes
};

template <typename T>
void Collect(Scene& scene, const char* kind, std::vector<Piece>& pieces)
{
    for (T* c : scene.FindAll<T>())
        pieces.push_back({kind, c->Object()});
}

// The defenders, coins and props of the active scene.
std::vector<Piece> Pieces(Scene& scene)
{
    std::vector<Piece> pieces;
    Collect<Goalkeeper>(scene, "goalkeeper", pieces);
    Collect<Halfback>(scene, "halfback", pieces);
    Collect<Coin>(scene, "coin", pieces);
    Collect<IceCube>(scene, "ice cube", pieces);
    Collect<IceCar>(scene, "ice car", pieces);
    Collect<PuckBonusTrigger>(scene, "bonus trigger", pieces);
    return pieces;
}

std::vector<const Collider*> Boards(Scene& scene)
{
    std::vector<const Collider*> boards;
    for (const Collider* c : scene.FindAll<Collider>())
        if (c->Object().Name().rfind("Board", 0) == 0)
            boards.push_back(c);
    return boards;
}

// Every level of the build played for a while from its first touch: none of
// its defenders, coins or props, as they stand or move, ever reaches into a
// board, by its body or by its look.
TEST(InsideTheBoards, NoDefenderCoinOrPropOfAShippedLevelOverlapsABoard)
{
    Engine engine(GameAssets());
    for (const std::string& name : BuildScenes()) {
        if (name == "Loader")
            continue;
        SCOPED_TRACE(name);
        engine.Scenes().LoadNow(name);
        Scene& scene = engine.ActiveScene();
        const std::vector<const Collider*> boards = Boards(scene);
        ASSERT_EQ(boards.size(), 4u);
        // The first touch starts the match, and with it the turning goals.
        engine.Frame();
        Joystick::OnDown.Raise();
        Joystick::OnUp.Raise();
        Joystick::OnDirectionUp.Raise(Vector2(0.0f));
        const std::vector<Piece> pieces = Pieces(scene);
        std::set<std::string> reported;
        const double end = engine.Clock().UnscaledTime() + kWatchedSeconds;
        for (int frame = 0; engine.Clock().UnscaledTime() < end; ++frame) {
            engine.Frame();
            if (frame % kFramesBetweenLooks != 0)
                continue;
            for (const Piece& piece : pieces) {
                const SceneObject* object = piece.object.Get();
                if (!object || reported.contains(object->Path()))
                    continue;
                std::vector<Vector3> points;
                for (const Collider* c : object->GetComponentsInChildren<Collider>())
                    AddOutline(*c, points);
                AddLook(*object, points);
                for (const Collider* board : boards)
                    for (const Vector3& p : points) {
                        const Vector3 level(p.x, board->Object().Transform().Position().y, p.z);
                        if (!board->Contains(level) || !reported.insert(object->Path()).second)
                            continue;
                        ADD_FAILURE() << "the " << piece.kind << " " << object->Path() << " reaches into "
                                      << board->Object().Name() << " at (" << p.x << ", " << p.z << "), frame "
                                      << frame << " of the level";
                    }
            }
        }
    }
}

} // namespace
