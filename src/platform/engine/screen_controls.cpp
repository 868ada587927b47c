/*
 * Each operation looks its control up by object name through usable(), then acts on the component
 * found. When the lookup fails the call returns false and changes nothing.
 */
#include "platform/engine/screen_controls.h"

#include "platform/engine/button.h"
#include "platform/engine/dropdown.h"
#include "platform/engine/input_field.h"
#include "platform/engine/scene.h"
#include "platform/engine/slider.h"
#include "platform/engine/toggle.h"

namespace jelly::engine::controls {

namespace {
template <class T>
T* usable(const Scene& scene, const std::string& name) {
    // Only the first created active object of that name is considered; a later namesake is not
    // tried, even if this one lacks the component.
    GameObject* o = scene.find(name);
    // A destroyed object can still be found until removals run at the end of the frame.
    if (!o || o->isBeingDestroyed()) return nullptr;
    T* c = o->getComponent<T>();
    if (!c || !c->isActiveAndEnabled() || !c->interactable) return nullptr;
    return c;
}
}  // namespace

bool press(Scene& scene, const std::string& objectName) {
    auto* b = usable<Button>(scene, objectName);
    // A usable button still gives false when click() does, so canPress() may be true where this is
    // not.
    return b && b->click();
}

bool canPress(const Scene& scene, const std::string& objectName) {
    return usable<Button>(scene, objectName) != nullptr;
}

bool setToggle(Scene& scene, const std::string& objectName, bool on) {
    auto* t = usable<Toggle>(scene, objectName);
    if (!t) return false;
    t->setIsOn(on);
    return true;
}

bool type(Scene& scene, const std::string& objectName, const std::string& text) {
    auto* f = usable<InputField>(scene, objectName);
    if (!f) return false;
    f->setText(text);
    f->endEdit();
    return true;
}

bool setSlider(Scene& scene, const std::string& objectName, float value) {
    auto* s = usable<Slider>(scene, objectName);
    if (!s) return false;
    // An out-of-range value is clamped and still counts as success: 5 on a 0 to 1 slider stores 1.
    s->setValue(value);
    return true;
}

bool choose(Scene& scene, const std::string& objectName, int option) {
    auto* d = usable<Dropdown>(scene, objectName);
    if (!d) return false;
    d->setValue(option);
    return true;
}

}  // namespace jelly::engine::controls
