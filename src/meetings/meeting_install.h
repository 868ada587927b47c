#pragma once

namespace jelly::engine {
class Client;
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::meetings {

// Puts the meeting into a match: its screens as templates, and on a built match scene the report hub, the
// emergency point and the voting screen's networked object.
struct MeetingInstall {
    static void registerTemplates(engine::TemplateRegistry& templates);
    static void installScene(engine::Scene& scene);
};

}  // namespace jelly::meetings
