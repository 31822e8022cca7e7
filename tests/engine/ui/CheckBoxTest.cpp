/*
 * Exercises a check box through simulated taps, direct state changes and creation with absent
 * pictures. The fixture puts one box in the scene and records each event its callback delivers, so
 * a test can compare the selected flag, the visibility of the cross and the recorded events after
 * each step.
 */
#include "engine/scene/Sprite.hpp"
#include "engine/ui/CheckBox.hpp"
#include "support/UiFixture.hpp"

#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::CheckBox;

namespace {

// A 30 × 30 box centred at (100, 100).
class CheckBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        box = CheckBox::create("pictures/box.png", "pictures/cross.png");
        ASSERT_TRUE(box);
        box->setPosition(100, 100);
        box->setSelectedCallback([this](CheckBox* sender, CheckBox::EventType type) {
            EXPECT_EQ(sender, box.get());
            reports.push_back(type);
        });
        scene->addChild(box);
    }

    RefPtr<CheckBox> box;
    std::vector<CheckBox::EventType> reports;
};

TEST_F(CheckBoxTest, TapsToggleAndReportTheNewState) {
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getCrossRenderer()->isVisible());

    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->getCrossRenderer()->isVisible());
    // Off centre by (10, -10) but still on the box, which covers 85 to 115 on both axes.
    tap(Vec2(110, 90));
    EXPECT_FALSE(box->isSelected());
    EXPECT_FALSE(box->getCrossRenderer()->isVisible());
    EXPECT_EQ(reports, (std::vector{CheckBox::EventType::SELECTED, CheckBox::EventType::UNSELECTED}));
}

TEST_F(CheckBoxTest, SettingTheStateDoesNotReportAndAReleaseOutsideChangesNothing) {
    box->setSelected(true);
    EXPECT_TRUE(box->getCrossRenderer()->isVisible());
    down(Vec2(100, 100));
    // The touch began on the box, but x = 300 lies far past its right edge at 115, so the release
    // does not toggle it.
    up(Vec2(300, 100));
    EXPECT_TRUE(box->isSelected());
    box->setEnabled(false);
    tap(Vec2(100, 100));
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(reports.empty());
}

TEST_F(CheckBoxTest, MissingPictureGivesNull) {
    EXPECT_FALSE(CheckBox::create("pictures/absent.png", "pictures/cross.png"));
    EXPECT_FALSE(CheckBox::create("pictures/box.png", "pictures/absent.png"));
}

} // namespace
