#pragma once

#include <functional>

namespace engine {
class Node;
}

namespace gameui {

/// While `owner` is on screen, the back key (Escape on a desktop) calls `onBack` and goes no
/// further: of popups stacked over each other only the top one answers it.
void onBackKey(engine::Node* owner, std::function<void()> onBack);

} // namespace gameui
