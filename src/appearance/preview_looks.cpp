#include "appearance/preview_looks.h"

#include <string>

#include "appearance/color_presets.h"
#include "appearance/colors.h"
#include "appearance/sprite_group_tint.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"

namespace jelly::appearance {

namespace {
constexpr const char* kHeadCategory = "Blue Head";
constexpr const char* kCustomizeTag = "customize";
}  // namespace

void PreviewLooks::start() {
    // Only the window's preview starts from the stored choice; a result slot's is told whom to draw.
    if (setUp_ || !storesChoice) return;
    auto& settings = client().settings();
    int colour = settings.hasKey("MyColor") ? settings.getInt("MyColor") : client().random().range(1, 11);
    if (!Colors::color(colour)) colour = Colors::firstColor;
    int hat = settings.getInt("sombrero", Colors::noHat);
    if (hat < Colors::noHat || hat > Colors::lastHat) hat = Colors::noHat;
    int head = settings.getInt("cabeza", Colors::plainHead);
    if (!Colors::headLabel(head)) head = Colors::plainHead;
    showChoice(colour, hat, head);
}

void PreviewLooks::tint(int colour) {
    const ColorPreset* preset = ColorPresets::presetFor(client(), colour);
    auto* o = bodyTint ? scene().findById(bodyTint) : nullptr;
    auto* m = o ? o->getComponent<SpriteGroupTint>() : nullptr;
    if (preset && m) m->changeColor(*preset);
}

void PreviewLooks::show(engine::ObjectId id, bool shown) {
    auto* o = id ? scene().findById(id) : nullptr;
    if (auto* image = o ? o->getComponent<engine::Image>() : nullptr) image->setEnabled(shown);
}

void PreviewLooks::drawColor(int colour, int /*head*/) {
    if (!Colors::color(colour)) return;
    color_ = colour;
    tint(colour);
    if (storesChoice) {
        client().settings().setInt("MyColor", colour);
        if (auto* window = scene().findWithTag(kCustomizeTag)) window->sendMessage("updateColors");
    }
    drawHat(hat_, head_);
}

void PreviewLooks::drawHat(int hat, int head) {
    if (hat == Colors::noHat) {
        show(hatImage, false);
        return;
    }
    auto* o = hatImage ? scene().findById(hatImage) : nullptr;
    if (auto* image = o ? o->getComponent<engine::Image>() : nullptr)
        image->sprite = Colors::hatPicture(hat, head);
    show(hatImage, true);
}

void PreviewLooks::drawHead(int head, int colour) {
    const auto label = Colors::headLabel(head);
    if (!label) return;
    const std::string sprite = std::string(kHeadCategory) + "/" + std::string(*label);
    for (engine::ObjectId id : {headImage, specialHeadImage}) {
        auto* o = id ? scene().findById(id) : nullptr;
        if (auto* image = o ? o->getComponent<engine::Image>() : nullptr) image->sprite = sprite;
    }
    const bool plain = head == Colors::plainHead;
    show(specialHeadImage, !plain);
    show(headImage, plain);
    if (plain) tint(colour);
    drawHat(hat_, head_);
}

void PreviewLooks::showLook(int colour, int hat, int head) {
    setUp_ = true;
    showChoice(colour, hat, head);
}

void PreviewLooks::showChoice(int colour, int hat, int head) {
    color_ = colour;
    hat_ = hat;
    head_ = head;
    drawColor(colour, head);
    drawHat(hat, head);
    drawHead(head, colour);
}

}  // namespace jelly::appearance
