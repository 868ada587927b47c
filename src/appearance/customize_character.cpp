#include "appearance/customize_character.h"

#include <string>

#include "appearance/colors.h"
#include "appearance/avatar_looks.h"
#include "appearance/preview_looks.h"
#include "appearance/player_values.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/screen_guards.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/player_keys.h"

namespace jelly::appearance {

namespace {

using protocol::PlayerKeys;

std::string key(std::string_view k) {
    return std::string(k);
}

int tableValue(const realtime::Properties& table, std::string_view k, int fallback) {
    const auto it = table.find(key(k));
    const auto n = it == table.end() ? std::nullopt : it->second.number();
    return n ? static_cast<int>(*n) : fallback;
}

}  // namespace

void CustomizeCharacter::awake() {
    onMessage("updateColors", [this] { updateColors(); });
    onMessage("Close", [this] { Close(); });
}

MyColorMenu* CustomizeCharacter::preview() const {
    auto* o = myColorMenu ? scene().findById(myColorMenu) : nullptr;
    return o ? o->getComponent<MyColorMenu>() : nullptr;
}

void CustomizeCharacter::setColorButton(int c, bool usable) {
    const auto i = static_cast<size_t>(c - 1);
    if (i < ColorButtonsImage.size())
        if (auto* o = scene().findById(ColorButtonsImage[i]))
            if (auto* image = o->getComponent<engine::Image>())
                image->color = engine::Color{1, 1, 1, usable ? 1.0f : greyedOpacity};
    if (i < ColorButtons.size())
        if (auto* o = scene().findById(ColorButtons[i]))
            if (auto* button = o->getComponent<engine::Button>()) button->interactable = usable;
}

void CustomizeCharacter::greyHeldColors(int only) {
    auto* s = session::GameSession::of(client());
    if (!s) return;
    for (const auto* p : s->network().players()) {
        auto c = PlayerValues::get(*p, PlayerKeys::MyColor, client().log());
        if (c && (only == 0 || *c == only)) setColorButton(*c, false);
    }
}

void CustomizeCharacter::start() {
    greyHeldColors();
    auto* s = session::GameSession::of(client());
    const auto* me = s ? s->network().localPlayer() : nullptr;
    auto& log = client().log();
    if (me) {
        cabeza = PlayerValues::get(*me, PlayerKeys::MyHead, log).value_or(Colors::plainHead);
        sombrero = PlayerValues::get(*me, PlayerKeys::MyHat, log).value_or(Colors::noHat);
        color = PlayerValues::get(*me, PlayerKeys::MyColor, log).value_or(Colors::firstColor);
    }
    _myColor[key(PlayerKeys::MyHead)] = realtime::Value(cabeza);
    _myColor[key(PlayerKeys::MyHat)] = realtime::Value(sombrero);
    _myColor[key(PlayerKeys::MyColor)] = realtime::Value(color);
    applyHead(cabeza);
    applyHat(sombrero);
    refreshPreviewColor();
}

void CustomizeCharacter::update() {
    if (core::GameData::statics(client()).gameState != core::GameStates::Waiting ||
        scene().findWithTag(std::string(core::ScreenTags::Starting)))
        Close();
}

void CustomizeCharacter::publish() {
    auto* s = session::GameSession::of(client());
    if (!s || !s->network().inRoom()) return;
    s->network().setLocalPlayerProperties(_myColor);
    // The avatar's own table learns the pick too, so its later clash checks start from it.
    if (const auto* me = s->network().localPlayer())
        if (auto id = PlayerValues::get(*me, PlayerKeys::ViewID, client().log()))
            if (auto* view = s->view(*id))
                if (auto* look = view->gameObject().getComponent<MyColor>()) look->adoptChoice(_myColor);
}

void CustomizeCharacter::setupPreview() {
    if (auto* p = preview())
        p->SetupThisPlayer(tableValue(_myColor, PlayerKeys::MyColor, color),
                           tableValue(_myColor, PlayerKeys::MyHat, sombrero),
                           tableValue(_myColor, PlayerKeys::MyHead, cabeza));
}

void CustomizeCharacter::applyColor(int c) {
    _myColor[key(PlayerKeys::MyColor)] = realtime::Value(c);
    publish();
    if (auto* p = preview()) p->SetColor(c, cabeza);
    setupPreview();
}

void CustomizeCharacter::applyHat(int h) {
    _myColor[key(PlayerKeys::MyHat)] = realtime::Value(h);
    publish();
    if (auto* p = preview()) p->SetHat(h, tableValue(_myColor, PlayerKeys::MyHead, cabeza));
    setupPreview();
}

void CustomizeCharacter::applyHead(int h) {
    _myColor[key(PlayerKeys::MyHead)] = realtime::Value(h);
    publish();
    if (auto* p = preview()) p->SetHead(h, tableValue(_myColor, PlayerKeys::MyColor, color));
    setupPreview();
}

void CustomizeCharacter::refreshPreviewColor() {
    if (auto* p = preview())
        p->SetColor(tableValue(_myColor, PlayerKeys::MyColor, color),
                    tableValue(_myColor, PlayerKeys::MyHead, cabeza));
    _myColor[key(PlayerKeys::MyHead)] = realtime::Value(cabeza);
}

void CustomizeCharacter::ChangeColor(int c) {
    if (!Colors::color(c)) return;
    bool held = false;
    if (auto* s = session::GameSession::of(client()))
        for (const auto* p : s->network().players())
            if (PlayerValues::get(*p, PlayerKeys::MyColor, client().log()) == c) held = true;
    if (held) {
        greyHeldColors(c);
        return;
    }
    client().settings().setInt("MyColor", c);
    client().log().info("The customisation window picked colour " + std::to_string(c));
    color = c;
    applyColor(c);
    applyHead(cabeza);
    refreshPreviewColor();
}

void CustomizeCharacter::updateColors() {
    for (int c = Colors::firstColor; c <= Colors::lastColor; ++c) setColorButton(c, true);
    greyHeldColors();
}

void CustomizeCharacter::ChangeHat(int h) {
    if (h < Colors::noHat || h > Colors::lastHat) return;
    client().settings().setInt("sombrero", h);
    sombrero = h == sombrero ? Colors::noHat : h;
    applyHat(sombrero);
}

void CustomizeCharacter::ChangeHead(int h) {
    if (!Colors::cabezas(h)) return;
    client().settings().setInt("cabeza", h);
    cabeza = h == cabeza ? Colors::plainHead : h;
    applyHead(cabeza);
}

void CustomizeCharacter::Close() {
    auto* o = window ? scene().findById(window) : &gameObject();
    if (o) scene().destroy(*o);
}

}  // namespace jelly::appearance
