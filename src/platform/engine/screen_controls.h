#pragma once

#include <string>

namespace jelly::engine {

class Scene;

// Operating screen controls by their object's name: one call each, the same for tests, bots and the window.
namespace controls {
// Clicks the active, interactable button on the object with that name; false when there is none.
bool press(Scene& scene, const std::string& objectName);
// Sets the toggle on that object.
bool setToggle(Scene& scene, const std::string& objectName, bool on);
// Replaces the text of the input field on that object and ends the edit.
bool type(Scene& scene, const std::string& objectName, const std::string& text);
bool setSlider(Scene& scene, const std::string& objectName, float value);
bool choose(Scene& scene, const std::string& objectName, int option);
// True when the named object is active and holds a usable button.
bool canPress(const Scene& scene, const std::string& objectName);
}  // namespace controls

}  // namespace jelly::engine
