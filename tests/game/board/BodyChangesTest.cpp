// The board's queue of body changes on a bare world: what is asked during a step waits for
// `apply`, the last wish of a body counts, and the world meets the changes in the order the bodies
// were made.

#include "board/BodyChanges.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Names the fixtures the world lets go of, in order (each fixture's user data is its body's number).
class Goodbyes : public b2DestructionListener {
public:
    void SayGoodbye(b2Joint*) override {}
    void SayGoodbye(b2Fixture* fixture) override { order.push_back(static_cast<int>(fixture->GetUserData().pointer)); }
    std::vector<int> order;
};

class BodyChangesTest : public testing::Test {
protected:
    void SetUp() override { world.SetDestructionListener(&goodbyes); }

    /// A static body with one fixture named `number`, tracked at `moment`.
    BodyChanges::Id make(int number, BodyChanges::Moment moment = BodyChanges::Moment::AFTER_STEPS) {
        b2BodyDef def;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape shape;
        shape.m_radius = 1.0f;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.userData.pointer = static_cast<uintptr_t>(number);
        body->CreateFixture(&fixture);
        bodies.push_back(body);
        return changes.track(body, moment);
    }

    Goodbyes goodbyes;
    b2World world{b2Vec2(0.0f, 0.0f)};
    BodyChanges changes;
    std::vector<b2Body*> bodies;
};

TEST_F(BodyChangesTest, WishesWaitForApplyAndTheLastOneCounts) {
    BodyChanges::Id id = make(0);
    changes.setEnabled(id, false);
    EXPECT_TRUE(bodies[0]->IsEnabled());
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_FALSE(bodies[0]->IsEnabled());

    changes.setEnabled(id, true);
    changes.setEnabled(id, false);
    changes.setEnabled(id, true);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_TRUE(bodies[0]->IsEnabled());
}

TEST_F(BodyChangesTest, TheWorldMeetsTheChangesInTheOrderTheBodiesWereMade) {
    std::vector<BodyChanges::Id> ids{make(0), make(1), make(2), make(3)};
    for (size_t i : {2u, 0u, 3u, 1u}) changes.destroy(ids[i]);
    EXPECT_EQ(world.GetBodyCount(), 4);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_EQ(goodbyes.order, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(world.GetBodyCount(), 0);
}

TEST_F(BodyChangesTest, EachMomentAppliesOnlyItsOwnBodies) {
    BodyChanges::Id block = make(0, BodyChanges::Moment::BEFORE_STEPS);
    BodyChanges::Id ball = make(1, BodyChanges::Moment::AFTER_STEPS);
    changes.setEnabled(block, false);
    changes.setEnabled(ball, false);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_TRUE(bodies[0]->IsEnabled());
    EXPECT_FALSE(bodies[1]->IsEnabled());
    changes.apply(BodyChanges::Moment::BEFORE_STEPS);
    EXPECT_FALSE(bodies[0]->IsEnabled());
}

TEST_F(BodyChangesTest, ABodyLetGoOfStaysLetGoOf) {
    BodyChanges::Id id = make(0);
    changes.destroy(id);
    changes.setEnabled(id, true);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_EQ(world.GetBodyCount(), 0);
    // Once applied the id is forgotten: asking for it again touches nothing.
    changes.setEnabled(id, false);
    changes.release(id);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_EQ(goodbyes.order, (std::vector<int>{0}));
}

TEST_F(BodyChangesTest, APieceThatGoesFirstTakesItsWishesAlong) {
    BodyChanges::Id letGo = make(0);
    BodyChanges::Id held = make(1);
    changes.destroy(letGo);
    changes.setEnabled(held, false);
    // The piece of `letGo` handed its body over: it goes now. The piece of `held` destroys its own.
    changes.release(letGo);
    EXPECT_EQ(world.GetBodyCount(), 1);
    changes.release(held);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_TRUE(bodies[1]->IsEnabled());
}

TEST_F(BodyChangesTest, AChangeMadeNowDropsTheWishWaiting) {
    BodyChanges::Id id = make(0);
    changes.setEnabled(id, false);
    changes.setEnabledNow(id, true);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_TRUE(bodies[0]->IsEnabled());
    changes.setEnabledNow(id, false);
    EXPECT_FALSE(bodies[0]->IsEnabled());
}

TEST_F(BodyChangesTest, NoneIsNoBody) {
    make(0);
    changes.setEnabled(BodyChanges::NONE, false);
    changes.destroy(BodyChanges::NONE);
    changes.release(BodyChanges::NONE);
    changes.apply(BodyChanges::Moment::AFTER_STEPS);
    EXPECT_TRUE(bodies[0]->IsEnabled());
    EXPECT_EQ(world.GetBodyCount(), 1);
}

} // namespace
