#include "kills/kill_looks.h"

#include <string>

#include "kills/kill_names.h"
#include "kills/kill_network.h"
#include "platform/engine/client.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"

#if JELLY_KILLS_WITH_APPEARANCE
#include "appearance/color_matrix_now.h"
#include "appearance/color_presets.h"
#include "appearance/my_color.h"
#endif

namespace jelly::kills {

void KillLooks::tintBody(engine::GameObject& jelly, int colour) {
#if JELLY_KILLS_WITH_APPEARANCE
    auto* group = jelly.getComponent<appearance::ColorMatrixNow>();
    const auto* preset = appearance::ColorPresets::presetFor(jelly.scene().client(), colour);
    if (group && preset) group->changeColor(*preset);
#else
    (void)jelly;
    (void)colour;
#endif
}

void KillLooks::recolour(engine::GameObject& avatar) {
#if JELLY_KILLS_WITH_APPEARANCE
    auto* looks = avatar.getComponent<appearance::MyColor>();
    auto* s = session::GameSession::of(avatar.scene().client());
    if (!looks || !s) return;
    if (const auto* player = s->network().player(KillNetwork::playerOf(avatar))) looks->SetColor(*player);
#else
    (void)avatar;
#endif
}

void KillLooks::removeMarkerDot(engine::GameObject& avatar) {
#if JELLY_KILLS_WITH_APPEARANCE
    if (auto* looks = avatar.getComponent<appearance::MyColor>()) {
        if (auto* o = looks->dot ? avatar.scene().findById(looks->dot) : nullptr) o->setActive(false);
        looks->ChangeFov();
        return;
    }
#endif
    if (auto* dot = avatar.findChild(std::string(KillNames::dot))) {
        dot->setActive(false);
        avatar.scene().destroy(*dot);
    }
}

}  // namespace jelly::kills
