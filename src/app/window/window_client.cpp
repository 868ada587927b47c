/*
 * Owns the SDL window and runs the frame loop around a client. After open succeeds, run repeats a
 * fixed order: sizes and events, sticks, the caller's frame, sound, drawing, then a wait in pace.
 * The loop ends through quit_, which events, the callback and requestQuit all set.
 */
#include "app/window/window_client.h"

#include <charconv>
#include <cstdio>

#include "platform/engine/clock.h"

namespace jelly::window {

namespace {
constexpr double kFrameMs = 1000.0 / engine::Clock::kFramesPerSecond;
// Further behind than this (a slow frame, a stall) the pacing starts afresh instead of racing through frames
// to catch up, which would run the game's time in a burst.
constexpr double kMaxLagMs = 2 * kFrameMs;
constexpr int kMaxSide = 16384;
}  // namespace

WindowClient::WindowClient(WindowOptions options) : options_(std::move(options)) {}

// The order matters: what was built on the SDL renderer goes before it, the renderer before its
// window, and the video subsystem last.
WindowClient::~WindowClient() {
    sound_.reset();
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoReady_) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void WindowClient::tell(const std::string& line) const {
    if (options_.warn)
        options_.warn(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

bool WindowClient::open(std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (isOpen()) return true;
    if (options_.width <= 0 || options_.height <= 0 || options_.width > kMaxSide ||
        options_.height > kMaxSide)
        return fail("the window size must be between 1x1 and 16384x16384");
    // SDL counts subsystem starts, so the flag keeps a second open after a failure from starting
    // video twice, while the destructor stops it once.
    if (!videoReady_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display: ") + SDL_GetError());
        videoReady_ = true;
    }
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return fail(std::string("cannot open the window: ") + SDL_GetError());
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) {
        tell(std::string("drawing without the graphics card: ") + SDL_GetError());
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) return fail(std::string("cannot draw in the window: ") + SDL_GetError());
    renderer_ = std::make_unique<render::Renderer>(*sdl_, options_.renderer);
    // A silent machine does not fail open: the player reports the problem itself and the window
    // carries on.
    if (options_.sound) sound_ = std::make_unique<SoundPlayer>(options_.warn);
    SDL_StartTextInput();
    return true;
}

std::int64_t WindowClient::run(const FrameCallback& frameCallback, engine::Client& client) {
    if (!isOpen()) return 0;
    // Cleared on entry, so a run can follow an earlier one; a quit requested before this call has
    // no effect.
    quit_ = false;
    std::int64_t frames = 0;
    deadlineMs_ = static_cast<double>(SDL_GetTicks64());
    while (!quit_) {
        // Read every frame because the window can be resized. On high-DPI screens the output size
        // in pixels can differ from the window size.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        router_.setWindowSize(w, h);
        if (SDL_GetRendererOutputSize(sdl_, &w, &h) == 0) router_.setOutputSize(w, h);

        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (router_.handle(event, client.scene(), client.input())) {
                case InputRouter::Action::Quit:
                    quit_ = true;
                    break;
                case InputRouter::Action::ToggleOverlay:
                    overlay_.toggle();
                    break;
                case InputRouter::Action::None:
                    break;
            }
        }
        // A quit event ends the run before the game's frame, which is then not counted. A false
        // from the callback below still lets its frame be drawn and counted.
        if (quit_) break;
        router_.feedSticks(client.scene(), client.input());
        if (frameCallback && !frameCallback()) quit_ = true;
        router_.afterFrame(client.input());
        ++frames;

        if (sound_) sound_->update(client.scene());
        if (beforeDraw_) beforeDraw_(*renderer_);
        // Lines are fetched after both callbacks, so what they add to the overlay shows in this
        // same frame.
        renderer_->setOverlay(overlay_.lines());
        renderer_->setPointer(router_.pointer());
        renderer_->draw(client.scene());
        SDL_RenderPresent(sdl_);
        overlay_.countFrame(SDL_GetTicks64());
        pace();
    }
    return frames;
}

void WindowClient::pace() {
    // Only the wall clock is paced here; the game's time moved by exactly one frame regardless.
    deadlineMs_ += kFrameMs;
    double now = static_cast<double>(SDL_GetTicks64());
    // With a deadline of 1016.67, finishing at 1010 waits 6 ms. Finishing at 1030 skips the wait
    // but keeps the deadline, so the next frames make up the delay. At 1060, past 1050, the
    // deadline restarts from now.
    if (now > deadlineMs_ + kMaxLagMs) deadlineMs_ = now;
    if (deadlineMs_ > now) SDL_Delay(static_cast<Uint32>(deadlineMs_ - now));
}

std::optional<std::pair<int, int>> WindowClient::parseSize(const std::string& text) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto a = std::from_chars(begin, begin + x, w);
    auto b = std::from_chars(begin + x + 1, end, h);
    // Both numbers must use up their whole side, so "1600x900px" and "x900" are refused, as are
    // values too large for an int. from_chars accepts a minus sign, which the range check below
    // catches.
    if (a.ec != std::errc{} || a.ptr != begin + x || b.ec != std::errc{} || b.ptr != end) return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return std::nullopt;
    return std::pair{w, h};
}

}  // namespace jelly::window
