#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/render/renderer.h"
#include "app/window/frame_hooks.h"
#include "app/window/input_router.h"
#include "app/window/overlay.h"
#include "app/window/sound_player.h"
#include "platform/engine/client.h"
#include "platform/session/game_session.h"

namespace jelly::window {

// How the window is made.
struct WindowOptions {
    int width = 1280, height = 720;
    std::string title = "Jelly";
    bool sound = true;
    render::RendererOptions renderer;
    // Where one-line problems (no audio, software drawing) are told; standard error when empty.
    std::function<void(const std::string&)> warn;
};

// The desktop window around one player's program: it reads the keyboard and mouse into the client's input,
// lets the caller run the game's frame, plays the scene's sounds and draws the scene, 60 frames a second.
// Game time advances one fixed frame per loop, however slow or fast the machine.
class WindowClient {
  public:
    explicit WindowClient(WindowOptions options = {});
    ~WindowClient();
    WindowClient(const WindowClient&) = delete;
    WindowClient& operator=(const WindowClient&) = delete;

    // Opens the window, its renderer (accelerated, else software) and the sound; false with the reason
    // in error when there is no display or no renderer.
    bool open(std::string* error = nullptr);
    bool isOpen() const { return renderer_ != nullptr; }

    // Runs until the window closes, requestQuit() is called or the callback returns false; returns the
    // number of frames run. The client's scene is the one shown and fed.
    std::int64_t run(const FrameCallback& frameCallback, engine::Client& client);
    std::int64_t run(const FrameCallback& frameCallback, session::GameSession& session) {
        return run(frameCallback, session.client());
    }
    // Ends the run after the current frame (the pause menu's quit).
    void requestQuit() { quit_ = true; }

    // The F3 box; add lines to it (ping, messages per second).
    Overlay& overlay() { return overlay_; }
    // Work done before each drawing (vision from the game's state).
    void setBeforeDraw(BeforeDraw beforeDraw) { beforeDraw_ = std::move(beforeDraw); }
    // The renderer, once open.
    render::Renderer* renderer() { return renderer_.get(); }

    // Reads a size written "WxH" (as in --windowed 1600x900); nothing when it is not one.
    static std::optional<std::pair<int, int>> parseSize(const std::string& text);

  private:
    void tell(const std::string& line) const;
    void pace();

    WindowOptions options_;
    bool videoReady_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<SoundPlayer> sound_;
    InputRouter router_;
    Overlay overlay_;
    BeforeDraw beforeDraw_;
    bool quit_ = false;
    double deadlineMs_ = 0;
};

}  // namespace jelly::window
