#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::appearance {

// A preview character on a screen: the customisation window's, or a result screen slot's. It draws a colour,
// a hat and a head from numbers, not from a player.
class PreviewLooks : public engine::Component {
  public:
    // The customisation window's preview starts from the stored choice; a preview told whom to draw first
    // keeps that.
    void start() override;

    // Puts the three values into the table, then draws the colour, the hat and the head.
    void showLook(int color, int hat, int head);
    // Tints the preview; the window's preview stores the colour and refreshes the window's colour buttons.
    void drawColor(int color, int head);
    // Hat 0 hides the hat; any other shows its picture for the head (or for head 0 when it has none).
    void drawHat(int hat, int head);
    // The plain head 99 shows the plain head (tinted), any other the special head with its picture.
    void drawHead(int head, int color);

    int color() const { return color_; }
    int hat() const { return hat_; }
    int head() const { return head_; }

    // Parts of the preview, by object id: screen images (0: none).
    engine::ObjectId headImage = 0;
    engine::ObjectId specialHeadImage = 0;
    engine::ObjectId hatImage = 0;
    // The tint group of the preview's body.
    engine::ObjectId bodyTint = 0;
    // Only the customisation window's preview writes the local setting "MyColor": a result screen's slots
    // draw other players' colours, which are not this player's choice.
    bool storesChoice = false;

  private:
    void tint(int color);
    void show(engine::ObjectId id, bool shown);
    // Takes the colour, hat and head as the menu's own and draws them.
    void showChoice(int colour, int hat, int head);
    int color_ = 1;
    int hat_ = 0;
    int head_ = 99;
    bool setUp_ = false;
};

}  // namespace jelly::appearance
