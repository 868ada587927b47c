/*
 * Plays a number of frames without a window and saves one picture of the scene as it then stands.
 * Arguments, folder and drawing surface are checked before the first frame, and a failure there
 * returns false with its reason. The session form only passes its client on.
 */
#include "app/window/headless_run.h"

#include "app/render/screenshot.h"

namespace jelly::window {

bool runHeadless(int frames, const std::filesystem::path& pngPath, const FrameCallback& frameCallback,
                 engine::Client& client, std::string* error, HeadlessOptions options) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (frames < 0) return fail("the number of frames cannot be negative");
    if (pngPath.empty()) return fail("no file named for the picture");
    // Found out before the run, not after minutes of frames.
    std::filesystem::path folder = pngPath.parent_path();
    std::error_code ec;
    // A bare file name has an empty parent and skips this check. With ec given, is_directory
    // reports a failed lookup as false and does not throw.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        return fail("cannot write " + pngPath.string() + ": no folder " + folder.string());
    render::Screenshot shot(options.width, options.height, std::move(options.renderer));
    if (!shot.ok()) return fail(shot.error());
    // A callback returning false only ends the loop early; the picture is still made.
    for (int i = 0; i < frames; ++i)
        if (frameCallback && !frameCallback()) break;
    if (options.beforeDraw) options.beforeDraw(shot.renderer());
    shot.draw(client.scene());
    return shot.savePng(pngPath, error);
}

bool runHeadless(int frames, const std::filesystem::path& pngPath, const FrameCallback& frameCallback,
                 session::GameSession& session, std::string* error, HeadlessOptions options) {
    return runHeadless(frames, pngPath, frameCallback, session.client(), error, std::move(options));
}

}  // namespace jelly::window
