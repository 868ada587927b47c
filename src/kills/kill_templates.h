#pragma once

namespace jelly::engine {
class TemplateRegistry;
}

namespace jelly::kills {

// The kill's templates: the body "Gelatina", the "Bullet", its impact "BulletPoof", the death smoke "Poof",
// the "Paw" print and the muzzle flash "ShootFlash".
class KillTemplates {
  public:
    // Registers every kill template (replacing any of the same name).
    static void registerAll(engine::TemplateRegistry& templates);
};

// Registers the kill's templates with a client's registry.
void registerKillTemplates(engine::TemplateRegistry& templates);

}  // namespace jelly::kills
