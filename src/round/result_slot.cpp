#include "round/result_slot.h"

#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::round {

void ResultSlot::start() {
    if (showLook) showLook(colorSelected, hatIndex, headIndex);
    auto* label = nameText ? scene().findById(nameText) : nullptr;
    if (!label) return;
    label->setActive(true);
    if (auto* text = label->getComponent<engine::Text>()) text->text = name;
}

}  // namespace jelly::round
