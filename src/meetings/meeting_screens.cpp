#include "meetings/meeting_screens.h"

#include <string>

#include "appearance/sprite_group_tint.h"
#include "meetings/emergency_panel.h"
#include "meetings/meeting.h"
#include "meetings/meeting_alert.h"
#include "meetings/meeting_names.h"
#include "meetings/suspects.h"
#include "meetings/vote_column.h"
#include "meetings/vote_confirmation.h"
#include "meetings/voting_screen.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"

namespace jelly::meetings {

namespace {

using engine::anchored;
using engine::at;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::ScreenLayer;
using engine::Theme;
using engine::Vec2;
using Size = Theme::FontSize;
using N = MeetingNames;

constexpr Color kSeatColour{0.2f, 0.24f, 0.38f, 0.95f};
constexpr Color kSuspectInk{1, 0.55f, 0.2f, 1};

GameObject& root(const engine::ScreenBuilder& ui, GameObject* parent, std::string_view name,
                 ScreenLayer layer) {
    auto& r = ui.node(parent, name, at({0, 0}, {1280, 720}));
    r.getComponent<engine::RectTransform>()->drawOrder = engine::drawOrderOf(layer);
    r.addComponent<engine::SoundSource>();
    return r;
}

// A jelly picture that takes a player's colour preset, as the avatar's body does.
GameObject& jelly(const engine::ScreenBuilder& ui, GameObject* parent, std::string_view name,
                  engine::Place place) {
    auto& o = ui.image(parent, name, place, "jelly_body", Color{});
    o.addComponent<appearance::SpriteGroupTint>();
    return o;
}

// Picks the caption while the screen is being built and returns a plain string, so a screen that
// is already open keeps its language until it is built again.
std::string text(Scene& s, const char* en, const char* es) {
    return s.client().localization().pick(en, es);
}

GameObject& buildSuspects(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& r = root(ui, parent, N::suspectsTemplate, ScreenLayer::BodyFound);
    ui.panel(&r, "Backdrop", at({0, 0}, {1280, 720}), Theme::backdrop);
    auto& sus = r.addComponent<Suspects>();
    auto& phone = ui.panel(&r, "Phone", at({-150, 0}, {420, 560}), Theme::window);
    sus.Phone = phone.id();
    ui.boldText(&phone, "Title", at({0, 235}, {400, 50}), text(s, "BODY FOUND", "CUERPO ENCONTRADO"),
                Size::large);
    sus.BodyFound = jelly(ui, &phone, "BodyFoundJelly", at({0, 110}, {160, 130})).id();
    sus.NameText = ui.boldText(&phone, "NameText", at({0, 10}, {380, 40}), "", Size::body).gameObject().id();
    sus.TimePassedText =
        ui.text(&phone, "TimePassedText", at({0, -35}, {380, 40}), "", Size::note, Theme::mutedInk)
            .gameObject()
            .id();
    auto& act = ui.node(&phone, MeetingNames::callControl, at({0, -170}, {400, 200}));
    sus.reportPart = act.id();
    ui.button(&act, N::report, at({0, 10}, {300, 80}), text(s, "REPORT", "REPORTAR"), Size::large,
              Theme::danger)
        .addListener([&sus] { sus.callMeeting(); });
    auto& done = ui.node(&act, N::reported, at({0, 10}, {400, 160}));
    ui.boldText(&done, "ReportedTitle", at({0, 50}, {380, 40}), text(s, "ALREADY REPORTED", "YA REPORTADO"),
                Size::body, Theme::highlight);
    sus.ReportedHead = jelly(ui, &done, "ReportedHead", at({-120, -10}, {60, 50})).id();
    sus.ReportedByText =
        ui.text(&done, "ReportedByText", at({40, -10}, {260, 40}), "", Size::note).gameObject().id();
    done.setActive(false);
    auto& list = ui.panel(&r, "Sospechosos", at({300, 0}, {460, 560}), Theme::window);
    sus.suspectList = list.id();
    ui.boldText(&list, "SuspectsTitle", at({0, 235}, {440, 50}), text(s, "SUSPECT?", "¿SOSPECHOSO?"),
                Size::large);
    auto& content = ui.node(&list, "Content", at({0, -30}, {440, 460}));
    sus.Content = content.id();
    for (int i = 0; i < 9; ++i) {
        const Vec2 offset{static_cast<float>(i % 3 - 1) * 140, static_cast<float>(1 - i / 3) * 150};
        auto& b = ui.button(&content, std::string(N::suspectSlot) + std::to_string(i), at(offset, {130, 140}),
                            "", Size::tiny, Theme::inset);
        b.addListener([&sus, i] { sus.selectSuspect(i); });
        auto& slot = b.gameObject();
        sus.suspectSlots[static_cast<size_t>(i)] = slot.id();
        ui.panel(&slot, "Selected", at({0, 0}, {130, 140}), Color{1, 0.85f, 0.3f, 0.35f}).setActive(false);
        jelly(ui, &slot, "Face", at({0, 15}, {90, 75}));
        ui.text(&slot, N::suspectName, at({0, -50}, {125, 30}), "", Size::tiny);
    }
    ui.button(&r, N::closeSuspects, anchored({1, 1}, {-60, -50}, {80, 60}), "X", Size::large, Theme::danger)
        .addListener([&sus] { sus.dismiss(); });
    return r;
}

GameObject& buildAlert(Scene& s, GameObject* parent, bool report) {
    const engine::ScreenBuilder ui(s);
    auto& r = root(ui, parent, report ? N::reportAlertTemplate : N::emergencyAlertTemplate,
                   ScreenLayer::MeetingAlert);
    auto& bg = ui.panel(&r, N::alertBg, at({0, 0}, {1280, 300}),
                        report ? Theme::deserterCard : Theme::loseBackground);
    bg.addComponent<engine::SoundSource>();
    bg.addComponent<MeetingAlert>();
    ui.image(&bg, "Band", at({0, 0}, {1280, 300}), "alert_band",
             report ? Theme::deserterCard : Theme::loseBackground);
    // One line in either language, clear of the band's stripes.
    ui.boldText(&bg, "AlertTitle", at({0, 75}, {1200, 70}),
                report ? text(s, "DEAD BODY REPORTED", "CUERPO REPORTADO")
                       : text(s, "EMERGENCY MEETING", "REUNIÓN DE EMERGENCIA"),
                Size::heading);
    jelly(ui, &bg, "Cabeza", at({report ? -120.0f : 0.0f, -50}, {140, 120}));
    if (report) jelly(ui, &bg, "Body", at({120, -60}, {160, 100}));
    return r;
}

GameObject& buildPanel(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& r = root(ui, parent, N::panelTemplate, ScreenLayer::EmergencyPanel);
    ui.panel(&r, "Backdrop", at({0, 0}, {1280, 720}), Theme::backdrop);
    auto& panel = ui.panel(&r, "Panel", at({0, 0}, {520, 460}), Theme::window);
    auto& c = r.addComponent<EmergencyPanel>();
    ui.boldText(&panel, "PanelTitle", at({0, 170}, {400, 50}), text(s, "EMERGENCY", "EMERGENCIA"),
                Size::heading);
    c.cooldownText =
        ui.boldText(&panel, N::cooldownText, at({0, 100}, {400, 60}), "", Size::subtitle, Theme::highlight)
            .gameObject()
            .id();
    // The big red button under the caption that presses it.
    ui.image(&panel, "Dome", at({0, -20}, {260, 170}), "emergency_button", Theme::danger);
    auto& call = ui.button(&panel, N::callButton, at({0, -10}, {200, 90}), text(s, "CALL", "LLAMAR"),
                           Size::heading, Color{0, 0, 0, 0});
    call.addListener([&c] { c.pressCall(); });
    c.idCardAnim = call.gameObject().id();
    auto& blocked =
        ui.text(&panel, N::emergencyText, at({0, -140}, {480, 60}),
                text(s, "Calls are blocked during a sabotage", "Llamadas bloqueadas por sabotaje"),
                Size::note, Theme::deserterInk);
    c.EmergencyText = blocked.gameObject().id();
    blocked.gameObject().setActive(false);
    ui.button(&panel, N::closePanel, anchored({1, 1}, {-30, -30}, {48, 48}), "X", Size::body, Theme::danger)
        .addListener([&c] { c.dismiss(); });
    return r;
}

// The chat opens over the left of the table during a meeting, so the seats sit in two columns right of it.
constexpr float kSeatsCentre = 270;
// Tied to the steps in buildSeat: rows 95 apart leave 9 between seats, and columns 350 apart leave
// 10, so a larger seat would overlap its neighbours.
constexpr Vec2 kSeatSize{340, 86};

void buildSeat(const engine::ScreenBuilder& ui, GameObject& screen, int n) {
    const int k = n - 1;
    const Vec2 offset{kSeatsCentre + (k < 5 ? -1.0f : 1.0f) * 175, 185 - static_cast<float>(k % 5) * 95};
    auto& seat = ui.node(&screen, std::to_string(n), at(offset, kSeatSize));
    auto& column = seat.addComponent<VoteColumn>();
    auto& tap = ui.button(&seat, std::string(N::seatButton) + std::to_string(n), at({0, 0}, kSeatSize), "",
                          Size::tiny, kSeatColour);
    tap.addListener([&column] { column.released(); });
    auto& seatJelly = jelly(ui, &seat, N::seatJelly, at({-125, -4}, {72, 62}));
    ui.boldText(&seatJelly, N::sadMark, at({0, 0}, {72, 56}), ":(", Size::large, Theme::darkInk)
        .gameObject()
        .setActive(false);
    // The marks sit on the seat over the jelly, not in it, so they keep their own colours.
    auto& sus = ui.image(&seat, N::suspectMark, at({-125, 32}, {64, 22}), "suspect_badge", kSuspectInk);
    ui.boldText(&sus, "SusText", at({0, 0}, {64, 22}), "SUS", Size::tiny, Theme::darkInk);
    sus.setActive(false);
    ui.image(&seat, N::callerMark, at({-95, -26}, {28, 28}), "caller_badge", Theme::highlight)
        .setActive(false);
    auto& name = ui.boldText(&seat, N::seatName, at({15, 18}, {200, 32}), "", Size::note);
    name.align = engine::Text::Align::Left;
    ui.boldText(&seat, N::check, at({140, 18}, {50, 40}), "✔", Size::large, Theme::goodInk)
        .gameObject()
        .setActive(false);
    ui.node(&seat, N::boxColors, at({45, -22}, {220, 28}));
}

GameObject& buildVoting(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& r = root(ui, parent, N::votingTemplate, ScreenLayer::Voting);
    ui.panel(&r, "Table", at({0, 0}, {1240, 620}), Theme::window);
    ui.boldText(&r, "VotingTitle", at({kSeatsCentre, 265}, {700, 50}),
                text(s, "WHO IS THE IMPOSTOR?", "¿QUIÉN ES EL IMPOSTOR?"), Size::large);
    auto& voteScreen = r.addComponent<VotingScreen>();
    voteScreen.voteToken = std::string(N::tokenTemplate);
    voteScreen.skipToken = std::string(N::skipTokenTemplate);
    for (int n = 1; n <= 10; ++n) buildSeat(ui, r, n);
    return r;
}

GameObject& buildTimer(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& r = root(ui, parent, N::meetingTemplate, ScreenLayer::MeetingTimer);
    auto& m = r.addComponent<Meeting>();
    auto phase = [&](std::string_view name, engine::ObjectId& panel, engine::ObjectId& label) {
        auto& p = ui.panel(&r, name, at({kSeatsCentre, -290}, {700, 50}), Theme::hudPanel);
        label = ui.boldText(&p, std::string(name) + "_text", at({0, 0}, {680, 44}), "", Size::note)
                    .gameObject()
                    .id();
        panel = p.id();
        p.setActive(false);
    };
    phase(MeetingNames::discussionBanner, m.discussPanel, m.discussLabel);
    phase(MeetingNames::votingBanner, m.votePanel, m.voteLabel);
    auto& message =
        ui.panel(&r, MeetingNames::resultMessage, at({kSeatsCentre, 0}, {720, 170}), Theme::versus);
    m.messagePanel = message.id();
    m.messageLabel = ui.boldText(&message, std::string(MeetingNames::resultMessage) + "_text",
                                 at({0, 0}, {700, 150}), "", Size::heading)
                         .gameObject()
                         .id();
    message.setActive(false);
    auto& skip = ui.node(&r, N::skip, anchored({0, 0}, {200, 45}, {380, 70}));
    auto& button = ui.button(&skip, N::skipButton, at({-110, 0}, {150, 60}), text(s, "SKIP", "SALTAR"),
                             Size::body, Theme::secondary);
    button.addListener([&m] { m.skipVote(); });
    m.SkipButton = button.gameObject().id();
    ui.node(&skip, N::box, at({80, 0}, {220, 40}));
    return r;
}

GameObject& buildTablet(Scene& s, GameObject* parent) {
    const engine::ScreenBuilder ui(s);
    auto& r = root(ui, parent, N::confirmationTemplate, ScreenLayer::VoteConfirmation);
    r.setTag("Vote_UI");
    auto& t = r.addComponent<VoteConfirmation>();
    // Over the seats, so the chat beside them stays readable.
    auto& w = ui.panel(&r, "Tablet", at({kSeatsCentre, 0}, {560, 320}), Theme::window);
    t.Head = jelly(ui, &w, "Head", at({0, 80}, {110, 90})).id();
    t.PlayerName = ui.boldText(&w, "PlayerName", at({0, -10}, {540, 50}), "", Size::body).gameObject().id();
    ui.button(&w, N::voteYes, at({-110, -100}, {180, 70}), "SÍ", Size::large, Theme::accent)
        .addListener([&t] { t.castVote(); });
    ui.button(&w, N::voteNo, at({110, -100}, {180, 70}), "NO", Size::large, Theme::danger).addListener([&t] {
        t.dismiss();
    });
    return r;
}

GameObject& buildToken(Scene& s, GameObject* parent, std::string_view name) {
    const engine::ScreenBuilder ui(s);
    // Each token sits right of the ones before it in its box.
    const float x = parent ? static_cast<float>(parent->children().size()) * 26.0f : 0;
    auto& o = ui.image(parent, name, anchored({0, 0.5f}, {12 + x, 0}, {22, 22}), "vote_token", Color{});
    o.addComponent<appearance::SpriteGroupTint>();
    return o;
}

}  // namespace

void MeetingScreens::registerTemplates(engine::TemplateRegistry& templates) {
    templates.add(std::string(N::suspectsTemplate), buildSuspects);
    templates.add(std::string(N::reportAlertTemplate),
                  [](Scene& s, GameObject* p) -> GameObject& { return buildAlert(s, p, true); });
    templates.add(std::string(N::emergencyAlertTemplate),
                  [](Scene& s, GameObject* p) -> GameObject& { return buildAlert(s, p, false); });
    templates.add(std::string(N::panelTemplate), buildPanel);
    templates.add(std::string(N::votingTemplate), buildVoting);
    templates.add(std::string(N::meetingTemplate), buildTimer);
    templates.add(std::string(N::confirmationTemplate), buildTablet);
    templates.add(std::string(N::tokenTemplate),
                  [](Scene& s, GameObject* p) -> GameObject& { return buildToken(s, p, N::tokenTemplate); });
    templates.add(std::string(N::skipTokenTemplate), [](Scene& s, GameObject* p) -> GameObject& {
        return buildToken(s, p, N::skipTokenTemplate);
    });
}

}  // namespace jelly::meetings
