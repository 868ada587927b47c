#include "appearance/customize_character.h"

#include <string>

#include "appearance/avatar_looks.h"
#include "appearance/colors.h"
#include "appearance/player_values.h"
#include "appearance/preview_looks.h"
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

// A missing key and a value that is not a number both give the fallback.
int tableValue(const realtime::Properties& table, std::string_view k, int fallback) {
    const auto it = table.find(key(k));
    const auto n = it == table.end() ? std::nullopt : it->second.number();
    return n ? static_cast<int>(*n) : fallback;
}

}  // namespace

void CustomizeCharacter::awake() {
    onMessage("updateColors", [this] { updateColors(); });
    onMessage("Close", [this] { closeWindow(); });
}

PreviewLooks* CustomizeCharacter::preview() const {
    auto* o = previewObject ? scene().findById(previewObject) : nullptr;
    return o ? o->getComponent<PreviewLooks>() : nullptr;
}

void CustomizeCharacter::setColorButton(int c, bool usable) {
    const auto i = static_cast<size_t>(c - 1);
    if (i < colorButtonImages.size())
        if (auto* o = scene().findById(colorButtonImages[i]))
            if (auto* image = o->getComponent<engine::Image>())
                image->color = engine::Color{1, 1, 1, usable ? 1.0f : greyedOpacity};
    if (i < colorButtons.size())
        if (auto* o = scene().findById(colorButtons[i]))
            if (auto* button = o->getComponent<engine::Button>()) button->interactable = usable;
}

// With 0 every held colour is greyed; with a colour number just that button is, and only if a
// player holds it. Buttons are never enabled here.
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
        head = PlayerValues::get(*me, PlayerKeys::MyHead, log).value_or(Colors::plainHead);
        hat = PlayerValues::get(*me, PlayerKeys::MyHat, log).value_or(Colors::noHat);
        color = PlayerValues::get(*me, PlayerKeys::MyColor, log).value_or(Colors::firstColor);
    }
    choice_[key(PlayerKeys::MyHead)] = realtime::Value(head);
    choice_[key(PlayerKeys::MyHat)] = realtime::Value(hat);
    choice_[key(PlayerKeys::MyColor)] = realtime::Value(color);
    applyHead(head);
    applyHat(hat);
    refreshPreviewColor();
}

void CustomizeCharacter::update() {
    if (core::GameData::statics(client()).gameState != core::GameStates::Waiting ||
        scene().findWithTag(std::string(core::ScreenTags::StartSequence)))
        closeWindow();
}

void CustomizeCharacter::publish() {
    auto* s = session::GameSession::of(client());
    if (!s || !s->network().inRoom()) return;
    s->network().setLocalPlayerProperties(choice_);
    // The avatar's own table learns the pick too, so its later clash checks start from it.
    if (const auto* me = s->network().localPlayer())
        if (auto id = PlayerValues::get(*me, PlayerKeys::ViewID, client().log()))
            if (auto* view = s->view(*id))
                if (auto* look = view->gameObject().getComponent<AvatarLooks>()) look->adoptChoice(choice_);
}

void CustomizeCharacter::setupPreview() {
    if (auto* p = preview())
        p->showLook(tableValue(choice_, PlayerKeys::MyColor, color),
                    tableValue(choice_, PlayerKeys::MyHat, hat),
                    tableValue(choice_, PlayerKeys::MyHead, head));
}

void CustomizeCharacter::applyColor(int c) {
    choice_[key(PlayerKeys::MyColor)] = realtime::Value(c);
    publish();
    if (auto* p = preview()) p->drawColor(c, head);
    setupPreview();
}

void CustomizeCharacter::applyHat(int h) {
    choice_[key(PlayerKeys::MyHat)] = realtime::Value(h);
    publish();
    if (auto* p = preview()) p->drawHat(h, tableValue(choice_, PlayerKeys::MyHead, head));
    setupPreview();
}

void CustomizeCharacter::applyHead(int h) {
    choice_[key(PlayerKeys::MyHead)] = realtime::Value(h);
    publish();
    if (auto* p = preview()) p->drawHead(h, tableValue(choice_, PlayerKeys::MyColor, color));
    setupPreview();
}

void CustomizeCharacter::refreshPreviewColor() {
    if (auto* p = preview())
        p->drawColor(tableValue(choice_, PlayerKeys::MyColor, color),
                     tableValue(choice_, PlayerKeys::MyHead, head));
    choice_[key(PlayerKeys::MyHead)] = realtime::Value(head);
}

void CustomizeCharacter::pickColor(int c) {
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
    applyHead(head);
    refreshPreviewColor();
}

void CustomizeCharacter::updateColors() {
    // Enabling comes first because greyHeldColors can only disable; the other order would make
    // held colours clickable again.
    for (int c = Colors::firstColor; c <= Colors::lastColor; ++c) setColorButton(c, true);
    greyHeldColors();
}

void CustomizeCharacter::pickHat(int h) {
    if (h < Colors::noHat || h > Colors::lastHat) return;
    client().settings().setInt("sombrero", h);
    hat = h == hat ? Colors::noHat : h;
    applyHat(hat);
}

void CustomizeCharacter::pickHead(int h) {
    if (!Colors::headLabel(h)) return;
    client().settings().setInt("cabeza", h);
    head = h == head ? Colors::plainHead : h;
    applyHead(head);
}

void CustomizeCharacter::closeWindow() {
    auto* o = window ? scene().findById(window) : &gameObject();
    if (o) scene().destroy(*o);
}

}  // namespace jelly::appearance
