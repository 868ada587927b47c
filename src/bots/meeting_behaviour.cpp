#include "bots/meeting_behaviour.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bots/bot_tunables.h"
#include "core/avatar_parts.h"
#include "core/game_states.h"
#include "core/notice_board.h"
#include "core/roles.h"
#include "core/shown_notice.h"
#include "meetings/meeting_names.h"
#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/text.h"

namespace jelly::bots {

namespace {

using N = meetings::MeetingNames;

// A name as the screen shows it, without the marks that keep it literal.
std::string plain(std::string s) {
    for (const std::string tag : {"<noparse>", "</noparse>"})
        for (auto at = s.find(tag); at != std::string::npos; at = s.find(tag)) s.erase(at, tag.size());
    return s;
}

std::string textOf(const engine::GameObject* o) {
    const auto* t = o ? o->getComponent<engine::Text>() : nullptr;
    return t ? plain(t->text) : std::string();
}

std::string labelOf(engine::Scene& scene, engine::ObjectId avatar) {
    auto* a = scene.findById(avatar);
    return a ? textOf(a->findChild(std::string(core::AvatarParts::nameUI))) : std::string();
}

bool shown(engine::Scene& scene, std::string_view name) {
    auto* o = scene.find(std::string(name));
    return o && o->activeInHierarchy() && !o->isBeingDestroyed();
}

// The scanner's verdict as its notices word it: the detective's own in its language, everybody else's in
// Spanish. The name stands before the phrase.
struct VerdictWording {
    std::string_view phrase;
    std::string_view deserter;
    std::string_view innocent;
};
constexpr VerdictWording kVerdicts[] = {
    {" ha sido declarado como ", "desertor", "inocente"},
    {" ha sido declarado como ", "impostor", "inocente"},
    {" has been found ", "impostor", "innocent"},
};

}  // namespace

void MeetingBehaviour::readVerdicts(const BotView& view, BotContext& c, engine::Scene& scene) {
    // Only the notice list's own entries: a bot looks many times a second, too often to walk the scene.
    auto* board = core::NoticeBoard::current(scene.client());
    auto* holder = board && board->noticesHolder() ? scene.findById(board->noticesHolder()) : nullptr;
    if (!holder) return;
    for (auto* entry : holder->children()) {
        auto* notice = entry->getComponent<core::ShownNotice>();
        if (!notice || !entry->activeInHierarchy() || entry->isBeingDestroyed() ||
            !noticesRead_.insert(entry->id()).second)
            continue;
        const std::string text = plain(notice->noticeText());
        for (const auto& wording : kVerdicts) {
            const auto at = text.find(wording.phrase);
            if (at == std::string::npos || at == 0) continue;
            const std::string name = text.substr(0, at);
            const std::string rest = text.substr(at + wording.phrase.size());
            const bool deserter = rest.find(wording.deserter) != std::string::npos;
            if (!deserter && rest.find(wording.innocent) == std::string::npos) continue;
            (deserter ? declaredDeserters_ : declaredInnocents_).insert(name);
            const bool innocent = view.role && *view.role != core::Roles::Deserter;
            if (deserter && innocent && view.alive && !called_) {
                callAt_ =
                    view.time + c.random.range(BotTunables::verdictCallMin, BotTunables::verdictCallMax);
                callForVerdict_ = true;
            }
            break;
        }
    }
}

void MeetingBehaviour::observe(const BotView& view) {
    for (const auto& b : view.bullets) {
        if (!bulletsSeen_.insert(b.object).second) continue;
        // The shooter is the avatar the bullet has just left.
        const SeenAvatar* from = nullptr;
        for (const auto& o : view.others)
            if (engine::distance(o.at, b.at) <= BotTunables::shooterReach &&
                (!from || engine::distance(o.at, b.at) < engine::distance(from->at, b.at)))
                from = &o;
        if (from) shooters_.insert(from->object);
    }
    // A player seen dying: the one nearest it, within a shot's reach, is the killer as far as this bot knows.
    for (const auto& d : view.deaths) {
        if (!deathsSeen_.insert(d.object).second) continue;
        const SeenAvatar* near = nullptr;
        for (const auto& o : view.others)
            if (engine::distance(o.at, d.at) <= BotTunables::killWitnessReach &&
                (!near || engine::distance(o.at, d.at) < engine::distance(near->at, d.at)))
                near = &o;
        if (near) shooters_.insert(near->object);
    }
    for (const auto& body : view.bodies) {
        if (nearBody_.count(body.object)) continue;
        const SeenAvatar* near = nullptr;
        for (const auto& o : view.others)
            if (engine::distance(o.at, body.at) <= BotTunables::bodyWitnessReach &&
                (!near || engine::distance(o.at, body.at) < engine::distance(near->at, body.at)))
                near = &o;
        nearBody_[body.object] = near ? near->object : 0;
    }
}

std::optional<engine::ObjectId> MeetingBehaviour::suspect() const {
    if (!shooters_.empty()) return *shooters_.begin();
    if (auto it = nearBody_.find(reportedBody_); it != nearBody_.end() && it->second) return it->second;
    return std::nullopt;
}

void MeetingBehaviour::forgetRound() {
    shooters_.clear();
    bulletsSeen_.clear();
    deathsSeen_.clear();
    nearBody_.clear();
    bodiesTried_.clear();
    declaredDeserters_.clear();
    declaredInnocents_.clear();
    callForVerdict_ = false;
    body_ = reportedBody_ = 0;
    callAt_.reset();
    callMeant_ = called_ = false;
}

bool MeetingBehaviour::onSuspects(const BotView& view, BotContext& c, engine::Scene& scene) {
    if (!shown(scene, N::suspectsTemplate)) return false;
    if (screenSince_ < 0) screenSince_ = view.time;
    if (view.time - screenSince_ < BotTunables::readSeconds) return true;
    screenSince_ = -1;
    if (!c.controls.canPress(std::string(N::report))) {
        c.controls.press(std::string(N::closeSuspects));
        return true;
    }
    if (auto who = suspect()) {
        const std::string name = labelOf(scene, *who);
        for (int i = 0; i < 9 && !name.empty(); ++i) {
            auto* slot = scene.find(std::string(N::suspectSlot) + std::to_string(i));
            if (slot && !slot->isBeingDestroyed() &&
                textOf(slot->findChild(std::string(N::suspectName))) == name) {
                c.controls.press(std::string(N::suspectSlot) + std::to_string(i));
                break;
            }
        }
    }
    c.controls.press(std::string(N::report));
    return true;
}

bool MeetingBehaviour::onPanel(const BotView& view, BotContext& c, engine::Scene& scene) {
    if (!shown(scene, N::panel)) return false;
    if (screenSince_ < 0) screenSince_ = view.time;
    if (view.time - screenSince_ < BotTunables::readSeconds) return true;
    screenSince_ = -1;
    auto* label = scene.find(std::string(N::cooldownText));
    if (callMeant_ && textOf(label) == "Touch" && c.controls.press(std::string(N::callButton))) {
        called_ = true;
        callMeant_ = false;
        return true;
    }
    // The countdown of the last meeting still runs: a bot that means to call waits for it when it is short.
    const std::string shownTime = textOf(label);
    if (callMeant_ && !shownTime.empty() && shownTime.size() <= 3 &&
        std::all_of(shownTime.begin(), shownTime.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) &&
        std::stoi(shownTime) <= BotTunables::callWaitSeconds) {
        screenSince_ = view.time - BotTunables::readSeconds;
        return true;
    }
    callMeant_ = false;
    c.controls.press(std::string(N::closePanel));
    return true;
}

bool MeetingBehaviour::goReport(const BotView& view, BotContext& c) {
    if (!body_)
        for (const auto& b : view.bodies)
            if (!bodiesTried_.count(b.object)) {
                body_ = b.object;
                headingSince_ = view.time;
            }
    if (!body_) return false;
    const SeenAvatar* seen = nullptr;
    for (const auto& b : view.bodies)
        if (b.object == body_) seen = &b;
    if (!seen) {
        body_ = 0;
        return false;
    }
    // Close enough to use it, or as close as the way allows: the action button tries it once.
    const bool there = seen->distance <= BotTunables::reportReach ||
                       (c.walker.hasGoal() && c.walker.arrived(*view.self, BotTunables::waypointReach * 3)) ||
                       c.walker.unreachable() || view.time - headingSince_ > BotTunables::reportGiveUpSeconds;
    if (!there) {
        c.walker.goTo(seen->at);
        return true;
    }
    c.walker.stop();
    c.controls.tapButton(std::string(N::actionButton));
    bodiesTried_.insert(body_);
    reportedBody_ = body_;
    body_ = 0;
    return true;
}

bool MeetingBehaviour::goCall(const BotView& view, BotContext& c, engine::Scene& scene) {
    if (called_ || !callAt_ || view.time < *callAt_) return false;
    auto* point = scene.find(std::string(N::emergencyPoint));
    if (!point) return false;
    const engine::Vec2 at = point->position().xy();
    if (engine::distance(*view.self, at) > BotTunables::callReach) {
        c.walker.goTo(at);
        // A call that cannot be reached in time is given up.
        if (c.walker.unreachable() || view.time > *callAt_ + BotTunables::callGiveUpSeconds) called_ = true;
        return true;
    }
    c.walker.stop();
    callMeant_ = true;
    c.controls.tapButton(std::string(N::actionButton));
    // Tried once from here; the panel decides.
    if (view.time > *callAt_ + BotTunables::callGiveUpSeconds) called_ = true;
    return true;
}

int MeetingBehaviour::chooseSeat(const BotView& view, BotContext& c, engine::Scene& scene,
                                 engine::GameObject& screen) const {
    auto* self = scene.findWithTag("Player");
    const std::string own = textOf(self ? self->findChild(std::string(core::AvatarParts::nameUI)) : nullptr);
    // What this bot saw itself: a player shooting weighs more than one standing at a body.
    std::set<std::string> shotNames, nearNames;
    for (auto id : shooters_) shotNames.insert(labelOf(scene, id));
    for (const auto& [body, who] : nearBody_)
        if (who) nearNames.insert(labelOf(scene, who));
    const bool deserter = view.role && *view.role == core::Roles::Deserter;
    std::vector<int> living;
    int declaredSeat = 0, shooterSeat = 0, nearSeat = 0, markedSeat = 0;
    for (int n = 1; n <= 10; ++n) {
        auto* seat = screen.findChild(std::to_string(n));
        auto* jelly = seat ? seat->findChild(std::string(N::seatJelly)) : nullptr;
        if (!jelly || jelly->isBeingDestroyed()) continue;
        const std::string name = textOf(seat->findChild(std::string(N::seatName)));
        if (name.empty() || name == own) continue;
        const bool marked = [&] {
            auto* mark = seat->findChild(std::string(N::suspectMark));
            return mark && mark->activeSelf();
        }();
        // An innocent neither suspects nor picks at random one the scanner cleared; a deserter minds none of
        // it.
        if (!deserter && declaredInnocents_.count(name)) continue;
        living.push_back(n);
        if (declaredDeserters_.count(name) && !declaredSeat) declaredSeat = n;
        if (shotNames.count(name) && !shooterSeat) shooterSeat = n;
        if (nearNames.count(name) && !nearSeat) nearSeat = n;
        if (marked) markedSeat = n;
    }
    if (deserter) {
        // A deserter piles onto a named innocent, or picks one; it never names itself.
        if (living.empty() || c.random.value() >= BotTunables::deserterVoteChance) return 0;
        if (markedSeat) return markedSeat;
        return living[static_cast<size_t>(c.random.range(0, static_cast<int>(living.size())))];
    }
    // The scanner's word is surer than what this bot saw itself.
    if (declaredSeat) return declaredSeat;
    if (shooterSeat) return shooterSeat;
    if (nearSeat) return nearSeat;
    if (markedSeat && c.random.value() < BotTunables::followChance) return markedSeat;
    if (!living.empty() && c.random.value() < BotTunables::randomVoteChance)
        return living[static_cast<size_t>(c.random.range(0, static_cast<int>(living.size())))];
    return 0;
}

void MeetingBehaviour::vote(const BotView& view, BotContext& c, engine::Scene& scene) {
    auto* screen = scene.find(std::string(N::voteScreen));
    if (!screen || screen->isBeingDestroyed()) return;
    if (screen->id() != votingScreen_) {
        votingScreen_ = screen->id();
        voted_ = seatPressed_ = false;
        voteAt_ = -1;
        choice_ = 0;
    }
    if (voted_ || !view.alive || !shown(scene, N::votingBanner)) return;
    // Chosen when the voting starts, once the seats show their marks.
    if (voteAt_ < 0) {
        voteAt_ = view.time + c.random.range(1.0f, static_cast<float>(BotTunables::voteWithinSeconds));
        choice_ = chooseSeat(view, c, scene, *screen);
    }
    if (view.time < voteAt_) return;
    if (choice_ == 0) {
        c.controls.press(std::string(N::skipButton));
        voted_ = true;
    } else if (!seatPressed_) {
        seatPressed_ = c.controls.press(std::string(N::seatButton) + std::to_string(choice_));
        if (!seatPressed_) choice_ = 0;
    } else if (c.controls.press(std::string(N::voteYes))) {
        voted_ = true;
    }
}

bool MeetingBehaviour::step(const BotView& view, BotContext& c, engine::Scene& scene) {
    if (view.gameState == core::GameStates::Meeting) {
        // Every body there is when a meeting is called has been talked about: none is reported again.
        for (auto* o : scene.findAllWithTag(std::string(N::tagBody))) bodiesTried_.insert(o->id());
        body_ = 0;
        // The meeting is held: a call meant for the scanner's verdict is answered.
        if (callForVerdict_ && !called_) {
            callAt_ = 1e18;
            callForVerdict_ = false;
        }
        vote(view, c, scene);
        return true;
    }
    if (view.gameState != core::GameStates::Playing) {
        if (view.gameState != core::GameStates::Meeting) forgetRound();
        return false;
    }
    if (!view.self) return false;
    observe(view);
    readVerdicts(view, c, scene);
    if (onSuspects(view, c, scene) || onPanel(view, c, scene)) return true;
    const bool deserter = view.role && *view.role == core::Roles::Deserter;
    if (!view.alive || deserter || !view.role) return false;
    if (!callAt_) {
        // Some bots mean to call one emergency meeting in the round, at a time of their own.
        callAt_ = c.random.value() < BotTunables::callChance
                      ? view.time + c.random.range(BotTunables::callAfterMin, BotTunables::callAfterMax)
                      : 1e18;
    }
    return goReport(view, c) || goCall(view, c, scene);
}

}  // namespace jelly::bots
