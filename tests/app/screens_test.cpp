/*
 * Plays one party through in a single test, from the lobby to a running round, and takes a picture
 * at each stage. Every stage needs the one before it: the lobby must be ready before a room can be
 * made, the bots must be in before the start button is pressed, and the start leads to the role
 * reveal and then the round. Each wait carries a limit, so a stage that does not come fails the
 * test instead of hanging it. The pictures are kept to the end, where the waiting room and the
 * round are measured on the same rectangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

#include "app/render/screenshot.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "party_screens.h"
#include "platform/engine/screen_controls.h"

namespace jelly::app {
namespace {

// What a person sees at the three moments that matter most: the lobby, the waiting room with the bots in, and
// a running round. The pictures are checked for their main parts, not pixel for pixel.
class PlayerScreens : public test::PartyScreens {
  protected:
    // The fixed coordinates below rest on this picture size: colours() samples a 640 by 360 area
    // and the test reads pixels at set places, so a new size means changing them too.
    PlayerScreens() : PartyScreens("jelly-screens", 640, 360) {}
    // Pixels of an area whose colour is clearly not a grey (an avatar, a coloured button).
    static int saturatedPixels(const render::Screenshot& shot, SDL_Rect area) {
        // The area is not clipped to the picture, so a caller must pass one that lies wholly
        // inside it.
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) {
                SDL_Color c = shot.pixel(x, y);
                // The gap between the strongest and the weakest channel tells colour from grey:
                // (200, 60, 60) gives 140 and counts, (120, 120, 130) gives 10 and does not.
                int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
                if (hi - lo > 60) ++n;
            }
        return n;
    }
    // Distinct colours in a coarse sample of the picture: a blank or one-colour picture has one or two.
    static int colours(const render::Screenshot& shot) {
        std::set<int> seen;
        for (int y = 5; y < 360; y += 10)
            for (int x = 5; x < 640; x += 10) {
                SDL_Color c = shot.pixel(x, y);
                // Each channel is cut to eight steps and the three are packed into one number, so
                // (255, 128, 0) becomes 7 * 64 + 4 * 8 + 0 = 480. Slightly different shades mostly
                // fall together.
                seen.insert((c.r / 32) * 64 + (c.g / 32) * 8 + c.b / 32);
            }
        return static_cast<int>(seen.size());
    }
};

TEST_F(PlayerScreens, LobbyWaitingRoomAndARoundDraw) {
    ASSERT_TRUE(runUntil(
        [&] {
            // Being in the lobby is not enough: the loading screen must be gone too, or it would
            // be in the picture.
            return me_->network().inLobby() &&
                   engine::controls::canPress(me_->client().scene(), "CreateRoomButton") &&
                   !me_->client().scene().find("LoadingScreen");
        },
        10));
    auto lobby = shoot("lobby");
    EXPECT_GE(colours(*lobby), 3) << "the lobby is not blank";
    // Only the order of the channels is compared, so another shade of green still passes.
    SDL_Color create = lobby->pixel(65, 195);
    EXPECT_GT(create.g, create.r) << "the green create button sits left of the room list";
    EXPECT_GT(create.g, create.b);

    ASSERT_TRUE(engine::controls::press(me_->client().scene(), "CreateRoomButton"));
    ASSERT_TRUE(
        runUntil([&] { return me_->network().inRoom() && me_->network().room()->playerCount() == 4; }, 30))
        << "the bots type the code and come in; in room " << me_->network().inRoom() << " players "
        << (me_->network().inRoom() ? me_->network().room()->playerCount() : 0) << " scene "
        << me_->client().scene().name() << " bot scene " << net_.session(1).client().scene().name()
        << " bot in room " << net_.session(1).network().inRoom();
    ASSERT_TRUE(
        runUntil([&] { return engine::controls::canPress(me_->client().scene(), "StartGameButton"); }, 10));
    auto waiting = shoot("waiting-room");
    EXPECT_GE(colours(*waiting), 4) << "the waiting room shows the map, the avatars and the start panel";

    ASSERT_TRUE(engine::controls::press(me_->client().scene(), "StartGameButton"));
    // The test does not ask for a role, so any one of the three cards counts as the reveal.
    auto cardShown = [&] {
        for (const char* card : {"choose_desertor", "choose_detective", "choose_innocent"})
            if (me_->client().scene().find(card)) return true;
        return false;
    };
    ASSERT_TRUE(runUntil(cardShown, 20)) << "the countdown ends in the role reveal";
    auto reveal = shoot("reveal");
    EXPECT_GE(colours(*reveal), 4) << "the role card and the versus screen draw";
    ASSERT_TRUE(runUntil(
        [&] { return core::GameData::statics(me_->client()).gameState == core::GameStates::Playing; }, 30))
        << "the countdown runs, the roles are drawn and the round starts";
    net_.frames(120);
    auto round = shoot("round");
    EXPECT_GE(game::screenVision(me_->client().scene()).cone.size(), 4u)
        << "the player sees through the cone";

    // The player walks right with the left stick.
    engine::GameObject* avatar = me_->client().scene().findWithTag("Player");
    ASSERT_NE(avatar, nullptr);
    const float before = avatar->position().x;
    // The stick stays pushed over while runUntil plays frames, and is put back to zero once the
    // avatar has moved more than one unit to the right.
    me_->client().input().setStick("left", {1, 0});
    ASSERT_TRUE(runUntil([&] { return avatar->position().x > before + 1; }, 3)) << "the avatar walks";
    me_->client().input().setStick("left", {0, 0});
    EXPECT_GE(colours(*round), 4);
    // The rectangle is centred on (320, 180), the middle of the picture. The picture was taken
    // before the walk, so the walk cannot affect it.
    EXPECT_GE(saturatedPixels(*round, SDL_Rect{300, 160, 40, 40}), 20)
        << "the local avatar stands at the centre in its colour";
    EXPECT_GE(saturatedPixels(*waiting, SDL_Rect{500, 270, 100, 40}), 200) << "the host's start button waits";
    EXPECT_LT(saturatedPixels(*round, SDL_Rect{500, 270, 100, 40}), 50) << "and is gone once the round runs";
}

}  // namespace
}  // namespace jelly::app
