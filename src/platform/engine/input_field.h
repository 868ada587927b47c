#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace jelly::engine {

// A text entry field; typing notifies on every change, and ending the edit notifies once.
class InputField : public Component {
  public:
    explicit InputField(std::string hint = {}, int limit = 0)
        : placeholder(std::move(hint)), characterLimit(limit) {}
    std::string placeholder;
    int characterLimit;  // 0: no limit (in bytes of UTF-8)
    bool interactable = true;
    bool focused = false;
    const std::string& text() const { return text_; }
    // Replaces the text, cut to the limit; listeners hear of changes only.
    void setText(std::string t) {
        if (characterLimit > 0 && t.size() > static_cast<size_t>(characterLimit)) {
            size_t cut = static_cast<size_t>(characterLimit);
            // Never split a character: step back over UTF-8 continuation bytes.
            while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;
            t.resize(cut);
        }
        if (t == text_) return;
        text_ = std::move(t);
        auto copy = changed_;
        for (auto& fn : copy) fn(text_);
    }
    void setTextWithoutNotify(std::string t) { text_ = std::move(t); }
    void endEdit() {
        focused = false;
        auto copy = ended_;
        for (auto& fn : copy) fn(text_);
    }
    void onValueChanged(std::function<void(const std::string&)> fn) { changed_.push_back(std::move(fn)); }
    void onEndEdit(std::function<void(const std::string&)> fn) { ended_.push_back(std::move(fn)); }

  private:
    std::string text_;
    std::vector<std::function<void(const std::string&)>> changed_;
    std::vector<std::function<void(const std::string&)>> ended_;
};

}  // namespace jelly::engine
