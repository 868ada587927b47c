#pragma once

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::devices {

// The scanner list's objects: the list (tagged "Detector"), its scroll area and rows' parent, and the scan
// display.
struct ScannerListScreen {
    engine::ObjectId root{}, scroll{}, viewport{}, content{}, display{};
};
// One row's objects.
struct ScannerRowScreen {
    engine::ObjectId root{}, image{}, name{}, button{};
};

// The detective's scanner on the screen and on the avatar.
class ScannerScreens {
  public:
    // Once per client: the row template.
    static void registerTemplates(engine::TemplateRegistry& templates);
    // The list over the tablet's window, hidden until the tablet's scanner button shows it; `tablet` is the
    // tablet's root, whose hide clip ends a scan.
    static ScannerListScreen buildList(engine::Scene& scene, engine::GameObject& window,
                                       engine::GameObject& tablet);
    static ScannerRowScreen buildRow(engine::Scene& scene, engine::GameObject* parent);
    // The scanning range under an avatar (it works on the local avatar only).
    static void installRange(engine::GameObject& avatar);
};

}  // namespace jelly::devices
