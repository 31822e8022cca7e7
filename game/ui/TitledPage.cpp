/*
 * Builds a page of a given size and puts a shadowed title label on it; a null label makes creation
 * fail as a whole.
 */
#include "ui/TitledPage.hpp"

#include "profile/GameParams.hpp"

#include "engine/scene/Label.hpp"

engine::RefPtr<TitledPage> TitledPage::create(const std::string& title, const engine::Size& size) {
    engine::RefPtr<TitledPage> page(new TitledPage());
    if (!page->init() || !page->initWithTitle(title, size)) return nullptr;
    return page;
}

bool TitledPage::initWithTitle(const std::string& title, const engine::Size& size) {
    setName(title);
    setContentSize(size);
    engine::RefPtr<engine::Label> label =
        engine::Label::createWithTTF(title, GameParams::TITLE_FONT_NAME, TITLE_FONT_SIZE);
    if (!label) return false;
    label->setName("title");
    label->enableShadow(engine::Color4B(20, 0, 40, 150), engine::Size(0.0f, -8.0f));
    // The height is measured from the bottom edge, so on a page 1280 high the title sits at 1280 -
    // 150 = 1130.
    label->setPosition(size.width / 2.0f, size.height - TITLE_TOP_MARGIN);
    addChild(label);
    return true;
}
