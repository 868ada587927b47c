#pragma once

#include <vector>

#include "platform/engine/game_object.h"

namespace jelly::engine {
class Scene;
class TemplateRegistry;
}  // namespace jelly::engine

namespace jelly::appearance {

// The customisation window's objects.
struct CustomizeWindowIds {
    engine::ObjectId root{}, preview{}, close{}, contentHats{}, contentHeads{};
    std::vector<engine::ObjectId> colorButtons;
};

// Builds the customisation window: the preview, a row of colour buttons, the hat and head lists and the close
// control. Its controls are named "ColorButton_<n>", "HatButton_<n>", "HeadButton_<n>" and "CustomizeClose".
class CustomizeWindow {
  public:
    static constexpr const char* templateName = "CustomizeWindow";
    static constexpr const char* closeName = "CustomizeClose";
    static std::string colorButton(int c) { return "ColorButton_" + std::to_string(c); }
    static std::string hatButton(int h) { return "HatButton_" + std::to_string(h); }
    static std::string headButton(int h) { return "HeadButton_" + std::to_string(h); }

    static CustomizeWindowIds build(engine::Scene& scene, engine::GameObject* parent);
    static void registerTemplate(engine::TemplateRegistry& templates);
};

}  // namespace jelly::appearance
