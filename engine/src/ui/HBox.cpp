/*
 * Sets up a horizontal Layout, whose children line up from left to right; without a given size it
 * starts at zero.
 */
#include "engine/ui/HBox.hpp"

namespace engine::ui {

RefPtr<HBox> HBox::create() { return create(Size()); }

RefPtr<HBox> HBox::create(const Size& size) {
    RefPtr<HBox> box(new HBox());
    if (!box->init()) return nullptr;
    box->setContentSize(size);
    return box;
}

HBox::HBox() { setLayoutType(Type::HORIZONTAL); }

} // namespace engine::ui
