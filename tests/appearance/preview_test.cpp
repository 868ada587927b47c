#include <gtest/gtest.h>

#include "appearance/preview_character.h"
#include "appearance/preview_looks.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "support/temp_folder.h"

namespace jelly::appearance {
namespace {

struct LookCase {
    int hat;
    int head;
    bool specialShown;
    const char* headSprite;
    bool hatShown;
    const char* hatSprite;
};

// A result screen's slot: the preview draws the numbers it is given, and writes nothing of the player's.
class PreviewTest : public ::testing::TestWithParam<LookCase> {
  protected:
    PreviewTest() : client_({"preview", engine::Folders::under(root_), 3, engine::LogLevel::Error, nullptr}) {
        client_.registerScene(2, "Game", [](engine::Scene&) {});
        client_.loadScene(2);
        auto& holder = client_.scene().createObject("Slot");
        menu_ = &PreviewCharacter::build(engine::ScreenBuilder(client_.scene()), holder, "Preview",
                                         engine::at({0, 0}, {90, 90}));
    }
    // Both lookups are dereferenced unchecked, so the id must name an object with an Image.
    engine::Image& image(engine::ObjectId id) {
        return *client_.scene().findById(id)->getComponent<engine::Image>();
    }

    jelly::test::TempFolder root_{"jelly-preview"};
    engine::Client client_;
    PreviewLooks* menu_ = nullptr;
};

TEST_P(PreviewTest, SetupThisPlayerDrawsColourHatAndHead) {
    const auto& c = GetParam();
    menu_->showLook(6, c.hat, c.head);
    client_.frames(2);
    EXPECT_EQ(image(menu_->specialHeadImage).enabled(), c.specialShown);
    EXPECT_EQ(image(menu_->headImage).enabled(), !c.specialShown);
    if (c.specialShown) {
        EXPECT_EQ(image(menu_->specialHeadImage).sprite, c.headSprite);
    }
    EXPECT_EQ(image(menu_->hatImage).enabled(), c.hatShown);
    if (c.hatShown) {
        EXPECT_EQ(image(menu_->hatImage).sprite, c.hatSprite);
    }
    EXPECT_EQ(menu_->color(), 6);
    EXPECT_FALSE(client_.settings().hasKey("MyColor"))
        << "another player's colour is not this player's choice";
}

// Head 99 means the plain head and hat 0 means no hat. Hats use picture 0 here even on a special
// head: hat 2 on head 11 gives 2/0.
INSTANTIATE_TEST_SUITE_P(Looks, PreviewTest,
                         ::testing::Values(LookCase{0, 99, false, "", false, ""},
                                           LookCase{5, 99, false, "", true, "Colores/Sombreros/5/0"},
                                           LookCase{0, 3, true, "Blue Head/cerdo", false, ""},
                                           LookCase{2, 11, true, "Blue Head/gato", true,
                                                    "Colores/Sombreros/2/0"}));

}  // namespace
}  // namespace jelly::appearance
