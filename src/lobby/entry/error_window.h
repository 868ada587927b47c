#pragma once

#include <string>

#include "platform/engine/component.h"

namespace jelly::engine {
class Text;
}

namespace jelly::lobby {

// The error window (tagged "Error"): shows one message until its close button is pressed.
class ErrorWindow : public engine::Component {
  public:
    // The text that shows the message (a child of the window).
    engine::Text* errorText = nullptr;

    // Sets the message shown.
    void setMessage(const std::string& text);
    // Removes the window; bound to its close button.
    void close();
};

}  // namespace jelly::lobby
