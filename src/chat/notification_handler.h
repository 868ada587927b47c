#pragma once

#include <string>
#include <vector>

#include "core/shown_notice.h"
#include "platform/engine/game_object.h"

namespace jelly::chat {

// One notice on the screen: picks its plain or face variant when it shows, fades with its own animation and
// removes itself at the animation's end.
class NotificationHandler : public core::ShownNotice {
  public:
    void awake() override;
    void start() override;
    void update() override;

    // The end event of the notice's animation: the notice goes.
    void animationEnded();

    std::string noticeText() const override;

    // The player whose face the notice shows; -1 for none.
    int actorNumber = -1;
    std::string shownText;
    // The plain variant and its text; the face variant, its face and its text.
    engine::ObjectId Normal = 0, UITextNormal = 0, Ico = 0, Head = 0, UIText = 0;

  private:
    void fade(float alpha);

    // The opacity each picture and text of the notice was built with.
    struct Look {
        engine::ObjectId id;
        bool text;
        float alpha;
    };
    std::vector<Look> looks_;
};

}  // namespace jelly::chat
