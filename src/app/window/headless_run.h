#pragma once

#include <filesystem>
#include <string>

#include "app/render/renderer.h"
#include "app/window/frame_hooks.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"

namespace jelly::window {

// How an off-screen run draws its picture.
struct HeadlessOptions {
    int width = 1280, height = 720;
    render::RendererOptions renderer;
    BeforeDraw beforeDraw;
};

// Runs up to `frames` frames with no window (no display is touched), then draws the client's scene once and
// writes it as a PNG. False, with the reason in error, when the picture cannot be made or written.
bool runHeadless(int frames, const std::filesystem::path& pngPath, const FrameCallback& frameCallback,
                 engine::Client& client, std::string* error = nullptr, HeadlessOptions options = {});
// The same for a player's session: its scene is the one drawn.
bool runHeadless(int frames, const std::filesystem::path& pngPath, const FrameCallback& frameCallback,
                 session::GameSession& session, std::string* error = nullptr, HeadlessOptions options = {});

}  // namespace jelly::window
