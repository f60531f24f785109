/*
 * Turns a few parameters into scene JSON for the rink's pieces, loads such pieces into the
 * engine's active scene and advances the engine frame by frame. A test calls Build first, then
 * looks objects up by path and steps time with one of the three frame helpers. The object names
 * matter, because components refer to their children by paths that start with them.
 */
#include "rink/RinkFixture.h"

#include "platform/core/SceneObject.h"
#include "support/GameAssets.h"

namespace rink_test {

HOCKEY_COMPONENT(rink_test::TestGame, TestGame);
// Scene text finds the class under the name TestDefender, which is what DefenderObject writes as
// its type.
HOCKEY_COMPONENT(rink_test::Defender, TestDefender);

nlohmann::json Vec(const platform::Vector3& v) { return {v.x, v.y, v.z}; }

nlohmann::json PuckObject(const platform::Vector3& position, float drag)
{
    // Height and tilt are frozen, so the puck slides at the height it was given and can turn only
    // about the vertical. The two effect children start inactive, and their paths hold only while
    // the object is called "Puck".
    return {{"name", "Puck"},
            {"position", Vec(position)},
            {"components",
             {{{"type", "Rigidbody"},
               {"_mass", 1},
               {"_drag", drag},
               {"_freezePositionY", true},
               {"_freezeRotationX", true},
               {"_freezeRotationZ", true}},
              {{"type", "CylinderCollider"}, {"_radius", 0.2}, {"_height", 0.1}, {"_bounciness", 0.8}},
              {{"type", "Puck"}, {"_deafenEffect", "Puck/DeafenEffect"}, {"_bonusEffect", "Puck/BonusEffect"}}}},
            {"children", {{{"name", "DeafenEffect"}, {"active", false}}, {{"name", "BonusEffect"}, {"active", false}}}}};
}

nlohmann::json UnitObject(const std::string& name, const platform::Vector3& position, nlohmann::json controls,
                          float drag, bool kinematic)
{
    nlohmann::json components = {{{"type", "Rigidbody"},
                                  {"_mass", 60},
                                  {"_drag", drag},
                                  {"_isKinematic", kinematic},
                                  {"_freezePositionY", true},
                                  {"_freezeRotationX", true},
                                  {"_freezeRotationZ", true}},
                                 {{"type", "CylinderCollider"}, {"_radius", 0.4}, {"_height", 1.8}, {"_bounciness", 0.2}}};
    for (auto& c : controls)
        components.push_back(c);
    // The stick hangs 0.85 below the centre: a unit placed at 0.95 carries the puck at 0.1, the
    // height at which the tests lay it on the ice.
    return {{"name", name},
            {"position", Vec(position)},
            {"components", components},
            {"children", {{{"name", "Stick"}, {"position", {0, -0.85, 0.65}}}}}};
}

nlohmann::json PlayerObject(const std::string& name, const platform::Vector3& position, bool user, float drag)
{
    nlohmann::json controls = nlohmann::json::array();
    // This component is the only difference between the user's player and a bot.
    if (user)
        controls.push_back({{"type", "UserPlayerControl"}});
    controls.push_back({{"type", "Player"}, {"_puckContainer", name + "/Stick"}});
    return UnitObject(name, position, controls, drag);
}

nlohmann::json DefenderObject(const std::string& name, const platform::Vector3& position)
{
    // The outer braces make an array of one component. UnitObject loops over what it gets, and
    // looping over a bare object would add its values one by one.
    return UnitObject(name, position, {{{"type", "TestDefender"}, {"_puckContainer", name + "/Stick"}}}, 0.0f);
}

nlohmann::json GatesObject(const platform::Vector3& position, float yaw)
{
    // The trigger's centre is raised by half its height, so it reaches from the object's own level
    // to 1 above it. The arc lies 0.95 up, level with the centre of a standing player.
    return {{"name", "Gates"},
            {"tag", "Gates"},
            {"position", Vec(position)},
            {"rotation", {0, yaw, 0}},
            {"components",
             {{{"type", "BoxCollider"}, {"_isTrigger", true}, {"_size", {3, 1, 1}}, {"_center", {0, 0.5, 0}}},
              {{"type", "Gates"}, {"_waypath", "Gates/Arc"}, {"_goalEffects", "Gates/GoalEffects"}}}},
            {"children",
             {{{"name", "Arc"},
               {"position", {0, 0.95, 0}},
               {"components", {{{"type", "RadialWaypath"}, {"_radius", 2}, {"_angle", 180}}}}},
              {{"name", "GoalEffects"}, {"active", false}}}}};
}

nlohmann::json ParticlesObject()
{
    return {{"name", "Particles"}, {"components", {{{"type", "Particles"}, {"_headStars", "HeadStars"}}}}};
}

RinkTest::RinkTest() : engine(GameAssets()) { engine.Clock().SetTargetFrameRate(100); }

std::vector<platform::SceneObject*> RinkTest::Build(const std::vector<nlohmann::json>& objects)
{
    nlohmann::json doc = {{"objects", nlohmann::json::array()}};
    for (const nlohmann::json& object : objects)
        doc["objects"].push_back(object);
    // The whole document is built before any object is created, so a load error leaves this method
    // before anything comes to life.
    std::vector<platform::SceneObject*> roots =
        platform::SceneLoader(engine.Scenes()).BuildScene(scene, doc, "rink test");
    for (platform::SceneObject* root : roots)
        scene.Create(*root);
    // The game controller asks for 60 on creation.
    engine.Clock().SetTargetFrameRate(100);
    return roots;
}

platform::SceneObject& RinkTest::Find(const std::string& path)
{
    platform::SceneObject* found = scene.Find(path);
    // Throwing lets callers chain on the reference, and a mistyped path ends the test with its
    // name in the message.
    if (!found)
        throw std::runtime_error("no object " + path);
    return *found;
}

void RinkTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        engine.Frame();
}

void RinkTest::RunFor(double unscaledSeconds)
{
    // The small slack absorbs rounding in the summed frame times: 4.0 s at 100 frames a second
    // should take 400 frames, not one more because the sum fell just short.
    const double end = engine.Clock().UnscaledTime() + unscaledSeconds - 1e-9;
    while (engine.Clock().UnscaledTime() < end)
        engine.Frame();
}

bool RinkTest::RunUntil(const std::function<bool()>& condition, int limit)
{
    // The condition is tested before each frame, so one that already holds costs no frame.
    for (int i = 0; i < limit; ++i) {
        if (condition())
            return true;
        engine.Frame();
    }
    // Tests once more after the last frame. With a limit of 10 that makes up to 10 frames but 11
    // calls, which matters to a condition that counts its own calls.
    return condition();
}

} // namespace rink_test
