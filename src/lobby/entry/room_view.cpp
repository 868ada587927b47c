#include "lobby/entry/room_view.h"

#include "lobby/entry/error_reporter.h"
#include "lobby/entry/lobby_network.h"
#include "lobby/entry/room_list_filter_keys.h"
#include "lobby/entry/room_listings_menu.h"
#include "platform/engine/client.h"
#include "platform/engine/local_settings.h"
#include "platform/realtime/realtime_client.h"

namespace jelly::lobby {

std::string RoomView::filterText(int d, int pen, int det) {
    using K = protocol::RoomKeys;
    return std::string(DeserterCountMirror) + " = " + std::to_string(d) + " AND " +
           std::string(K::PublicMirror) + " = " + "1" + " AND " + std::string(K::PenaltyMirror) + " = " +
           std::to_string(pen) + " AND " + std::string(K::DetectiveMirror) + " = " + std::to_string(det);
}

std::vector<std::string> RoomView::filters(const engine::LocalSettings& settings, std::string& error) {
    using F = RoomListFilterKeys;
    // All keys are checked before any is used, so one bad value stops both requests. A key that
    // was never stored counts as 1.
    for (const char* key : F::all) {
        const int v = settings.getInt(key, 1);
        if (v != 0 && v != 1) {
            error = F::badFilterText(key, v);
            return {};
        }
    }
    const int one = settings.getInt(F::one, 1), two = settings.getInt(F::two, 1);
    const int det = settings.getInt(F::detective, 1), pen = settings.getInt(F::penalty, 1);
    // With one and two both 1 the counts are 1 and 2. Only one set gives 1 and 1, only two set
    // gives 2 and 2, and neither set gives 2 and 1, which covers both counts again.
    const int d1 = one != 0 ? 1 : 2;
    const int d2 = two + 1;
    return {filterText(d1, pen, det), filterText(d2, pen, det)};
}

void RoomView::onEnable() {
    listen(true);
    refresh();
}

void RoomView::onDisable() {
    listen(false);
}

void RoomView::onDestroy() {
    listen(false);
}

void RoomView::listen(bool on) {
    listening_.listen(client(), *this, on);
}

void RoomView::refresh() {
    if (listings) listings->clearEntries();
    std::string error;
    const auto texts = filters(client().settings(), error);
    if (!error.empty()) {
        // The list stays empty until the filters are set again with the toggles.
        ErrorReporter::showError(scene(), error);
        return;
    }
    realtime::RealtimeClient* n = networkOf(client());
    if (!n || !n->inLobby()) return;
    for (const auto& text : texts) n->requestRoomList(customLobby, text);
}

}  // namespace jelly::lobby
