#include "content/device_layout.h"

namespace jelly::content {

devices::MapLayout deviceLayoutOf(const MapData& m) {
    devices::MapLayout l;
    for (const auto& f : m.floors) l.floors.push_back({f.area.center, f.area.size});
    for (const auto& st : m.stations) l.stations.push_back({st.taskId, st.sub, st.at});
    for (const auto& d : m.doors) l.doors.push_back({d.id, d.area.center});
    for (const auto& c : m.securityCameras) l.cameras.push_back(c.at);
    l.origin = m.minimapOrigin;
    l.farCorner = m.minimapFarCorner;
    return l;
}

}  // namespace jelly::content
