#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

#include "game/KeySave.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Journal.h"
#include "platform/ui/WorldText.h"
#include "platform/store/PreferenceStore.h"
#include "rink/Coin.h"
#include "rink/CoinPayout.h"
#include "rink/GatesCoinsMultiplier.h"
#include "rink/RinkFixture.h"
#include "support/Expect.h"

using namespace platform;
using namespace rink_test;

namespace {

// The box is 1 thick and centred at y = -0.5, so its top face, the surface coins and puck meet,
// lies at y = 0.
nlohmann::json Ice() { return {{"name", "Ice"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"_size", {60, 1, 60}}, {"_bounciness", 0.5}}}}}; }

// Gates at z = 8 facing the players, with a coin multiplier and its label.
nlohmann::json MultiplierGates(int multiplier)
{
    nlohmann::json gates = GatesObject({0, 0, 8});
    // The label is given as a full path from the root, so it resolves only while the gates object
    // is a root named Gates and the child keeps the name Multiplier.
    gates["children"].push_back({{"name", "Multiplier"},
                                 {"position", {0, 1.5, 0}},
                                 {"components",
                                  {{{"type", "GatesCoinsMultiplier"},
                                    {"_multiplier", multiplier},
                                    {"_text", "Gates/Multiplier/Label"},
                                    {"_dropCoin", "DropCoin"}}}},
                                 {"children", {{{"name", "Label"}, {"components", {{{"type", "WorldText"}}}}}}}});
    return gates;
}

// The trigger is 3 wide and 1 deep: placed at z = 4 it spans z from 3.5 to 4.5, across the line of
// a shot along z.
nlohmann::json BonusZone(const Vector3& at)
{
    return {{"name", "Bonus"},
            {"position", Vec(at)},
            {"components",
             {{{"type", "BoxCollider"}, {"_isTrigger", true}, {"_size", {3, 1, 1}}}, {{"type", "PuckBonusTrigger"}}}}};
}

class Coins : public RinkTest {
protected:
    Coins()
    {
        // CoinEvents reads payments back from the journal, so the entries have to be kept for the
        // whole test.
        engine.Journal().SetKeep(platform::Keep::Everything);
        KeySave::SetCoins(100);
    }

    // Builds the common rink plus the extra objects. The defaults keep the bot, the defender and
    // the puck well to the side of the z axis, leaving a clear lane from the user at the origin.
    // The game is installed only after Build, because it is looked up among the built objects.
    void Rink(std::vector<nlohmann::json> extra, const Vector3& user = {0, 0.95f, 0},
              const Vector3& bot = {9, 0.95f, 0})
    {
        std::vector<nlohmann::json> objects = {{{"name", "Game"}, {"components", {{{"type", "TestGame"}}}}},
                                               ParticlesObject(), Ice(), PuckObject({-9, 0.1f, -9}),
                                               PlayerObject("User", user, true), PlayerObject("Bot", bot, false),
                                               DefenderObject("Defender", {-9, 0.95f, 0})};
        objects.insert(objects.end(), extra.begin(), extra.end());
        Build(objects);
        Get<TestGame>("Game").Install();
        Get<Puck>("Puck").OnGates.Add([this] { ++goals; });
    }

    // The unit takes the puck rolled at it, then shoots along direction.
    void GiveAndShoot(OwnerUnit& unit, const Vector3& direction)
    {
        Puck& puck = Get<Puck>("Puck");
        const Vector3 at = unit.Transform().Position();
        // The puck starts 1.5 behind the unit and rolls at 4 towards it, so it arrives moving the
        // way it will be shot. For a unit at the origin and direction (0, 0, 1) that is z = -1.5.
        puck.Transform().SetPosition({at.x - direction.x * 1.5f, 0.1f, at.z - direction.z * 1.5f});
        puck.Rigidbody()->SetVelocity(direction * 4.0f);
        // A fatal failure leaves only this helper; the calling test goes on to its own waits and
        // checks.
        ASSERT_TRUE(RunUntil([&] { return unit.OwningPuck() != nullptr; }, 100));
        // A player shoots when pushed, a defender through Shoot. A unit that is not a Player is
        // cast to Defender unchecked, so no other kind of unit may be passed in.
        if (auto* player = dynamic_cast<Player*>(&unit))
            player->AddPushForce(direction);
        else
            static_cast<Defender&>(unit).Shoot(direction, false);
    }

    // Returns the fields of the coin entries, oldest first. They are ordered JSON, which compares
    // keys in sequence, so an expected value must list amount, balance and source in that order.
    std::vector<nlohmann::ordered_json> CoinEvents()
    {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& e : engine.Journal().Entries())
            if (e.type == "coins")
                found.push_back(e.Fields());
        return found;
    }
    // Counts root objects only, and leaves out those already marked for destruction though still
    // in the list.
    int Named(const std::string& name)
    {
        return static_cast<int>(std::count_if(scene.Roots().begin(), scene.Roots().end(),
                                              [&](SceneObject* o) { return o->Name() == name && !o->Destroying(); }));
    }

    int goals = 0;
};

TEST_F(Coins, MultiplierGatesPayEveryGoalAndDoubleForABonusedPuck)
{
    struct Case {
        const char* name;
        int multiplier;
        const char* shooter;  // "" for a puck nobody ever owned
        bool bonus;
        int paid;
    };
    // The payment is the multiplier, doubled for a bonused puck: 3 becomes 6, while 5 without a
    // bonus stays 5. Who shot makes no difference.
    const Case cases[] = {
        {"user, bonused", 3, "User", true, 6},
        {"user", 5, "User", false, 5},
        {"the bot's goal pays the user too", 2, "Bot", false, 2},
        {"a defender's goal too", 2, "Defender", false, 2},
        {"nobody's shot too", 2, "", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Unload();
        goals = 0;
        KeySave::SetCoins(100);
        std::vector<nlohmann::json> extra = {MultiplierGates(c.multiplier)};
        if (c.bonus)
            extra.push_back(BonusZone({0, 0.1f, 4}));
        const Vector3 shooterAt{0, 0.95f, 0};
        // Whoever does not shoot waits at x = 9, with user and bot 3 apart in z so that they do
        // not overlap.
        Rink(extra, std::string(c.shooter) == "User" ? shooterAt : Vector3(9, 0.95f, 0),
             std::string(c.shooter) == "Bot" ? shooterAt : Vector3(9, 0.95f, -3));
        // Rink has no argument for the defender's place, so it is moved to the shooting spot once
        // built.
        if (std::string(c.shooter) == "Defender")
            Find("Defender").Transform().SetPosition(shooterAt);
        EXPECT_EQ(Get<WorldText>("Gates/Multiplier/Label").Content(), "x" + std::to_string(c.multiplier));

        // The journal still holds the payments of earlier cases, so the check is for one entry
        // more than before.
        const std::size_t before = CoinEvents().size();
        if (*c.shooter) {
            GiveAndShoot(Get<OwnerUnit>(c.shooter), {0, 0, 1});
        } else {
            // Set down at z = 3, beyond the empty shooting spot, the puck rolls into the gates
            // without meeting a unit, so it has no owner when it scores.
            Puck& puck = Get<Puck>("Puck");
            puck.Transform().SetPosition({0, 0.1f, 3});
            puck.Rigidbody()->SetVelocity({0, 0, 8});
        }
        ASSERT_TRUE(RunUntil([&] { return !Find("Puck").ActiveSelf(); }, 300)) << "no goal";

        EXPECT_EQ(KeySave::Coins(), 100 + c.paid);
        EXPECT_EQ(Game::Instance()->CoinsPerLevel(), c.paid);
        const auto events = CoinEvents();
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back(), (nlohmann::ordered_json{{"amount", c.paid}, {"balance", 100 + c.paid},
                                                          {"source", "multiplier"}}));
        // The copies lie about the multiplier, 0.1 to 0.5 above the ice, before they fall.
        EXPECT_EQ(Named("DropCoin"), c.paid);
        for (SceneObject* o : scene.Roots()) {
            if (o->Name() != "DropCoin")
                continue;
            // The distance is taken on the ice plane from the gates at z = 8, ignoring height. The
            // slack of 0.05 widens the spread and the lower height limit, not the upper one.
            const Vector3 p = o->Transform().Position();
            EXPECT_LE(glm::length(Vector2(p.x, p.z - 8)), 0.3f + 0.05f);
            EXPECT_GE(p.y, 0.1f - 0.05f);
            EXPECT_LE(p.y, 0.5f);
        }
    }
}

TEST_F(Coins, DroppedCopiesFallBounceAndFadeAwayPayingNothing)
{
    Rink({MultiplierGates(4)});
    GiveAndShoot(Get<Player>("User"), {0, 0, 1});
    ASSERT_TRUE(RunUntil([&] { return Named("DropCoin") == 4; }, 300));
    std::vector<SceneObject*> copies;
    for (SceneObject* o : scene.Roots())
        if (o->Name() == "DropCoin")
            copies.push_back(o);
    const float startHeight = copies[0]->Transform().Position().y;
    float lowest = startHeight;
    bool roseAgain = false;
    // The first copy is followed through a plain pointer, so it must outlive these 120 frames.
    // Height is compared with the lowest point so far: after a low of 0.050, a reading of 0.052
    // counts as a bounce, one of 0.0505 does not.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float y = copies[0]->Transform().Position().y;
        roseAgain = roseAgain || y > lowest + 1e-3f;
        lowest = std::min(lowest, y);
    }
    EXPECT_LT(lowest, startHeight - 0.05f);
    EXPECT_LT(lowest, 0.1f) << "down on the ice";
    EXPECT_TRUE(roseAgain) << "a bounce";
    // One more second is allowed for the copies to disappear.
    RunFor(1.0);
    EXPECT_EQ(Named("DropCoin"), 0);
    EXPECT_EQ(KeySave::Coins(), 104);
    EXPECT_EQ(CoinEvents().size(), 1u) << "the goal's payment only";
}

TEST_F(Coins, BonusTriggerDoublesOnlyUntilAUnitTakesThePuck)
{
    // The bonus zone at z = 3; in the second case the bot takes the puck behind it and scores.
    for (const bool retaken : {false, true}) {
        SCOPED_TRACE(retaken);
        scene.Unload();
        KeySave::SetCoins(100);
        Rink({MultiplierGates(2), BonusZone({0, 0.1f, 3})}, {0, 0.95f, 0},
             retaken ? Vector3(0, 0.95f, 5) : Vector3(9, 0.95f, 0));
        Puck& puck = Get<Puck>("Puck");
        GiveAndShoot(Get<Player>("User"), {0, 0, 1});
        // The wait also ends if the puck scores without a bonus, so a missed zone fails at the
        // next check instead of running to the limit.
        ASSERT_TRUE(RunUntil([&] { return puck.Bonused() || !puck.Object().ActiveSelf(); }, 200));
        EXPECT_TRUE(puck.Bonused());
        if (retaken) {
            ASSERT_TRUE(RunUntil([&] { return Get<Player>("Bot").OwningPuck() != nullptr; }, 200));
            EXPECT_FALSE(puck.Bonused());
            Get<Player>("Bot").AddPushForce({0, 0, 1});
        }
        ASSERT_TRUE(RunUntil([&] { return !puck.Object().ActiveSelf(); }, 300));
        // The bonused goal pays 2 x 2, giving 104. Once the bot has taken the puck the bonus is
        // gone, and its goal pays the plain 2, giving 102.
        EXPECT_EQ(KeySave::Coins(), retaken ? 102 : 104);
    }
}

// A multiplier goal and a pickup in the same frame: a stop between the two
// writes would leave a balance no frame ended with.
TEST_F(Coins, AFramesPayoutsAreSavedAsOneUnitWhenItEnds)
{
    Rink({});
    int written = 0;
    engine.Store().OnWritten.Add([&] { ++written; });
    bool paying = true;
    engine.OnFrameStart.Add([&] {
        if (!std::exchange(paying, false))
            return;
        CoinPayout::Pay(3, "multiplier");
        EXPECT_EQ(KeySave::Coins(), 103) << "the coin display reads the new balance at once";
        CoinPayout::Pay(1, "pickup");
        EXPECT_EQ(written, 0) << "saved before the frame ended";
    });
    Frames(1);
    EXPECT_EQ(written, 1);
    EXPECT_EQ(engine.Store().All().at("coins"), PreferenceStore::Value(104));
    EXPECT_EQ(Game::Instance()->CoinsPerLevel(), 4);
    Frames(1);
    EXPECT_EQ(written, 1) << "a frame without payouts writes nothing";
}

class CoinPickups : public Coins {
protected:
    // Creates a coin from the template and finds it as the last root, so nothing else may be
    // created between the two lines.
    void Lay(const Vector3& at)
    {
        Engine().Instantiate(engine.Scenes().GetTemplate("Coin"), at, Identity());
        coin = scene.Roots().back();
    }
    platform::Engine& Engine() { return engine; }
    SceneObject* coin = nullptr;
};

TEST_F(CoinPickups, ACoinFliesToTheUsersPlayerShrinkingThenPaysOne)
{
    Rink({});
    Lay({0, 0.3f, 10});
    ASSERT_EQ(coin->Name(), "Coin");
    // The coin is destroyed on arrival, so its end is watched through this reference and not
    // through the plain pointer.
    Ref<SceneObject> alive = *coin;
    GiveAndShoot(Get<Player>("User"), {0, 0, 1});
    // The coin's collider going off is the sign that it was taken; the flight is timed from here.
    ASSERT_TRUE(RunUntil([&] { return !coin->GetComponent<Collider>()->Enabled(); }, 300)) << "never taken";
    const double takenAt = engine.Clock().GameTime();
    const Vector3 player = Find("User").Transform().Position();
    const float distance = glm::distance(coin->Transform().Position(), player);
    // From (0, 0.3, 10) to a player at (0, 0.95, 0) is about 10.02; the tolerance covers small
    // moves before the measurement.
    EXPECT_NEAR(distance, 10.0f, 0.4f);
    // The flat coin of the template, shrinking on every axis as it flies.
    const Vector3 look = coin->Transform().LocalScale();
    ASSERT_LT(look.y, look.x * 0.5f);
    Vector3 lastScale = look, lastPosition{0.0f};
    // The balance is read before each frame, so the payment has to fall in the very frame in which
    // the coin vanishes. The last scale and position stored are those of the final frame it was
    // still there.
    while (alive && engine.Clock().GameTime() - takenAt < 1.0) {
        const Vector3 scale = alive->Transform().LocalScale();
        EXPECT_TRUE(scale.x <= lastScale.x + 1e-6f && scale.y <= lastScale.y + 1e-6f && scale.z <= lastScale.z + 1e-6f)
            << "grows to " << scale.x << ", " << scale.y << ", " << scale.z;
        lastScale = scale;
        lastPosition = alive->Transform().Position();
        EXPECT_EQ(KeySave::Coins(), 100) << "paid only on arrival";
        Frames(1);
    }
    ASSERT_FALSE(alive) << "still flying";
    const double flight = engine.Clock().GameTime() - takenAt;
    // The flight runs at 20 units per second, so a distance of 10 takes about 0.5 s. The coin ends
    // at 0.8 of its first scale on each axis.
    EXPECT_NEAR(flight, distance / 20.0f, 0.025);
    ExpectNear(lastScale, look * 0.8f, 0.01f);
    ExpectNear(lastPosition, Find("User").Transform().Position(), 0.05f);
    EXPECT_EQ(KeySave::Coins(), 101);
    EXPECT_EQ(Game::Instance()->CoinsPerLevel(), 1);
    EXPECT_EQ(CoinEvents().back(), (nlohmann::ordered_json{{"amount", 1}, {"balance", 101}, {"source", "pickup"}}));
}

TEST_F(CoinPickups, OnlyAPlayersShotTakesACoinAndOnlyTheUsersPays)
{
    struct Case {
        const char* shooter;  // "" for a puck nobody ever owned
        bool taken;
    };
    for (const Case c : {Case{"Bot", true}, Case{"Defender", false}, Case{"", false}}) {
        SCOPED_TRACE(c.shooter);
        scene.Unload();
        KeySave::SetCoins(100);
        const Vector3 shooterAt{0, 0.95f, 0};
        Rink({}, {9, 0.95f, 0}, std::string(c.shooter) == "Bot" ? shooterAt : Vector3(9, 0.95f, -3));
        if (std::string(c.shooter) == "Defender")
            Find("Defender").Transform().SetPosition(shooterAt);
        Lay({0, 0.3f, 5});
        Ref<SceneObject> alive = *coin;
        if (*c.shooter) {
            GiveAndShoot(Get<OwnerUnit>(c.shooter), {0, 0, 1});
        } else {
            Puck& puck = Get<Puck>("Puck");
            puck.Transform().SetPosition({0, 0.1f, 2});
            puck.Rigidbody()->SetVelocity({0, 0, 8});
        }
        // The loose puck covers the 3 units to the coin in under half a second, leaving time for a
        // taken coin to fly off and disappear.
        RunFor(2.0);
        EXPECT_EQ(!alive, c.taken);
        if (!c.taken) {
            EXPECT_TRUE(alive->GetComponent<Collider>()->Enabled());
            ExpectNear(alive->Transform().Position(), {0, 0.3f, 5});
        }
        // The balance stays put even when the bot's shot takes the coin: it is used up without
        // paying the user.
        EXPECT_EQ(KeySave::Coins(), 100);
        EXPECT_EQ(Game::Instance()->CoinsPerLevel(), 0);
    }
}

} // namespace
