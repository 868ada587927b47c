#include "kills/kills_install.h"

#include "kills/kill_events.h"
#include "kills/kill_parts.h"
#include "kills/kill_templates.h"
#include "platform/engine/client.h"

namespace jelly::kills {

void KillsInstall::onClient(engine::Client& client) {
    KillEvents::install(client);
    registerKillTemplates(client.templates());
}

void KillsInstall::onAvatar(engine::GameObject& player) {
    installKillParts(player);
}

}  // namespace jelly::kills
