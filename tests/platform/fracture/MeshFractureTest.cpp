#include <cmath>
#include <numbers>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/engine/Engine.h"
#include "platform/fracture/FractureCutter.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/FadeAway.h"
#include "platform/render/MeshRenderer.h"

using namespace platform;

namespace {

// The volume a closed mesh encloses, by tetrahedra from the origin.
float Volume(const Mesh& mesh)
{
    // Each triangle forms a tetrahedron with the origin, and the triple product is six times its
    // signed volume. Parts outside the mesh cancel out, so the origin may lie anywhere, but the
    // surface must be closed and wound consistently. A hole or a flipped face shows up as a wrong
    // sum.
    float six = 0.0f;
    // Adding 2 to i, instead of subtracting from the unsigned size, keeps an empty mesh from
    // wrapping around.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        six += glm::dot(mesh.vertices[mesh.indices[i]].position,
                        glm::cross(mesh.vertices[mesh.indices[i + 1]].position,
                                   mesh.vertices[mesh.indices[i + 2]].position));
    return six / 6.0f;
}

TEST(FractureCutter, PiecesAreClosedConvexAndMakeUpTheWhole)
{
    struct Case {
        PrimitiveShape shape;
        Vector3 scale;
        int count;
    };
    const Case cases[] = {
        {PrimitiveShape::Box, Vector3(1), 1},   {PrimitiveShape::Box, Vector3(1), 10},
        {PrimitiveShape::Box, {2, 0.5f, 3}, 7}, {PrimitiveShape::Sphere, Vector3(1), 8},
        {PrimitiveShape::Cylinder, {1, 2, 1}, 5}, {PrimitiveShape::Capsule, Vector3(0.5f), 12},
    };
    // A fixed seed makes the cuts repeatable. The generator runs on through all the cases, so
    // inserting one changes the cuts of those after it.
    std::minstd_rand random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ShapeName(c.shape)) + " x" + std::to_string(c.count));
        const Mesh& source = Mesh::Primitive(c.shape);
        // Scaling multiplies a volume by the product of its factors: {2, 0.5, 3} makes the box 3
        // times as large.
        const float whole = Volume(source) * c.scale.x * c.scale.y * c.scale.z;
        const auto pieces = FractureCutter::Cut(source, c.scale, c.count, random);
        ASSERT_EQ(static_cast<int>(pieces.size()), c.count);
        float sum = 0.0f;
        for (const auto& piece : pieces) {
            EXPECT_GT(piece.volume, 0.0f);
            // Recomputes the volume from the triangles, so a cut face left open would disagree
            // with the figure the cutter reports.
            EXPECT_NEAR(Volume(piece.mesh), piece.volume, 1e-4f) << "a closed surface";
            sum += piece.volume;
            // Convex about its centre: every face looks away from it.
            for (std::size_t i = 0; i + 2 < piece.mesh.indices.size(); i += 3) {
                const Vector3 a = piece.mesh.vertices[piece.mesh.indices[i]].position;
                const Vector3 b = piece.mesh.vertices[piece.mesh.indices[i + 1]].position;
                const Vector3 n = glm::cross(b - a, piece.mesh.vertices[piece.mesh.indices[i + 2]].position - a);
                // Vertices are relative to the piece's centre, so this product is the distance
                // from the centre to the face's plane, negative if the face looks inward. A
                // triangle too small to normalise gives a zero normal and passes.
                ASSERT_GE(glm::dot(Normalized(n), a), -1e-4f) << "face " << i / 3;
            }
        }
        // The tolerance is relative, one thousandth of the whole, because the sizes of the cases
        // differ.
        EXPECT_NEAR(sum, whole, whole * 1e-3f);
    }
}

TEST(FractureCutter, AFlatMeshBreaksIntoFlatShards)
{
    std::minstd_rand random(3);
    const auto pieces = FractureCutter::Cut(Mesh::Primitive(PrimitiveShape::Plane), {4, 1, 4}, 5, random);
    ASSERT_EQ(pieces.size(), 5u);
    for (const auto& piece : pieces) {
        // A sheet encloses nothing, so volume cannot show that a shard exists; the index check
        // below does.
        EXPECT_EQ(piece.volume, 0.0f);
        EXPECT_FALSE(piece.mesh.indices.empty());
        EXPECT_NEAR(piece.centre.y, 0.0f, 1e-6f);
    }
}

// A floor and a stretched, tinted cube with a child collider. The cube has no Rigidbody, so it
// hangs still at height 1 until it is broken.
class Fracture : public ::testing::Test {
protected:
    Fracture()
    {
        // Frames of 0.01 s match the default physics step, so time advances by about one step per
        // frame.
        engine.Clock().SetTargetFrameRate(100);
        SceneObject& floor = scene.CreateObject("Floor");
        // The floor box is 1 high and centred at -0.5, which puts its top at y = 0.
        floor.Transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        scene.Create(floor);

        SceneObject& cube = scene.CreateObject("Cube");
        cube.Transform().SetPosition({0, 1, 0});
        cube.Transform().SetLocalScale({2, 1, 1});
        MeshRenderer& view = cube.AddComponent<MeshRenderer>();
        view.Materials()[0].SetColor("_Color", {0.5f, 0.8f, 1, 1});
        MaterialPropertyBlock tint;
        // The colour sits in the material and the emission in a property block, so pieces have to
        // take over both to look alike.
        tint.SetColor("_Emission", {0, 0, 1, 1});
        view.SetPropertyBlock(tint);
        cube.AddComponent<BoxCollider>();
        SceneObject& child = scene.CreateObject("Handle", &cube.Transform());
        child.AddComponent<SphereCollider>();
        scene.Create(cube);
        engine.Frame();
    }
    // Relies on nothing else in the scene carrying a FadeAway. The pointers are plain and hold
    // only as long as the pieces do.
    std::vector<SceneObject*> Pieces() const
    {
        std::vector<SceneObject*> found;
        for (FadeAway* f : scene.FindAll<FadeAway>())
            found.push_back(&f->Object());
        return found;
    }

    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
};

TEST_F(Fracture, CollidersLeaveAtOnceTheObjectAtTheEndOfTheFrameAndASecondRequestIsIgnored)
{
    SceneObject& cube = *scene.Find("Cube");
    Ref<SceneObject> alive = cube;
    engine.Fracture().SetTargetFragments(6);
    engine.Fracture().Fracture(cube);
    EXPECT_FALSE(cube.GetComponent<BoxCollider>()->InWorld());
    // The child's collider has to go as well, or an invisible obstacle would stay among the pieces
    // for the rest of the frame.
    EXPECT_FALSE(cube.Transform().Child(0)->Object().GetComponent<SphereCollider>()->InWorld());
    EXPECT_TRUE(alive) << "still there until the frame ends";
    EXPECT_EQ(Pieces().size(), 6u);
    engine.Fracture().Fracture(cube);
    // The cube still exists at this point, so without a guard the second request would leave 12
    // pieces.
    EXPECT_EQ(Pieces().size(), 6u);
    engine.Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Pieces().size(), 6u);
}

TEST_F(Fracture, PiecesFlyApartAtTheBlastSpeedShareTheMassAndFadeAway)
{
    SceneObject& cube = *scene.Find("Cube");
    engine.Fracture().SetTargetFragments(8);
    engine.Fracture().SetForce(40.0f);
    engine.Fracture().Fracture(cube);
    const std::vector<SceneObject*> pieces = Pieces();
    ASSERT_EQ(pieces.size(), 8u);
    float mass = 0.0f;
    for (SceneObject* piece : pieces) {
        const Rigidbody& body = *piece->GetComponent<Rigidbody>();
        mass += body.Mass();
        const Vector3 v = body.Velocity();
        // The launch speed is force times kBlastSeconds and does not depend on a piece's mass, so
        // large and small pieces leave equally fast.
        EXPECT_NEAR(glm::length(v), 40.0f * MeshFracture::kBlastSeconds, 1e-3f);
        // The cube's centre was (0, 1, 0), and no frame has run since the break, so this offset is
        // the piece's starting one.
        const Vector3 out = piece->Transform().Position() - Vector3(0, 1, 0);
        EXPECT_GT(glm::dot(v, out), 0.0f) << "away from the centre";
        EXPECT_GT(v.y, 0.0f) << "and a little up";
        // Drawn as the prop was, tint included.
        const MeshRenderer& view = *piece->GetComponent<MeshRenderer>();
        ASSERT_NE(view.CustomMesh(), nullptr);
        EXPECT_EQ(view.ColorProperty("_Color"), Color(0.5f, 0.8f, 1, 1));
        EXPECT_EQ(view.ColorProperty("_Emission"), Color(0, 0, 1, 1));
    }
    // Without a body to take the mass from, it comes from volume and density: 2 x 1 x 1 gives 2
    // times kDensity.
    EXPECT_NEAR(mass, 2.0f * MeshFracture::kDensity, 1e-3f) << "the stretched cube's volume";

    // A reference is used here because frames are about to run, and a piece may be destroyed in
    // any of them.
    Ref<SceneObject> first = *pieces[0];
    const Vector3 from = first->Transform().Position();
    while (engine.Clock().GameTime() < 0.7)
        engine.Frame();
    EXPECT_GT(glm::distance(first->Transform().Position(), from), 0.5f);
    // At 0.7 s the piece is still fully opaque; by 1.2 s it must be partly faded, and after
    // kLifetime it is gone.
    EXPECT_EQ(first->GetComponent<MeshRenderer>()->ColorProperty("_Color")->a, 1.0f);
    while (engine.Clock().GameTime() < 1.2)
        engine.Frame();
    const float fading = first->GetComponent<MeshRenderer>()->ColorProperty("_Color")->a;
    EXPECT_GT(fading, 0.0f);
    EXPECT_LT(fading, 1.0f);
    // The setup frame put the break at 0.01 s of game time, so the extra 0.05 s covers that start
    // and the frame in which the pieces are removed.
    while (engine.Clock().GameTime() < MeshFracture::kLifetime + 0.05)
        engine.Frame();
    EXPECT_TRUE(Pieces().empty());
}

TEST_F(Fracture, APropWithoutARendererStillGoesAndABodysMassIsShared)
{
    SceneObject& bare = scene.CreateObject("Bare");
    bare.AddComponent<BoxCollider>();
    scene.Create(bare);
    Ref<SceneObject> alive = bare;
    engine.Fracture().Fracture(bare);
    engine.Frame();
    EXPECT_FALSE(alive);
    // With no mesh to cut there are no pieces, yet the object is still destroyed.
    EXPECT_TRUE(Pieces().empty());

    SceneObject& ball = scene.CreateObject("Ball");
    ball.AddComponent<MeshRenderer>().SetShape(PrimitiveShape::Sphere);
    ball.AddComponent<SphereCollider>();
    // A body's own mass takes precedence: the pieces share these 3 units, whatever the sphere's
    // volume.
    ball.AddComponent<Rigidbody>().SetMass(3.0f);
    scene.Create(ball);
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 2});
    engine.Fracture().SetTargetFragments(5);
    // With no force there is no blast speed, not even the upward part, so what the pieces have
    // left is the ball's own velocity.
    engine.Fracture().SetForce(0.0f);
    engine.Fracture().Fracture(ball);
    float mass = 0.0f;
    for (SceneObject* piece : Pieces()) {
        mass += piece->GetComponent<Rigidbody>()->Mass();
        EXPECT_NEAR(glm::distance(piece->GetComponent<Rigidbody>()->Velocity(), Vector3(0, 0, 2)), 0.0f, 1e-4f)
            << "pieces keep the body's motion";
    }
    // Also catches an empty result: with no pieces the loop would check nothing and the sum would
    // stay 0.
    EXPECT_NEAR(mass, 3.0f, 1e-4f);
}

} // namespace
