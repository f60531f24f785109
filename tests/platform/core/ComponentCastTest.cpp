#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include "platform/core/ComponentCast.h"

using namespace platform;

namespace {

// Component types laid out as the game's are: plain ones, one deriving from
// another, and one taking a second base after Component, which sits at an
// offset from it.
struct Hook {
    virtual ~Hook() = default;
    int mark = 7;
};
struct Plain : Component {};
struct Derived : Plain {};
struct Mixed : Component, Hook {};
struct MixedAgain : Mixed {};

// Asked many times over, in an order that changes its mind about each type,
// the table answers as the cast does: the same object at the same address,
// or none.
TEST(ComponentCast, AnswersAsTheCastDoesEveryTime)
{
    std::vector<std::unique_ptr<Component>> parts;
    parts.push_back(std::make_unique<Plain>());
    parts.push_back(std::make_unique<Derived>());
    parts.push_back(std::make_unique<Mixed>());
    parts.push_back(std::make_unique<MixedAgain>());
    for (int round = 0; round < 3; ++round)
        for (const auto& part : parts) {
            Component* c = part.get();
            EXPECT_EQ(ComponentCast<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentCast<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentCast<Mixed>(c), dynamic_cast<Mixed*>(c));
            EXPECT_EQ(ComponentCast<Hook>(c), dynamic_cast<Hook*>(c));
            EXPECT_EQ(ComponentCast<const Hook>(static_cast<const Component*>(c)), dynamic_cast<const Hook*>(c));
        }
    // The second base is reached at its own address, where its fields are.
    Hook* hook = ComponentCast<Hook>(parts[3].get());
    ASSERT_NE(hook, nullptr);
    EXPECT_NE(static_cast<void*>(hook), static_cast<void*>(parts[3].get()));
    EXPECT_EQ(hook->mark, 7);
    EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

} // namespace
