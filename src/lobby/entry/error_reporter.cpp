#include "lobby/entry/error_reporter.h"

#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "lobby/entry/entry_texts.h"
#include "lobby/entry/error_window.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"

namespace jelly::lobby {

void ErrorReporter::start() {
    auto& statics = client().state().get<Statics>();
    statics.errorTemplate = errorTemplate;
    if (statics.pending.empty()) return;
    const std::string text = std::move(statics.pending);
    statics.pending.clear();
    showError(scene(), text);
}

void ErrorReporter::listenForReturns(engine::Client& client) {
    auto& statics = client.state().get<Statics>();
    statics.leftToLobby =
        core::MatchEventHub::of<core::LeftToLobby>(client).subscribe([&client](const core::LeftToLobby& e) {
            auto& pending = client.state().get<Statics>().pending;
            if (!e.message.empty()) {
                pending = e.message;
            } else if (!e.disconnectCause.empty()) {
                pending =
                    client.localization().pick(std::string(EntryTexts::disconnectedEn) + e.disconnectCause,
                                               std::string(EntryTexts::disconnectedEs) + e.disconnectCause);
            }
        });
}

void ErrorReporter::showError(engine::Scene& scene, const std::string& text) {
    // One window at a time: the player reads and closes the first message before any other is shown.
    if (scene.anyWithTag(std::string(LobbyNames::errorTag))) return;
    if (engine::GameObject* black = scene.findWithTag(std::string(LobbyNames::blackScreenTag)))
        scene.destroy(*black);
    engine::GameObject* window = scene.instantiate(scene.client().state().get<Statics>().errorTemplate);
    if (!window) return;
    if (auto* shown = window->getComponent<ErrorWindow>()) shown->setMessage(text);
}

}  // namespace jelly::lobby
