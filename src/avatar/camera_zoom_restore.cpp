#include "avatar/camera_zoom_restore.h"

#include "avatar/avatar_tunables.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"

namespace jelly::avatar {

void CameraZoomRestore::restoreSize() {
    startRoutine("CamOrthoRestore", restore());
}

engine::Routine CameraZoomRestore::restore() {
    constexpr float normal = AvatarTunables::cameraSize;
    auto* cam = gameObject().getComponent<engine::Camera>();
    if (!cam) co_return;
    while (cam->orthographicSize != normal) {
        if (cam->orthographicSize > normal) {
            cam->orthographicSize -= AvatarTunables::cameraRestoreStep;
            co_await engine::wait(AvatarTunables::cameraRestoreWait);
            continue;
        }
        // Growing stops as soon as the size is back at or above normal (at most one step above).
        while (cam->orthographicSize < normal) {
            cam->orthographicSize += AvatarTunables::cameraRestoreStep;
            co_await engine::wait(AvatarTunables::cameraRestoreWait);
        }
        co_return;
    }
}

}  // namespace jelly::avatar
