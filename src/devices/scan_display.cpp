#include "devices/scan_display.h"

#include "core/event_router.h"
#include "core/game_data.h"
#include "core/hack_points.h"
#include "core/match_event_hub.h"
#include "core/match_events.h"
#include "core/roles.h"
#include "core/sabotage.h"
#include "devices/device_match_events.h"
#include "devices/hacking.h"
#include "devices/hacking_names.h"
#include "devices/scanner_tunables.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "platform/session/game_session.h"
#include "platform/session/network_view.h"
#include "protocol/call_payloads.h"
#include "protocol/event_code.h"
#include "protocol/event_payloads.h"
#include "protocol/view_ids.h"

namespace jelly::devices {

std::string ScanDisplay::errorText(bool electricity, int language) {
    if (language == 0)
        return electricity ? "ERROR: Fix the electricity first" : "ERROR: Fix the teleport system first";
    if (language == 1)
        return electricity ? "ERROR: Primero repará la electricidad"
                           : "ERROR: Primero repará el sistema de teletransportación";
    return {};
}

std::string ScanDisplay::countdownText(const std::string& nickname, int secondsLeft) {
    return "Escaneando a: " + nickname + "...\n" + std::to_string(secondsLeft) + " segundos restantes";
}

std::string ScanDisplay::verdictText(const std::string& nickname, bool impostor, int language) {
    if (language == 0)
        return nickname +
               (impostor ? " is:\n<color=red>impostor</color>" : " is:\n<color=red>innocent</color>");
    if (language == 1)
        return nickname +
               (impostor ? " es:\n<color=red>impostor</color>" : " es:\n<color=red>inocente</color>");
    return {};
}

std::string ScanDisplay::noticeText(const std::string& nickname, bool impostor, int language) {
    if (language == 0)
        return nickname + (impostor ? " has been found <<color=red>impostor</color>> by the scanner"
                                    : " has been found <<color=green>innocent</color>> by the scanner");
    if (language == 1)
        return nickname + (impostor
                               ? " ha sido declarado como <<color=red>impostor</color>> por el escaner"
                               : " ha sido declarado como <<color=green>inocente</color>> por el escaner");
    return {};
}

void ScanDisplay::startScan(std::int32_t viewID) {
    startRoutine("Scan", runScan(viewID));
}

void ScanDisplay::show(const std::string& text) {
    // A text of no language this client speaks leaves the display as it was.
    if (text.empty()) return;
    if (auto* t = gameObject().getComponent<engine::Text>()) t->text = text;
}

void ScanDisplay::hideTablet() {
    auto* tablet = animation ? scene().findById(animation) : nullptr;
    if (!tablet) return;
    auto* clips = tablet->getComponent<engine::ClipPlayer>();
    if (!clips || !clips->play(std::string(HackingNames::hideClip)))
        tablet->sendMessage(std::string(HackingNames::hideDone));
}

void ScanDisplay::awake() {
    routes_.push_back(core::MatchEventHub::of<ScanVerdictHeard>(client()).subscribe(
        [this](const ScanVerdictHeard& e) { heard(e.scannedActor, e.deserter); }));
}

void ScanDisplay::onDestroy() {
    routes_.clear();
}

void ScanDisplay::askVerdict(std::int32_t actor) {
    asked_ = actor;
    verdict_.reset();
    auto* session = session::GameSession::of(client());
    if (auto* roles = session ? session->view(protocol::ViewIds::Roles) : nullptr)
        core::EventRouter::of(client()).call(*roles, protocol::ScanAsked{actor});
}

void ScanDisplay::heard(std::int32_t actor, bool impostor) {
    if (asked_ == actor) verdict_ = impostor;
}

engine::Routine ScanDisplay::runScan(std::int32_t viewID) {
    auto* session = session::GameSession::of(client());
    auto* view = session ? session->view(viewID) : nullptr;
    const auto* target = view ? session->network().player(view->creatorActor()) : nullptr;
    if (!target) {
        // Nobody to scan: the player left before the press.
        hideTablet();
        co_return;
    }
    const std::int32_t actor = target->actorNumber;
    const std::string nickname = engine::Text::literal(target->nickname);
    auto* sound = gameObject().getComponent<engine::SoundSource>();
    time = ScannerTunables::scanSeconds;
    if (sound) {
        sound->clip = scanning;
        sound->loop = true;
        sound->play();
    }
    const auto& s = core::GameData::statics(client());
    while (time > 0) {
        if (sound && !sound->isPlaying()) sound->play();
        --time;
        const int language = client().localization().selected();
        if (s.electricityFailing) {
            time = 0;
            show(errorText(true, language));
        } else if (s.teleportFailing) {
            time = 0;
            show(errorText(false, language));
        } else {
            show(countdownText(nickname, time));
        }
        co_await engine::wait(ScannerTunables::tick);
    }
    if (sound) {
        sound->stop();
        sound->loop = false;
    }
    if (core::Sabotage::anyOn(s)) {
        // Interrupted: nothing is charged and nothing announced.
        co_await engine::wait(ScannerTunables::interruptedHide);
        hideTablet();
        co_return;
    }
    Hacking::spendPoints(client(), core::HackPoints::One);
    co_await engine::wait(ScannerTunables::verdictDelay);
    askVerdict(actor);
    const double askedAt = client().clock().time();
    while (!verdict_ && client().clock().time() - askedAt < ScannerTunables::verdictWait)
        co_await engine::nextFrame();
    session = session::GameSession::of(client());
    const auto* player = session ? session->network().player(actor) : nullptr;
    if (!player || !verdict_) {
        // The player left during the scan, or the referee refused it: there is no verdict to show.
        if (player) client().log().warning("No verdict came for the scan of player " + std::to_string(actor));
        hideTablet();
        co_return;
    }
    if (sound) sound->playOneShot(scanned);
    const bool impostor = *verdict_;
    show(verdictText(nickname, impostor, client().localization().selected()));
    core::MatchEventHub::of<core::ScanShown>(client()).emit({actor, impostor});
    co_await engine::wait(ScannerTunables::announceDelay);
    const auto notice = noticeText(nickname, impostor, client().localization().selected());
    if (!notice.empty()) core::MatchEventHub::of<core::NoticeRaised>(client()).emit({notice, actor});
    hideTablet();
}

}  // namespace jelly::devices
