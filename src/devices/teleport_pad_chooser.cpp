#include "devices/teleport_pad_chooser.h"

#include <string>

#include "core/avatar_directory.h"
#include "devices/device_names.h"
#include "devices/teleport_pad.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void TeleportPadChooser::nextPad() {
    padNumber = padNumber >= padCount ? 1 : padNumber + 1;
    setPosition();
}

void TeleportPadChooser::previousPad() {
    padNumber = padNumber < 2 ? padCount : padNumber - 1;
    setPosition();
}

void TeleportPadChooser::setPosition() {
    padsFound.clear();
    engine::GameObject* target = nullptr;
    for (auto* o : scene().findAllWithTag(std::string(DeviceNames::padTag))) {
        padsFound.push_back(o->id());
        auto* pad = o->getComponent<TeleportPad>();
        // The last one found wins when several match.
        if (pad && pad->groupId == groupId && pad->padNumber == padNumber) target = o;
    }
    if (!target) return;
    // This player's own networked object is its avatar (the chat, id 1, is the scene's).
    const auto viewId = core::AvatarDirectory::localViewId(client());
    auto* me = viewId ? core::AvatarDirectory::avatarById(client(), *viewId) : nullptr;
    if (!me) return;
    me->setPosition(target->position().xy());
}

}  // namespace jelly::devices
