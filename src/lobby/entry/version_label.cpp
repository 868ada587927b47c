#include "lobby/entry/version_label.h"

#include "lobby/entry/entry_tunables.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"

namespace jelly::lobby {

void VersionLabel::start() {
    if (auto* text = gameObject().getComponent<engine::Text>()) text->text = EntryTunables::appVersion;
}

}  // namespace jelly::lobby
