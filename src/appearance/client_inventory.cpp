#include "appearance/client_inventory.h"

#include "platform/engine/client.h"

namespace jelly::appearance {

namespace {

struct ClientInventoryState {
    std::unique_ptr<SaveLoad> saveLoad;
    bool _isMenu = false;
    bool leavePending = false;
};

}  // namespace

SaveLoad& ClientInventory::of(engine::Client& client) {
    auto& state = client.state().get<ClientInventoryState>();
    if (!state.saveLoad) state.saveLoad = std::make_unique<SaveLoad>(client.log(), client.folders().data);
    return *state.saveLoad;
}

// Returns a reference into the client's state, so callers set the flag by assigning to the result.
bool& ClientInventory::isMenu(engine::Client& client) {
    return client.state().get<ClientInventoryState>()._isMenu;
}

void ClientInventory::confirmLeave(engine::Client& client) {
    client.state().get<ClientInventoryState>().leavePending = true;
}

void ClientInventory::countConfirmedLeave(engine::Client& client) {
    auto& state = client.state().get<ClientInventoryState>();
    if (!state.leavePending) return;
    state.leavePending = false;
    auto& saveLoad = of(client);
    ++saveLoad.savedGame.inventory.exitButtonPressed;
    saveLoad.save();
}

}  // namespace jelly::appearance
