#include "lobby/room_players_page.h"

#include <string>

#include "core/game_data_statics.h"
#include "lobby/room_info_names.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/text.h"
#include "platform/realtime/realtime_client.h"
#include "platform/session/game_session.h"

namespace jelly::lobby {

namespace {

using engine::at;
using engine::Theme;
using Size = engine::Theme::FontSize;

constexpr float kRowHeight = 66;
constexpr int kRowsPerColumn = 5;

}  // namespace

void RoomPlayersPage::onEnable() {
    listen(true);
    refresh();
}

void RoomPlayersPage::onDisable() {
    listen(false);
}

void RoomPlayersPage::onDestroy() {
    listen(false);
}

void RoomPlayersPage::listen(bool on) {
    if (on && !session_) session_ = session::GameSession::of(client());
    if (!session_ || listening_ == on) return;
    if (on)
        session_->network().addListener(*this);
    else
        session_->network().removeListener(*this);
    listening_ = on;
}

bool RoomPlayersPage::mayKick(std::int32_t actor) {
    const realtime::RealtimeClient* n = session_ ? &session_->network() : nullptr;
    return n != nullptr && n->inRoom() && n->isHost() && actor != n->localActor() &&
           n->player(actor) != nullptr &&
           client().state().get<core::GameDataStatics>().gameState == core::GameStates::Waiting;
}

void RoomPlayersPage::kick(std::int32_t actor) {
    // The control may still be drawn for a frame after the round started or the room changed owner.
    if (!mayKick(actor)) return;
    session_->network().removePlayer(actor, true);
}

void RoomPlayersPage::refresh() {
    for (engine::ObjectId id : rows_)
        if (engine::GameObject* o = scene().findById(id)) scene().destroy(*o);
    rows_.clear();
    engine::GameObject* parent = scene().findById(rowParent);
    if (!session_ || !parent) return;
    const engine::ScreenBuilder ui(scene());
    int slot = 0;
    for (const realtime::Player* p : session_->network().players()) {
        if (p->inactive) continue;
        const float x = slot < kRowsPerColumn ? -275.0f : 275.0f;
        const float y = 190.0f - kRowHeight * static_cast<float>(slot % kRowsPerColumn);
        ++slot;
        const std::string actor = std::to_string(p->actorNumber);
        auto& row = ui.panel(parent, std::string(RoomInfoNames::playerRowPrefix) + actor,
                             at({x, y}, {520, 58}), Theme::inset);
        auto& name = ui.text(&row, "PlayerName_" + actor, at({-70, 0}, {360, 50}),
                             engine::Text::literal(p->nickname), Size::note);
        name.align = engine::Text::Align::Left;
        if (mayKick(p->actorNumber)) {
            auto& kickControl =
                ui.button(&row, std::string(RoomInfoNames::kickPrefix) + actor, at({190, 0}, {120, 46}),
                          client().localization().pick("Kick", "Expulsar"), Size::note, Theme::danger);
            const std::int32_t target = p->actorNumber;
            kickControl.addListener([this, target] { kick(target); });
        }
        rows_.push_back(row.id());
    }
}

}  // namespace jelly::lobby
