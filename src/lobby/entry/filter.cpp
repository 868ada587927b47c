#include "lobby/entry/filter.h"

#include "lobby/entry/room_list_filter_keys.h"
#include "platform/engine/client.h"
#include "platform/engine/local_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/toggle.h"

namespace jelly::lobby {

using F = RoomListFilterKeys;

// With one at 1 and two at 0, turning one off writes two = 1 and then one = 0, so both are not off
// at any step. A setting not yet stored reads as 1, that is, on.
void Filter::storeDeserter(engine::LocalSettings& settings, const char* key, const char* other, bool on) {
    if (!on && settings.getInt(other, 1) == 0) settings.setInt(other, 1);
    settings.setInt(key, on ? 1 : 0);
}

void Filter::start() {
    updateToggles();
}

void Filter::setOneDeserterFilter(bool on) {
    storeDeserter(client().settings(), F::one, F::two, on);
    updateToggles();
}

void Filter::setTwoDesertersFilter(bool on) {
    storeDeserter(client().settings(), F::two, F::one, on);
    updateToggles();
}

void Filter::setDetectiveFilter(bool on) {
    client().settings().setInt(F::detective, on ? 1 : 0);
    updateToggles();
}

void Filter::setPenaltyFilter(bool on) {
    client().settings().setInt(F::penalty, on ? 1 : 0);
    updateToggles();
}

void Filter::updateToggles() {
    show(oneDesertersToggle, F::one);
    show(twoDesertersToggle, F::two);
    show(enableDetectiveToggle, F::detective);
    show(penaltyToggle, F::penalty);
}

// Set without notifying, since the toggle's listener would store the setting and come back here.
void Filter::show(engine::ObjectId toggle, const char* key) {
    engine::GameObject* o = scene().findById(toggle);
    if (auto* t = o ? o->getComponent<engine::Toggle>() : nullptr)
        t->setIsOnWithoutNotify(client().settings().getInt(key, 1) == 1);
}

}  // namespace jelly::lobby
