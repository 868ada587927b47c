#pragma once

#include <string_view>

#include "platform/engine/screen_builder.h"

namespace jelly::appearance {

class PreviewLooks;

// A preview character on a screen: the tinted jelly body with its plain head, special head and hat.
class PreviewCharacter {
  public:
    // Builds it at a place and hands back its PreviewLooks.
    static PreviewLooks& build(const engine::ScreenBuilder& ui, engine::GameObject& parent,
                               std::string_view name, engine::Place place);
};

}  // namespace jelly::appearance
