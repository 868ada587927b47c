#pragma once

#include <functional>

#include "app/render/renderer.h"

namespace jelly::window {

// Runs one frame of the game (the caller's network or session); returning false ends the run.
using FrameCallback = std::function<bool()>;
// Called just before each drawing, to set the renderer's vision and the like from the game's state.
using BeforeDraw = std::function<void(render::Renderer&)>;

}  // namespace jelly::window
