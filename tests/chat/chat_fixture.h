#pragma once

#include <string>
#include <vector>

#include "appearance/color_hsv.h"
#include "chat/chat_line.h"
#include "chat/chat_tunables.h"
#include "chat/match_chat.h"
#include "content/match_fixture.h"
#include "core/roles.h"
#include "kills/kill_controller.h"
#include "platform/engine/image.h"
#include "platform/engine/input_field.h"
#include "platform/engine/text.h"
#include "protocol/view_ids.h"
#include "support/run_until.h"

namespace jelly::chat::testing {

// A room of players in the match scene, each with the chat of its own client, driven through its controls.
class ChatFixture : public content::test::MatchFixture {
  protected:
    session::GameSession& s(int i) { return net_.session(static_cast<size_t>(i)); }
    engine::Scene& scene(int i) { return s(i).client().scene(); }
    std::int32_t actor(int i) { return s(i).network().localActor(); }
    MatchChat& chat(int i) { return *MatchChat::current(s(i).client()); }

    void open(int i) {
        ASSERT_TRUE(engine::controls::press(scene(i), "ChatButton"));
        net_.frames(jelly::test::framesIn(ChatTunables::panelClipSeconds) + 2);
        ASSERT_TRUE(chat(i).isOpen());
    }
    // Types a line into client i's field and presses its send control; the others have it a few frames on.
    void write(int i, const std::string& text) {
        ASSERT_TRUE(engine::controls::type(scene(i), "ChatInput", text));
        ASSERT_TRUE(engine::controls::press(scene(i), "ChatSend"));
        net_.frames(6);
    }
    std::string field(int i) { return chat(i).field() ? chat(i).field()->text() : "<no field>"; }

    // The lines client i has drawn, in order.
    std::vector<ChatLine*> lines(int i) {
        std::vector<ChatLine*> out;
        // The line list sits in the panel, which may be closed: its lines are there all the same.
        for (auto* o : part(i, chat(i).linesId).children())
            if (auto* l = o->getComponent<ChatLine>(); l && !o->isBeingDestroyed()) out.push_back(l);
        return out;
    }
    engine::GameObject& part(int i, engine::ObjectId id) { return *scene(i).findById(id); }
    engine::Text& text(int i, engine::ObjectId id) { return *part(i, id).getComponent<engine::Text>(); }
    engine::Image& image(int i, engine::ObjectId id) { return *part(i, id).getComponent<engine::Image>(); }

    // Every client counts player `owner` dead, as the death's delay leaves it.
    void kill(int owner) {
        const auto id = protocol::intProperty(*host().network().player(actor(owner)), "ViewID");
        ASSERT_TRUE(id);
        for (auto* session : net_.sessions()) {
            auto* v = session->view(*id);
            ASSERT_NE(v, nullptr);
            v->gameObject().getComponent<kills::KillController>()->isPlayerAlive = false;
        }
    }
    void setRole(int i, int role) {
        if (roles_.size() <= static_cast<size_t>(i))
            roles_.resize(static_cast<size_t>(i) + 1, core::Roles::Innocent);
        roles_[static_cast<size_t>(i)] = role;
        jelly::test::giveRoles(net_, roles_);
        net_.frames(6);
    }
    // Every player's role as the referee drew them.
    std::vector<std::int32_t> roles_;
};

}  // namespace jelly::chat::testing
