#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/realtime/value.h"

namespace jelly::appearance {

class PreviewLooks;

// The customisation window: the local player picks a colour no other player holds, a hat and a head; each
// pick is stored in the local settings and published as the local player's properties.
class CustomizeCharacter : public engine::Component {
  public:
    void awake() override;
    // Greys out the held colours and shows the player's current look on the preview.
    void start() override;
    // The window belongs to the waiting room: it closes when the start sequence begins.
    void update() override;

    // Bound to the colour buttons: a colour nobody holds becomes the player's.
    void pickColor(int c);
    // Bound to the hat buttons: picking the worn hat takes it off (the setting keeps the picked number).
    void pickHat(int h);
    // Bound to the head buttons: picking the worn head goes back to the plain head 99.
    void pickHead(int h);
    // Enables every colour button, then greys out and disables those of the colours players hold.
    void updateColors();
    // Destroys the window.
    void closeWindow();

    // The tag the window object carries; a drawn colour change refreshes the window through it.
    static constexpr const char* tag = "customize";
    // A greyed-out colour button's image: white at this opacity.
    static constexpr float greyedOpacity = 0.18f;

    engine::ObjectId window = 0;
    // Element i for colour number i + 1.
    std::vector<engine::ObjectId> colorButtonImages;
    std::vector<engine::ObjectId> colorButtons;
    engine::ObjectId contentHats = 0, contentHeads = 0;
    engine::ObjectId previewObject = 0;
    int hat = 0, head = 99, color = 1;

  private:
    PreviewLooks* preview() const;
    void publish();
    void setColorButton(int c, bool usable);
    void greyHeldColors(int only = 0);
    void applyColor(int c);
    void applyHat(int h);
    void applyHead(int h);
    void refreshPreviewColor();
    void setupPreview();
    realtime::Properties choice_;
};

}  // namespace jelly::appearance
