#pragma once

namespace jelly::engine {
class TemplateRegistry;
}

namespace jelly::content {

// The round's result screens "WIN_SCREEN" and "LOSE_SCREEN": a background whose clip reveals the title, three
// deserter slots "Desertor_1".."Desertor_3" and nine slots "Character_1".."Character_9" for everybody else.
class ResultScreens {
  public:
    // Registers both screens (replacing any of the same name).
    static void registerAll(engine::TemplateRegistry& templates);
};

}  // namespace jelly::content
