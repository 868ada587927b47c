#include "devices/camera_view_cone.h"

#include "avatar/field_of_view.h"
#include "devices/device_tunables.h"
#include "platform/engine/scene.h"

namespace jelly::devices {

void CameraViewCone::update() {
    auto p = gameObject().position();
    if (p.z != DeviceTunables::cctvViewZ)
        gameObject().setPosition(engine::Vec3{p.x, p.y, DeviceTunables::cctvViewZ});
    if (auto* o = fov ? scene().findById(fov) : nullptr)
        if (auto* cone = o->getComponent<avatar::FieldOfView>())
            cone->SetOrigin({p.x, p.y, DeviceTunables::cctvConeZ});
}

}  // namespace jelly::devices
