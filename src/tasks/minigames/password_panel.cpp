#include "tasks/minigames/password_panel.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/client.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/text.h"
#include "tasks/minigames/password_words.h"
#include "tasks/task_tunables.h"

namespace jelly::tasks {

namespace {
engine::Text* textOf(engine::Scene& s, engine::ObjectId id) {
    auto* o = id ? s.findById(id) : nullptr;
    return o ? o->getComponent<engine::Text>() : nullptr;
}

bool sameIgnoringCase(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void PasswordPanel::start() {
    for (size_t i = 0; i < tips.size(); ++i) {
        int drawn = 0;
        // Word 0 and a word already taken are drawn again, so the hints come from words 1 to 5.
        do {
            drawn = client().random().range(0, PasswordWords::lastDrawn + 1);
        } while (drawn == 0 || std::find(tips.begin(), tips.begin() + static_cast<std::ptrdiff_t>(i),
                                         drawn) != tips.begin() + static_cast<std::ptrdiff_t>(i));
        tips[i] = drawn;
        if (auto* t = textOf(scene(), tipsText[i]))
            t->text = std::string(PasswordWords::words[static_cast<size_t>(drawn)].pass);
    }
    realPassID = client().random().range(0, 2);
    const auto& word = PasswordWords::words[static_cast<size_t>(tips[static_cast<size_t>(realPassID)])];
    realPass = std::string(word.pass);
    if (auto* t = textOf(scene(), tipsText[3])) t->text = std::string(word.passHidden);
    for (size_t k = 0; k < keyButtons.size() && k < word.passKeyboard.size(); ++k)
        if (auto* t = textOf(scene(), keyButtons[k])) t->text = std::string(1, word.passKeyboard[k]);
}

std::string PasswordPanel::entry() const {
    auto* t = textOf(scene(), entryField);
    return t ? t->text : std::string();
}

void PasswordPanel::setEntry(const std::string& text) {
    if (auto* t = textOf(scene(), entryField)) t->text = text;
}

void PasswordPanel::play(const std::string& sound) {
    if (auto* s = gameObject().getComponent<engine::SoundSource>()) s->playOneShot(sound);
}

void PasswordPanel::addLetter(const std::string& letter) {
    play(movedSound);
    const std::string now = entry();
    if (now.size() <= static_cast<size_t>(TaskTunables::passEntryMax)) setEntry(now + letter);
}

void PasswordPanel::submit() {
    if (sameIgnoringCase(entry(), realPass)) {
        completeTask();
        return;
    }
    play(wrong);
    setEntry({});
}

}  // namespace jelly::tasks
