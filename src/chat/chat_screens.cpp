#include "chat/chat_screens.h"

#include <string>

#include "chat/chat_line.h"
#include "chat/chat_tunables.h"
#include "chat/match_chat.h"
#include "chat/notice_list.h"
#include "chat/notification_handler.h"
#include "core/game_data.h"
#include "core/screen_guards.h"
#include "platform/engine/button.h"
#include "platform/engine/client.h"
#include "platform/engine/clip_player.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen_builder.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/text.h"
#include "platform/session/network_view.h"
#include "protocol/view_ids.h"

namespace jelly::chat {

namespace {

using engine::anchored;
using engine::at;
using engine::GameObject;
using engine::ScreenBuilder;
using engine::Theme;
using Size = engine::Theme::FontSize;

// At this width the centre below lies at x = 520 / 2 + 20 = 280, which leaves 20 units between the
// panel and the screen's left edge.
constexpr engine::Vec2 kPanelSize{520, 560};
// The panel's centre, from the screen's left middle.
constexpr engine::Vec2 kPanelCentre{kPanelSize.x / 2 + 20, 10};
// Taken off both sides, this makes the line list 520 - 2 * 16 = 488 wide, the width line gives its
// rows, so a change here needs one there.
constexpr float kPanelInset = 16;
// The line list starts under the panel's title.
constexpr float kTitleBand = 48;
// The width is that of a row in notice, so the two change together.
constexpr engine::Vec2 kNoticeListSize{460, 300};

engine::ObjectId idOf(const engine::Component& c) {
    return c.gameObject().id();
}

}  // namespace

ChatScreenIds ChatScreens::build(engine::Scene& scene, GameObject& chatObject, core::GameData& data) {
    const ScreenBuilder ui(scene);
    // In the language chosen when the match's screens are built, as the match's other controls are.
    const auto& language = scene.client().localization();
    ChatScreenIds ids;
    ids.root = chatObject.id();
    // Its parts and fields are set before its components wake.
    const bool wasActive = chatObject.activeSelf();
    chatObject.setActive(false);

    // Top right, beside the progress bar: the chat control and its unread marker.
    auto& control = ui.button(&chatObject, "ChatButton", anchored({1, 1}, {-70, -40}, {110, 56}), "CHAT",
                              Size::small, Theme::hudControl);
    control.gameObject().getComponent<engine::RectTransform>()->drawOrder =
        engine::drawOrderOf(engine::ScreenLayer::Chat);
    auto& marker = ui.image(&control.gameObject(), "NewMsg", anchored({1, 1}, {-6, -6}, {20, 20}), "circle",
                            Theme::danger);
    marker.setActive(false);
    ids.control = control.gameObject().id();
    ids.newMsg = marker.id();
    data.Chat = ids.control;
    data.newMessageMarker = ids.newMsg;

    // The panel, on the left where it covers no control; closed until the control opens it.
    auto& panel = ui.node(&chatObject, "ChatPanel", anchored({0, 0.5f}, kPanelCentre, kPanelSize));
    panel.getComponent<engine::RectTransform>()->drawOrder = engine::drawOrderOf(engine::ScreenLayer::Chat);
    panel.setTag(std::string(core::ScreenTags::Chat));
    auto& background = ui.stretched(panel, "ChatBG", Theme::window);
    background.getComponent<engine::Image>()->setEnabled(false);
    ui.boldText(&panel, "ChatTitle", anchored({0.5f, 1}, {0, -24}, {kPanelSize.x - 40, 36}), "CHAT",
                Size::note, Theme::mutedInk);
    const float listHeight = kPanelSize.y - kTitleBand - 80;
    auto& scroll = ui.panel(
        &panel, "ChatScroll",
        anchored({0.5f, 1}, {0, -kTitleBand - listHeight / 2}, {kPanelSize.x - 2 * kPanelInset, listHeight}),
        Theme::inset);
    auto& list = ui.node(&scroll, "Content", at({0, 0}, {kPanelSize.x - 2 * kPanelInset, listHeight}));
    auto& view = scroll.addComponent<engine::ScrollView>();
    view.content = &list;
    view.rowHeight = ChatTunables::lineRow;
    view.verticalPosition = 0;
    auto& field = ui.input(&panel, "ChatInput", anchored({0, 0}, {kPanelInset + 175, 42}, {350, 56}),
                           language.pick("Write a message...", "Escribe un mensaje..."), Size::small);
    field.characterLimit = ChatTunables::maxLineCharacters * 4;
    field.gameObject().getComponent<engine::Text>()->align = engine::Text::Align::Left;
    field.gameObject().setActive(false);
    auto& send = ui.button(&panel, "ChatSend", anchored({1, 0}, {-kPanelInset - 62, 42}, {124, 56}),
                           language.pick("SEND", "ENVIAR"), Size::small, Theme::accent);
    send.setEnabled(false);
    panel.setActive(false);
    ids.panel = panel.id();
    ids.background = background.id();
    ids.scroll = scroll.id();
    ids.content = list.id();
    ids.input = field.gameObject().id();
    ids.send = send.gameObject().id();

    if (!chatObject.getComponent<session::NetworkView>())
        chatObject.addComponent<session::NetworkView>(protocol::ViewIds::Chat);
    auto& clips = chatObject.addComponent<engine::ClipPlayer>();
    clips.addClip({"Chat_Show", ChatTunables::panelClipSeconds, false, {}, {}});
    clips.addClip({"Chat_Hide", ChatTunables::panelClipSeconds, false, {}, {}});
    chatObject.addComponent<engine::SoundSource>();
    auto& chat = chatObject.addComponent<MatchChat>();
    chat.panelId = ids.panel;
    chat.backgroundId = ids.background;
    chat.inputId = ids.input;
    chat.send = ids.send;
    chat.linesId = ids.content;
    chat.scrollRect = ids.scroll;
    control.addListener([&chat] { chat.toggleChat(); });
    chatObject.setActive(wasActive);
    return ids;
}

NoticeListIds ChatScreens::buildNotices(engine::Scene& scene) {
    const ScreenBuilder ui(scene);
    auto& root = ui.node(nullptr, "Notifications", anchored({1, 1}, {-490, -220}, kNoticeListSize));
    root.setActive(false);
    root.getComponent<engine::RectTransform>()->drawOrder = engine::drawOrderOf(engine::ScreenLayer::Notices);
    auto& content = ui.node(&root, "NotificationsContent", at({0, 0}, kNoticeListSize));
    // The list lays its notices out top down, the newest last; it neither scrolls nor stops the pointer.
    auto& rows = root.addComponent<engine::ScrollView>();
    rows.content = &content;
    rows.rowHeight = ChatTunables::noticeRow;
    rows.verticalPosition = 1;
    auto& list = root.addComponent<NoticeList>();
    list.content = content.id();
    // Over the top of the chat's line list, inside its edges: the chat column holds no seat or control.
    list.overChat = anchored({0, 0.5f},
                             {kPanelCentre.x, kPanelCentre.y + kPanelSize.y / 2 - kTitleBand -
                                                  kPanelInset / 2 - kNoticeListSize.y / 2},
                             kNoticeListSize);
    root.setActive(true);
    return {root.id(), content.id()};
}

ChatLineIds ChatScreens::line(engine::Scene& scene, GameObject* parent, bool mine) {
    const ScreenBuilder ui(scene);
    ChatLineIds ids;
    auto& root =
        ui.node(parent, mine ? "ChatLineMine" : "ChatLine", at({0, 0}, {488, ChatTunables::lineRow}));
    auto& parts = root.addComponent<ChatLine>();
    auto& bg = ui.panel(&root, "ChatBg", at({0, 0}, {472, ChatTunables::lineRow - 8}),
                        mine ? Theme::ownLine : Theme::fieldBack);
    bg.getComponent<engine::Image>()->raycastTarget = false;
    // The writer's colour: the jelly drawn white, coloured by the writer's colour material.
    auto& swatch = ui.image(&root, "Player", anchored({0, 0.5f}, {34, 0}, {40, 40}), "jelly", Theme::ink);
    swatch.getComponent<engine::Image>()->raycastTarget = false;
    auto& name = ui.boldText(&root, "textName", anchored({0, 1}, {250, -18}, {380, 24}), "", Size::caption,
                             Theme::darkInk);
    name.align = engine::Text::Align::Left;
    auto& text =
        ui.text(&root, "text", anchored({0, 0}, {250, 22}, {380, 40}), "", Size::tiny, Theme::darkInk);
    text.align = engine::Text::Align::Left;
    auto& dead =
        ui.boldText(&root, "Dead", anchored({1, 1}, {-52, -18}, {90, 24}), "DEAD", Size::tiny, Theme::danger);
    dead.gameObject().setActive(false);
    parts.backgroundId = bg.id();
    parts.swatchId = swatch.id();
    parts.textName = idOf(name);
    parts.text = idOf(text);
    parts.deadMarker = idOf(dead);
    ids = {root.id(), parts.backgroundId, parts.swatchId, parts.textName, parts.text, parts.deadMarker};
    return ids;
}

NoticeIds ChatScreens::notice(engine::Scene& scene, GameObject* parent) {
    const ScreenBuilder ui(scene);
    auto& root = ui.node(parent, "Notification", at({0, 0}, {460, ChatTunables::noticeRow}));
    // Built inactive: it shows once its list has given it its text and face.
    root.setActive(false);
    auto& handler = root.addComponent<NotificationHandler>();
    auto& clips = root.addComponent<engine::ClipPlayer>();
    clips.addClip({"Notification", ChatTunables::noticeSeconds, false, {}, "CompleteAnim"});
    root.addComponent<engine::SoundSource>();

    // Normal and Ico are two faces of the same size on the same spot, one with text alone and one
    // with a head beside it. Neither is switched off here, so the code that fills the notice has
    // to pick one.
    auto& normal = ui.panel(&root, "Normal", at({0, 0}, {452, ChatTunables::noticeRow - 8}), Theme::hudPanel);
    normal.getComponent<engine::Image>()->raycastTarget = false;
    auto& normalText =
        ui.text(&normal, "UITextNormal", at({0, 0}, {420, ChatTunables::noticeRow - 12}), "", Size::tiny);
    auto& ico = ui.panel(&root, "Ico", at({0, 0}, {452, ChatTunables::noticeRow - 8}), Theme::hudPanel);
    ico.getComponent<engine::Image>()->raycastTarget = false;
    auto& head = ui.image(&ico, "Head", anchored({0, 0.5f}, {30, 0}, {36, 36}), "jelly", Theme::ink);
    head.getComponent<engine::Image>()->raycastTarget = false;
    // The text runs from 60 to 440, which leaves 12 units after the head's edge at 48 and 12
    // before the panel's edge at 452.
    auto& icoText = ui.text(
        &ico, "UIText", anchored({0, 0.5f}, {250, 0}, {380, ChatTunables::noticeRow - 12}), "", Size::tiny);
    icoText.align = engine::Text::Align::Left;
    handler.Normal = normal.id();
    handler.UITextNormal = idOf(normalText);
    handler.Ico = ico.id();
    handler.Head = head.id();
    handler.UIText = idOf(icoText);
    return {root.id(), normal.id(), idOf(normalText), ico.id(), head.id(), idOf(icoText)};
}

void ChatScreens::registerTemplates(engine::TemplateRegistry& templates) {
    // The two line names are the defaults of prefabChat and prefabChatMine in Chat_INGAME;
    // renaming one side alone would leave drawLine without a template.
    templates.add("ChatLine", engine::screenTemplate([](engine::Scene& s, GameObject* parent) {
                      return line(s, parent, false);
                  }));
    templates.add("ChatLineMine", engine::screenTemplate([](engine::Scene& s, GameObject* parent) {
                      return line(s, parent, true);
                  }));
    templates.add("Notification", engine::screenTemplate([](engine::Scene& s, GameObject* parent) {
                      return notice(s, parent);
                  }));
}

}  // namespace jelly::chat
