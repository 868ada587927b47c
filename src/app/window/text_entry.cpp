#include "app/window/text_entry.h"

namespace jelly::window {

engine::InputField* TextEntry::focused(const engine::Scene& scene) {
    for (auto* f : scene.findAllComponents<engine::InputField>())
        if (f->focused && f->interactable) return f;
    return nullptr;
}

bool TextEntry::focus(engine::Scene& scene, const std::string& objectName) {
    engine::GameObject* o = scene.find(objectName);
    auto* field = o ? o->getComponent<engine::InputField>() : nullptr;
    if (!field || !field->isActiveAndEnabled() || !field->interactable) return false;
    if (field->focused) return true;
    finish(scene);
    field->focused = true;
    return true;
}

void TextEntry::finish(engine::Scene& scene) {
    // Fields that went inactive while focused keep the flag; clear those quietly so no stale focus lingers.
    for (auto* o : scene.objects())
        for (auto* f : o->getComponents<engine::InputField>())
            if (f->focused && !f->isActiveAndEnabled()) f->focused = false;
    if (auto* f = focused(scene)) f->endEdit();
}

bool TextEntry::type(engine::Scene& scene, const std::string& text) {
    auto* f = focused(scene);
    if (!f) return false;
    f->setText(f->text() + text);
    return true;
}

bool TextEntry::backspace(engine::Scene& scene) {
    auto* f = focused(scene);
    if (!f) return false;
    f->setText(dropLastCharacter(f->text()));
    return true;
}

std::string TextEntry::dropLastCharacter(std::string text) {
    // Continuation bytes of UTF-8 look like 10xxxxxx; drop them with their lead byte.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace jelly::window
