#include "meetings/meeting.h"

#include <string_view>

#include "core/game_data.h"
#include "core/game_states.h"
#include "core/room_rule_values.h"
#include "meetings/meeting_lookup.h"
#include "meetings/meeting_names.h"
#include "meetings/meeting_tunables.h"
#include "meetings/voting_screen.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"

namespace jelly::meetings {

namespace {

// The number of UTF-8 characters' starts in a text, and where each begins.
}  // namespace

VotingScreen* Meeting::voteScreen() const {
    auto* o = scene().find(std::string(MeetingNames::voteScreen));
    return o ? o->getComponent<VotingScreen>() : nullptr;
}

// An id of 0 means not assigned and skips the lookup; a missing object or Text is passed over
// silently.
void Meeting::setText(engine::ObjectId id, const std::string& text) {
    if (auto* o = id ? scene().findById(id) : nullptr)
        if (auto* t = o->getComponent<engine::Text>()) t->text = text;
}

void Meeting::setShown(engine::ObjectId id, bool shown) {
    if (auto* o = id ? scene().findById(id) : nullptr) o->setActive(shown);
}

void Meeting::play(const std::string& sound) {
    if (auto* s = gameObject().getComponent<engine::SoundSource>()) s->playOneShot(sound);
}

void Meeting::dimSkip() {
    auto* o = SkipButton ? scene().findById(SkipButton) : nullptr;
    if (!o) return;
    if (auto* image = o->getComponent<engine::Image>()) image->color = engine::Color{1, 1, 1, 0.5f};
    if (auto* b = o->getComponent<engine::Button>()) b->interactable = false;
}

void Meeting::start() {
    const auto& rules = client().state().get<core::RoomRuleValues>();
    discussLeft = rules.whole("discusstime");
    voteLeft = rules.whole("votetime");
    core::GameData::statics(client()).canVote = true;
    // The on-screen controls stay hidden for the whole meeting; the minimap follows the meeting's events.
    if (auto* controls = scene().find(std::string(MeetingNames::controlsCanvas))) controls->setActive(false);
    setShown(discussPanel, true);
    setShown(votePanel, false);
    setShown(messagePanel, false);
    const auto* mine = MeetingLookup::localAvatar(client());
    if (!mine || !MeetingLookup::alive(*mine)) dimSkip();
    startRoutine("discuss", discuss());
}

engine::Routine Meeting::discuss() {
    const bool es = MeetingLookup::spanish(client());
    for (;;) {
        if (discussLeft <= 0) {
            setShown(discussPanel, false);
            startRoutine("vote", vote());
            co_return;
        }
        --discussLeft;
        setText(discussLabel, std::to_string(discussLeft) +
                                  (es ? " segundos restantes para discutir" : " seconds left to discuss"));
        co_await engine::wait(1.0);
    }
}

engine::Routine Meeting::vote() {
    const bool es = MeetingLookup::spanish(client());
    setShown(votePanel, true);
    for (;;) {
        if (voteLeft <= 0) {
            setShown(votePanel, false);
            if (auto* t = voteScreen()) t->closeVoting();
            co_return;
        }
        --voteLeft;
        setText(voteLabel,
                std::to_string(voteLeft) + (es ? " segundos restantes para votar" : " seconds left to vote"));
        if (voteLeft <= MeetingTunables::beepFrom)
            play(voteLeft < MeetingTunables::urgentBelow ? urgentTickSound : tickSound);
        co_await engine::wait(1.0);
    }
}

void Meeting::skipVote() {
    auto& s = core::GameData::statics(client());
    if (!voting() || !s.canVote) return;
    auto* mine = MeetingLookup::localAvatar(client());
    if (mine && MeetingLookup::alive(*mine)) {
        play(skipSound);
        dimSkip();
        if (auto* t = voteScreen()) t->addVote(MeetingLookup::viewIdOf(*mine), -1);
    }
    s.canVote = false;
}

void Meeting::newTextToShow(double timeShow, std::string textShow) {
    startRoutine("newTextToShow", type(timeShow, std::move(textShow)));
}

// Returns growing prefixes of the text, one per visible character. For "a<b>c" the steps are "a"
// and "a<b>c": the tag adds no step of its own and arrives with the next character. Text between
// noparse marks is literal, so a '<' there counts as a character.
std::vector<std::string> Meeting::typedSteps(const std::string& text) {
    constexpr std::string_view open = "<noparse>", close = "</noparse>";
    // compare stops at the end of the text, so a mark cut short there simply does not match.
    auto at = [&](size_t i, std::string_view what) { return text.compare(i, what.size(), what) == 0; };
    std::vector<std::string> steps;
    bool literal = false;
    size_t i = 0;
    while (i < text.size()) {
        if (!literal && at(i, open)) {
            literal = true;
            i += open.size();
            continue;
        }
        if (literal && at(i, close)) {
            literal = false;
            i += close.size();
            continue;
        }
        // Outside a literal part a '<' that another '<' does not follow opens a tag, shown all at once.
        if (!literal && text[i] == '<' && i + 1 < text.size() && text[i + 1] != '<')
            if (const auto end = text.find('>', i); end != std::string::npos) {
                // Jumps past the '>'. A '<' with no '>' after it falls through and is typed as a
                // plain character.
                i = end + 1;
                continue;
            }
        // Takes the first byte, then the loop takes the UTF-8 continuation bytes, so "é" (C3 A9)
        // is one step and is never cut in half.
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        // Inside a literal part the prefix lacks its closing mark, so one is added:
        // "<noparse>ab</noparse>" gives "<noparse>a</noparse>" first.
        steps.push_back(text.substr(0, i) + (literal ? std::string(close) : std::string()));
    }
    return steps;
}

engine::Routine Meeting::type(double timeShow, std::string textShow) {
    setShown(messagePanel, true);
    setText(messageLabel, "");
    const auto steps = typedSteps(textShow);
    const double step = steps.empty() ? 0 : timeShow / static_cast<double>(steps.size());
    for (size_t k = 0; k < steps.size(); ++k) {
        const int state = core::GameData::statics(client()).gameState;
        if (state == core::GameStates::Waiting || state == core::GameStates::RoundOver) break;
        setText(messageLabel, steps[k]);
        if (k % 2 == 0) play(writer);
        co_await engine::wait(step);
    }
    co_await engine::wait(MeetingTunables::typedTail);
    setShown(messagePanel, false);
    if (auto* t = voteScreen()) t->textEnded = true;
}

}  // namespace jelly::meetings
