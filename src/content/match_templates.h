#pragma once

namespace jelly::engine {
class TemplateRegistry;
}

namespace jelly::content {

// The match scene's templates; the avatar "Player" gains its behaviours as the subsystems provide them.
class MatchTemplates {
  public:
    // Registers every match template (replacing any of the same name).
    static void registerAll(engine::TemplateRegistry& templates);
};

}  // namespace jelly::content
