#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace jelly::tasks {

// A decorative bar inside a mini-game screen: a slider that grows every frame and a percentage text.
class FillBar : public engine::Component {
  public:
    void start() override;
    void update() override;

    float currentFill() const { return currentValue; }
    // Sets the slider and shows its value as a percentage with two decimals (0.425 shows "42.50%").
    void setCurrentValue(float v);

    engine::ObjectId slider = 0, displayText = 0;
    float currentValue = 0;

  protected:
    // Growth per frame.
    virtual float perFrame() const;
    // The slider's maximum; 1 when it has no slider.
    float maxValue() const;
};

}  // namespace jelly::tasks
