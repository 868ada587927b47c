#pragma once

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::content {

// A result screen's objects; the slots in the order of their names.
struct ResultScreen {
    engine::ObjectId root{}, background{}, title{};
    std::vector<engine::ObjectId> deserterSlots, characterSlots;
};

// The round's result screens "WIN_SCREEN" and "LOSE_SCREEN": a background whose clip reveals the title, three
// deserter slots "Desertor_1".."Desertor_3" and nine slots "Character_1".."Character_9" for everybody else.
class ResultScreens {
  public:
    // Registers both screens (replacing any of the same name).
    static void registerAll(engine::TemplateRegistry& templates);
    // One result screen with its title on a background of a colour.
    static ResultScreen build(engine::Scene& scene, engine::GameObject* parent, const std::string& name,
                              const std::string& title, engine::Color tint);
};

}  // namespace jelly::content
