#include "appearance/name_labels.h"

#include "platform/engine/scene.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"

namespace jelly::appearance {

void NameLabels::start() {
    auto* s = session::GameSession::of(client());
    auto* v = gameObject().getComponent<session::NetworkView>();
    const auto* creator = s && v ? s->network().player(v->creatorActor()) : nullptr;
    if (!creator) return;
    // A nickname is shown as typed: tags in it are not the renderer's.
    for (engine::ObjectId id : {nameUI, nameUIDead, nameUICapsule}) {
        auto* o = id ? scene().findById(id) : nullptr;
        if (auto* t = o ? o->getComponent<engine::Text>() : nullptr)
            t->text = engine::Text::literal(creator->nickname);
    }
}

}  // namespace jelly::appearance
