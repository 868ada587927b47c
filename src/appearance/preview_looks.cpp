#include "appearance/preview_looks.h"

#include <string>

#include "appearance/sprite_group_tint.h"
#include "appearance/color_presets.h"
#include "appearance/colors.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"

namespace jelly::appearance {

namespace {
constexpr const char* kHeadCategory = "Blue Head";
constexpr const char* kCustomizeTag = "customize";
}  // namespace

void MyColorMenu::start() {
    // Only the window's preview starts from the stored choice; a result slot's is told whom to draw.
    if (setUp_ || !storesChoice) return;
    auto& settings = client().settings();
    int colour = settings.hasKey("MyColor") ? settings.getInt("MyColor") : client().random().range(1, 11);
    if (!Colors::color(colour)) colour = Colors::firstColor;
    int hat = settings.getInt("sombrero", Colors::noHat);
    if (hat < Colors::noHat || hat > Colors::lastHat) hat = Colors::noHat;
    int head = settings.getInt("cabeza", Colors::plainHead);
    if (!Colors::cabezas(head)) head = Colors::plainHead;
    showChoice(colour, hat, head);
}

void MyColorMenu::tint(int colour) {
    const ColorPreset* preset = ColorPresets::presetFor(client(), colour);
    auto* o = colorMatrix ? scene().findById(colorMatrix) : nullptr;
    auto* m = o ? o->getComponent<ColorMatrixNow>() : nullptr;
    if (preset && m) m->changeColor(*preset);
}

void MyColorMenu::show(engine::ObjectId id, bool shown) {
    auto* o = id ? scene().findById(id) : nullptr;
    if (auto* image = o ? o->getComponent<engine::Image>() : nullptr) image->setEnabled(shown);
}

void MyColorMenu::SetColor(int colour, int /*head*/) {
    if (!Colors::color(colour)) return;
    color_ = colour;
    tint(colour);
    if (storesChoice) {
        client().settings().setInt("MyColor", colour);
        if (auto* window = scene().findWithTag(kCustomizeTag)) window->sendMessage("updateColors");
    }
    SetHat(hat_, head_);
}

void MyColorMenu::SetHat(int hat, int head) {
    if (hat == Colors::noHat) {
        show(sombrero, false);
        return;
    }
    auto* o = sombrero ? scene().findById(sombrero) : nullptr;
    if (auto* image = o ? o->getComponent<engine::Image>() : nullptr)
        image->sprite = Colors::hatPicture(hat, head);
    show(sombrero, true);
}

void MyColorMenu::SetHead(int head, int colour) {
    const auto label = Colors::cabezas(head);
    if (!label) return;
    const std::string sprite = std::string(kHeadCategory) + "/" + std::string(*label);
    for (engine::ObjectId id : {Head, HeadSpecial}) {
        auto* o = id ? scene().findById(id) : nullptr;
        if (auto* image = o ? o->getComponent<engine::Image>() : nullptr) image->sprite = sprite;
    }
    const bool plain = head == Colors::plainHead;
    show(HeadSpecial, !plain);
    show(Head, plain);
    if (plain) tint(colour);
    SetHat(hat_, head_);
}

void MyColorMenu::SetupThisPlayer(int colour, int hat, int head) {
    setUp_ = true;
    showChoice(colour, hat, head);
}

void MyColorMenu::showChoice(int colour, int hat, int head) {
    color_ = colour;
    hat_ = hat;
    head_ = head;
    SetColor(colour, head);
    SetHat(hat, head);
    SetHead(head, colour);
}

}  // namespace jelly::appearance
