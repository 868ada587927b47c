#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "appearance/avatar_looks.h"
#include "appearance/color_hsv.h"
#include "appearance/color_presets.h"
#include "appearance/colors.h"
#include "appearance/portrait_tint.h"
#include "appearance/sprite_group_tint.h"
#include "platform/engine/client.h"
#include "platform/engine/image.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "support/temp_folder.h"

namespace jelly::appearance {
namespace {

using realtime::Value;

// An avatar's look parts on one client without a network: body tint, both heads and the hat.
class LooksTest : public ::testing::Test {
  protected:
    LooksTest() : client_({"looks", engine::Folders::under(root_), 3, engine::LogLevel::Error, nullptr}) {
        client_.registerScene(2, "Game", [](engine::Scene&) {});
        client_.loadScene(2);
        auto& s = client_.scene();
        auto& avatar = s.createObject("Player");
        looks_ = &avatar.addComponent<AvatarLooks>();
        auto& body = s.createObject("SpriterObject", &avatar);
        body.addComponent<SpriteGroupTint>();
        looks_->bodyTint = body.id();
        looks_->headImage = part("Head").id();
        looks_->specialHeadImage = part("HeadSpecial").id();
        looks_->hatImage = part("Hat").id();
    }
    engine::GameObject& part(const char* name) {
        auto& o = client_.scene().createObject(name);
        o.addComponent<engine::SpriteRenderer>();
        return o;
    }
    engine::SpriteRenderer& renderer(engine::ObjectId id) {
        return *client_.scene().findById(id)->getComponent<engine::SpriteRenderer>();
    }
    realtime::Player player(realtime::Properties p) {
        realtime::Player pl;
        pl.actorNumber = 2;
        pl.properties = std::move(p);
        return pl;
    }

    jelly::test::TempFolder root_{"jelly-looks"};
    engine::Client client_;
    AvatarLooks* looks_ = nullptr;
};

// One row of input and expected result. plainShown picks between two renderers: true means Head is
// on and HeadSpecial off, false the reverse.
struct HeadCase {
    int head;
    int hat;
    bool plainShown;
    const char* headSprite;
    bool hatShown;
    const char* hatSprite;
};

class HeadAndHatTest : public LooksTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(HeadAndHatTest, HeadAndHatAreDrawnFromTheProperties) {
    const auto& c = GetParam();
    looks_->drawHead(player({{"MyColor", Value(4)}, {"MyHead", Value(c.head)}, {"MyHat", Value(c.hat)}}));
    EXPECT_EQ(renderer(looks_->headImage).enabled(), c.plainShown);
    EXPECT_EQ(renderer(looks_->specialHeadImage).enabled(), !c.plainShown);
    EXPECT_EQ(renderer(looks_->specialHeadImage).sprite, c.headSprite);
    EXPECT_EQ(renderer(looks_->hatImage).enabled(), c.hatShown);
    if (c.hatShown) {
        EXPECT_EQ(renderer(looks_->hatImage).sprite, c.hatSprite);
    }
}

// A hat's path is its number and then the head's: hat 1 on head 2 is 1/2. Head 99 uses picture 0,
// as does a pair without its own picture, and hat 0 hides the hat.
INSTANTIATE_TEST_SUITE_P(
    Heads, HeadAndHatTest,
    ::testing::Values(HeadCase{99, 1, true, "Blue Head/normal", true, "Colores/Sombreros/1/0"},
                      HeadCase{2, 1, false, "Blue Head/conejo", true, "Colores/Sombreros/1/2"},
                      HeadCase{12, 9, false, "Blue Head/perro", true, "Colores/Sombreros/9/12"},
                      // No picture of hat 4 for the bear: the hat's own picture.
                      HeadCase{1, 4, false, "Blue Head/oso", true, "Colores/Sombreros/4/0"},
                      HeadCase{5, 0, false, "Blue Head/reno", false, ""}));

TEST_F(LooksTest, TheColourTintsTheBodyWithItsPreset) {
    looks_->drawColor(player({{"MyColor", Value(9)}}));
    auto* m = client_.scene().findById(looks_->bodyTint)->getComponent<SpriteGroupTint>();
    EXPECT_EQ(m->element->hueRotation, ColorPresets::defaults()[8].hueRotation);
    EXPECT_EQ(m->element->saturation, ColorPresets::defaults()[8].saturation);
    EXPECT_EQ(m->element->lightness, ColorPresets::defaults()[8].lightness);
}

TEST_F(LooksTest, AHeadPictureIsColouredWithTheDarkPresetsStrongerScale) {
    auto& pic = client_.scene().createObject("head picture");
    pic.addComponent<engine::Image>("Blue Head/gato");
    PortraitTint::tintPortrait(client_, 11, pic);
    PortraitTint::tintPortrait(client_, 11, pic);
    ASSERT_EQ(pic.getComponents<ColorHSV>().size(), 1u);
    const auto& p = ColorPresets::defaults()[10];
    auto v = pic.getComponent<ColorHSV>()->hsvaAdjust;
    EXPECT_FLOAT_EQ(v[0], p.hueRotation * 0.00277f);
    EXPECT_FLOAT_EQ(v[1], p.saturation - 1);
    EXPECT_FLOAT_EQ(v[2], p.lightness * 3.5f);
    PortraitTint::tintPortrait(client_, 2, pic);
    EXPECT_FLOAT_EQ(pic.getComponent<ColorHSV>()->hsvaAdjust[2],
                    ColorPresets::defaults()[1].lightness * 1.75f);
    client_.frame();
    EXPECT_EQ(pic.getComponent<ColorHSV>()->mainTex, "Blue Head/gato");
}

TEST(ColorTables, NamesAndLabelsByNumber) {
    EXPECT_EQ(Colors::color(1), "Amarillo");
    EXPECT_EQ(Colors::color(11), "Verde Oscuro");
    EXPECT_FALSE(Colors::color(0));
    EXPECT_FALSE(Colors::color(12));
    EXPECT_EQ(Colors::headLabel(99), "normal");
    EXPECT_EQ(Colors::headLabel(12), "perro");
    EXPECT_FALSE(Colors::headLabel(13));
}

TEST(ColorPresetsTable, ElevenPresetsThatAreAllDifferent) {
    const auto& p = ColorPresets::defaults();
    // Takes each pair once by starting j after i, and reports colour numbers: i = 0 and j = 1
    // print as "1 and 2".
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j) EXPECT_NE(p[i], p[j]) << i + 1 << " and " << j + 1;
}

}  // namespace
}  // namespace jelly::appearance
