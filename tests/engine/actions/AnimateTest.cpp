/*
 * Checks when an animation shows its frames and which ones. `Flipbook` stands in for a sprite: it
 * records the frames that `Animate` hands it through the `FrameDisplay` interface, and
 * `shownIndices` turns that record into positions in the fixture's list. The tests step sixtieths
 * of a second and compare the indices with the timeline worked out from delays and loops.
 */
#include "engine/actions/Animate.hpp"
#include "engine/actions/Animation.hpp"
#include "engine/actions/FrameDisplay.hpp"
#include "engine/actions/RepeatForever.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/SpriteFrame.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::EngineFixture;

namespace {

/// A node that shows frames and remembers each one it was given.
class Flipbook : public Node, public FrameDisplay {
public:
    static RefPtr<Flipbook> create() { return RefPtr<Flipbook>(new Flipbook()); }
    // Each call is recorded, even for a frame already on show, so a needless repeat would appear
    // as an extra index.
    void setDisplayFrame(SpriteFrame* frame) override {
        _frame = frame;
        shown.push_back(frame);
    }
    SpriteFrame* getDisplayFrame() const override { return _frame.get(); }
    // Borrowed pointers; the fixture's `frames` keeps what they point to alive.
    std::vector<SpriteFrame*> shown;

private:
    RefPtr<SpriteFrame> _frame;
};

class AnimateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        book = Flipbook::create();
        scene->addChild(book);
        RefPtr<Texture2D> sheet = Texture2D::createEmpty(8, 2);
        // Four 2 by 2 pieces side by side, at x 0, 2, 4 and 6 of the 8 by 2 texture.
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::createWithTexture(sheet, Rect(i * 2.0f, 0, 2, 2)));
    }
    /// The index of each shown frame among `frames`.
    std::vector<int> shownIndices() const {
        // A shown frame that is not in the list, null included, adds no index, so it would go
        // missing from the result without an error.
        std::vector<int> indices;
        for (SpriteFrame* f : book->shown) {
            for (size_t i = 0; i < frames.size(); ++i) {
                if (frames[i].get() == f) indices.push_back(static_cast<int>(i));
            }
        }
        return indices;
    }
    RefPtr<Scene> scene;
    RefPtr<Flipbook> book;
    std::vector<RefPtr<SpriteFrame>> frames;
};

} // namespace

TEST_F(AnimateTest, ShowsEachFrameWhenItsShareOfTheDurationBegins) {
    RefPtr<Animation> animation = Animation::create(frames, 0.2f);
    ASSERT_TRUE(animation);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.8f);
    book->runAction(Animate::create(animation));
    tick();
    EXPECT_EQ(shownIndices(), (std::vector<int>{0}));
    // With the first tick this makes 12 frames, just when the second picture is due.
    tick(11);  // 0.2 s
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1}));
    tick(36);  // 0.8 s: the end
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(book->getDisplayFrame(), frames[3].get()) << "the last frame stays";
    EXPECT_EQ(book->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, DelayUnitsAndLoopsShapeTheTimeline) {
    // One unit is 0.1 s, so the frames of 1 and 3 units make a loop of 0.4 s, or 24 ticks.
    // Pictures change at ticks 6, 24 and 30, and the second loop ends at 48.
    RefPtr<Animation> animation = Animation::create(0.1f, 2);
    animation->addSpriteFrame(frames[0], 1.0f);
    animation->addSpriteFrame(frames[1], 3.0f);
    // A null frame is dropped and leaves the timeline as it was.
    animation->addSpriteFrame(nullptr);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    book->runAction(Animate::create(animation));
    tick(5);  // 0.083 s
    EXPECT_EQ(shownIndices(), (std::vector<int>{0}));
    tick(1);  // 0.1 s: the long frame begins
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1}));
    tick(18);  // 0.4 s: the second loop begins
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 0}));
    tick(24);
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(book->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RepeatedForeverItCyclesThroughTheFrames) {
    // Each picture lasts 3 ticks and a round 12, so tick 24 is the first of the third round.
    book->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.05f))));
    tick(23);  // just short of 0.4 s: two rounds of four frames
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    tick();  // 0.4 s: the third round begins at once
    EXPECT_EQ(shownIndices(), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST_F(AnimateTest, NodeWithoutFramesOnlyWaits) {
    RefPtr<Node> plain = Node::create();
    scene->addChild(plain);
    // The node is no `FrameDisplay`. The animation still takes its 0.4 s, 24 ticks, and then ends,
    // so a sequence holding it would not get stuck.
    plain->runAction(Animate::create(Animation::create(frames, 0.1f)));
    tick(40);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, BadAnimationsAreRefused) {
    EXPECT_EQ(Animation::create(std::vector<RefPtr<SpriteFrame>>{}, 0.1f), nullptr);
    // One null refuses the whole list here, whereas `addSpriteFrame` just leaves a null out.
    EXPECT_EQ(Animation::create(std::vector<RefPtr<SpriteFrame>>{frames[0], nullptr}, 0.1f), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}
