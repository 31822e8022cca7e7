/*
 * Checks where an image view gets its size: from a picture file, from a cached sheet frame, or
 * from a size set by hand that later pictures must fit.
 */
#include "engine/scene/Sprite.hpp"
#include "engine/scene/SpriteFrame.hpp"
#include "engine/ui/ImageView.hpp"
#include "support/UiFixture.hpp"

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::ImageView;

namespace {

class ImageViewTest : public UiFixture {};

TEST_F(ImageViewTest, ShowsAFileOrASheetFrameAtItsSize) {
    RefPtr<ImageView> file = ImageView::create("pictures/box.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getContentSize(), Size(30, 30));
    // The renderer sits at the middle of the view, half of 30 × 30.
    EXPECT_EQ(file->getRenderer()->getPosition(), Vec2(15, 15));

    // The frame is a 50 × 20 cut of the picture, and its name is known to the frame cache only.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("pictures/bar.png", engine::Rect(10, 0, 50, 20)), "sheet/piece.png");
    RefPtr<ImageView> frame = ImageView::create("sheet/piece.png", ImageView::TextureType::FRAME);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->getContentSize(), Size(50, 20));
    EXPECT_FALSE(ImageView::create("sheet/piece.png")) << "a frame name is not a picture file";
    EXPECT_FALSE(ImageView::create("pictures/box.png", ImageView::TextureType::FRAME)) << "nor a file a frame";
}

TEST_F(ImageViewTest, SetSizeStretchesThePicture) {
    RefPtr<ImageView> image = ImageView::create("pictures/box.png");
    image->setContentSize(Size(90, 60));
    EXPECT_EQ(image->getRenderer()->getContentSize(), Size(90, 60));
    EXPECT_EQ(image->getRenderer()->getPosition(), Vec2(45, 30));
    // Once a size has been set, a new picture is stretched into it instead of bringing its own.
    ASSERT_TRUE(image->loadTexture("pictures/cross.png"));
    EXPECT_EQ(image->getContentSize(), Size(90, 60));
    EXPECT_FALSE(image->loadTexture("pictures/absent.png"));
}

} // namespace
