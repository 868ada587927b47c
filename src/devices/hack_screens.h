#pragma once

#include <array>

#include "core/sabotage_kind.h"
#include "platform/engine/game_object.h"

namespace jelly::engine {
class Client;
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::devices {

// A hack tablet's objects (a button is 0 where the tablet has none).
struct HackTabletScreen {
    engine::ObjectId root{}, window{}, points{}, cutLights{}, breakTeleport{}, openScanner{}, close{};
};
// The repair pointer's objects.
struct RepairPointerScreen {
    engine::ObjectId root{}, warningPanel{}, pointer{}, arrow{}, cross{};
    // Each sabotage's warning text, by kind.
    std::array<engine::ObjectId, core::kSabotageKinds> warnings{};
};

// The hacking's screens: the deserter's and the detective's tablets, the repair pointer, the siren and the
// hack control of the match scene.
class HackScreens {
  public:
    // Once per client: the two tablet templates.
    static void registerTemplates(engine::TemplateRegistry& templates);
    // On the built match scene: the pointer, the siren's look and sound, and the hack control's behaviour.
    static void installScene(engine::Scene& scene);

    static HackTabletScreen buildTablet(engine::Scene& scene, engine::GameObject* parent, bool detective);
    static RepairPointerScreen buildPointer(engine::Scene& scene, engine::GameObject* parent);
};

// Once per client: the hacking's events and templates.
void installHacking(engine::Client& client);

}  // namespace jelly::devices
