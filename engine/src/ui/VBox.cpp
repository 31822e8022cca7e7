/*
 * A layout whose type is set to vertical at construction; its size is applied only after init
 * succeeds.
 */
#include "engine/ui/VBox.hpp"

namespace engine::ui {

RefPtr<VBox> VBox::create() { return create(Size()); }

RefPtr<VBox> VBox::create(const Size& size) {
    RefPtr<VBox> box(new VBox());
    if (!box->init()) return nullptr;
    box->setContentSize(size);
    return box;
}

VBox::VBox() { setLayoutType(Type::VERTICAL); }

} // namespace engine::ui
