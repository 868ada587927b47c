#include <gtest/gtest.h>

#include <cmath>

#include "avatar/avatar_tunables.h"
#include "avatar/electricity_vision.h"
#include "avatar/vision_overrides.h"
#include "avatar/vision_range.h"
#include "avatar_fixture.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "core/match_values.h"
#include "core/room_rule_values.h"

namespace jelly::avatar {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing::OfflineMatch;

class ConeTest : public ::testing::Test {
  protected:
    FieldOfView& cone() { return *match_.scene().find("FieldOfView")->getComponent<FieldOfView>(); }
    void step() { match_.client().frame(); }
    static float radiusOf(const Vec3& v, Vec3 o) { return std::hypot(v.x - o.x, v.y - o.y); }
    OfflineMatch match_;
};

TEST_F(ConeTest, WithNoWallTheConeIsA360GonOfTheFullDistance) {
    step();
    auto& f = cone();
    f.SetOrigin({2, -3, 0.5f});
    f.generateMesh(f.rayCount);
    ASSERT_EQ(f.mesh.vertices.size(), 363u);
    ASSERT_EQ(f.mesh.triangles.size(), 3u * 360u);
    EXPECT_EQ(f.mesh.vertices[0], (Vec3{2, -3, 0.5f}));
    for (int j = 1; j <= 361; ++j) {
        EXPECT_NEAR(radiusOf(f.mesh.vertices[static_cast<size_t>(j)], f.origin), 14.0f, 1e-4) << j;
        EXPECT_FLOAT_EQ(f.mesh.vertices[static_cast<size_t>(j)].z, 0.5f);
    }
    EXPECT_EQ(f.mesh.vertices[362], (Vec3{0, 0, 0}));
    // The sweep is clockwise from +x: the second ray points one degree below it.
    EXPECT_NEAR(f.mesh.vertices[2].y - f.origin.y, -14.0f * std::sin(1.0f * engine::kDegToRad), 1e-4);
    EXPECT_EQ(f.mesh.triangles[0], 0);
    EXPECT_EQ(f.mesh.triangles[1], 1);
    EXPECT_EQ(f.mesh.triangles[2], 2);
    EXPECT_EQ(f.mesh.triangles.back(), 361);
}

TEST_F(ConeTest, AWallThreeUnitsEastStopsTheRaysAroundZeroDegrees) {
    testing::addWall(match_.scene(), {3.5f, 0}, {1, 4});
    step();
    auto& f = cone();
    f.SetOrigin({0, 0, 0.3f});
    f.generateMesh(f.rayCount);
    const auto& v = f.mesh.vertices;
    EXPECT_NEAR(v[1].x, 3.0f, 1e-4);
    EXPECT_NEAR(v[1].y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(v[1].z, 0.0f);
    EXPECT_NEAR(v[361].x, 3.0f, 1e-4);  // the closing ray coincides with the first
    // 30 degrees below east passes the wall's lower corner (at -33.7 degrees it would just reach it).
    EXPECT_NEAR(v[31].x, 3.0f, 1e-4);
    EXPECT_NEAR(radiusOf(v[91], f.origin), 14.0f, 1e-4);  // straight down
    EXPECT_FLOAT_EQ(v[91].z, 0.3f);
    EXPECT_NEAR(radiusOf(v[181], f.origin), 14.0f, 1e-4);  // west
}

TEST_F(ConeTest, TheWedgeCasterMatchesOneRayAtATime) {
    // Walls of every size around, some rotated, some touching, one around an origin.
    auto& rng = match_.client().random();
    for (int i = 0; i < 40; ++i) {
        auto& w = testing::addWall(match_.scene(), {rng.range(-20.0f, 20.0f), rng.range(-20.0f, 20.0f)},
                                   {rng.range(0.2f, 6.0f), rng.range(0.2f, 6.0f)});
        if (i % 3 == 0) w.setRotationZ(rng.range(0.0f, 90.0f));
    }
    step();
    auto& f = cone();
    for (int k = 0; k < 30; ++k) {
        f.SetOrigin({rng.range(-18.0f, 18.0f), rng.range(-18.0f, 18.0f), 0});
        f.generateMeshByRays(f.rayCount);
        const auto reference = f.mesh.vertices;
        f.generateMesh(f.rayCount);
        ASSERT_EQ(f.mesh.vertices.size(), reference.size());
        for (size_t j = 0; j < reference.size(); ++j) {
            EXPECT_NEAR(f.mesh.vertices[j].x, reference[j].x, 1e-4) << "origin " << k << " ray " << j;
            EXPECT_NEAR(f.mesh.vertices[j].y, reference[j].y, 1e-4) << "origin " << k << " ray " << j;
            EXPECT_EQ(f.mesh.vertices[j].z, reference[j].z) << "origin " << k << " ray " << j;
        }
    }
}

TEST_F(ConeTest, TheRoomsFactorsSetTheRadiusAndTheCircle) {
    auto& rules = match_.client().state().get<core::RoomRuleValues>().ruleValues;
    rules["inovision"] = 1.5f;
    rules["desvision"] = 0.5f;
    auto& avatar = testing::buildTestAvatar(match_.scene(), nullptr);
    step();
    auto& f = cone();
    struct Case {
        std::int32_t role;
        float radius;
        float circle;
    };
    for (const Case& c : {Case{2, 21, 3.46542f}, Case{1, 21, 3.46542f}, Case{0, 7, 1.15514f}}) {
        FieldOfView::MyRole(match_.client()) = c.role;
        avatar.getComponent<CharacterMovement>()->MyRole = c.role;
        step();
        EXPECT_NEAR(radiusOf(f.mesh.vertices[45], f.origin), c.radius, 1e-4) << c.role;
        auto* circle = match_.scene().findById(avatar.getComponent<CharacterMovement>()->visionCircle);
        EXPECT_NEAR(circle->transform().localScale.x, c.circle, 1e-5) << c.role;
        EXPECT_NEAR(VisionRange::circleScale(match_.client(), c.role), c.circle, 1e-5);
    }
}

TEST_F(ConeTest, TheLocalAvatarCarriesTheApexWhileAlive) {
    auto& avatar = testing::buildTestAvatar(match_.scene(), nullptr);
    avatar.getComponent<CharacterMovement>()->fov = match_.scene().find("FieldOfView")->id();
    step();
    avatar.setPosition(Vec3{4, 5, 0});
    step();
    EXPECT_FLOAT_EQ(cone().origin.x, 4);
    EXPECT_FLOAT_EQ(cone().origin.y, 5);
}

class BlackoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        core::GameData::statics(match_.client()).gameState = core::GameStates::Playing;
        match_.client().frame();
    }
    core::MatchValues::Values& vision() { return core::MatchValues::values(match_.client()); }
    core::GameDataStatics& state() { return core::GameData::statics(match_.client()); }
    // Runs frames until no fade runs, counting the steps by which the distance changed.
    int runFade() {
        int steps = 0;
        for (int i = 0; i < 600; ++i) {
            float before = vision().currentVisionDistance;
            match_.client().frame();
            if (vision().currentVisionDistance != before) ++steps;
            if (!vision().visionChanging && i > 2) break;
        }
        return steps;
    }
    OfflineMatch match_;
};

TEST_F(BlackoutTest, TheLightsGoOutIn44StepsAndComeBackAfterTheRepair) {
    state().electricityFailing = true;
    EXPECT_EQ(runFade(), 44);
    EXPECT_NEAR(vision().currentVisionDistance, 5.2f, 1e-4);
    match_.client().runFor(0.5);
    EXPECT_NEAR(vision().currentVisionDistance, 5.2f, 1e-4);
    state().electricityFailing = false;
    EXPECT_EQ(runFade(), 44);
    EXPECT_FLOAT_EQ(vision().currentVisionDistance, 14.0f);
}

TEST_F(BlackoutTest, ARepairDuringTheDimmingBringsTheDistanceBackToNormal) {
    state().electricityFailing = true;
    match_.client().runFor(0.3);
    ASSERT_LT(vision().currentVisionDistance, 14.0f);
    ASSERT_GT(vision().currentVisionDistance, 6.0f);
    state().electricityFailing = false;
    match_.client().runFor(3);
    EXPECT_FLOAT_EQ(vision().currentVisionDistance, 14.0f);
    EXPECT_FALSE(vision().visionChanging);
}

TEST_F(BlackoutTest, AMeetingLiftsTheDarknessAndTheBlackoutDimsAgainAfterIt) {
    auto& scene = match_.scene();
    auto* darkness = scene.find("cam")->findChild("Darkness");
    state().electricityFailing = true;
    runFade();
    state().gameState = core::GameStates::Meeting;
    VisionOverrides::meetingStarted(scene);
    match_.client().runFor(1);
    EXPECT_FLOAT_EQ(vision().currentVisionDistance, 30.0f);
    EXPECT_FLOAT_EQ(darkness->transform().localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(scene.find("FieldOfView")->position().z, 10.0f);
    VisionOverrides::meetingEnded(scene, true);
    EXPECT_FLOAT_EQ(vision().currentVisionDistance, 14.0f);
    EXPECT_FLOAT_EQ(darkness->transform().localScale.x, 500.0f);
    EXPECT_FLOAT_EQ(scene.find("FieldOfView")->position().z, -0.01f);
    state().gameState = core::GameStates::Playing;
    EXPECT_EQ(runFade(), 44);
    EXPECT_NEAR(vision().currentVisionDistance, 5.2f, 1e-4);
}

TEST_F(BlackoutTest, NothingFadesOutsideTheRound) {
    state().electricityFailing = true;
    for (int s : {0, 2, 3}) {
        state().gameState = s;
        match_.client().runFor(0.5);
        EXPECT_FLOAT_EQ(vision().currentVisionDistance, 14.0f) << s;
    }
}

}  // namespace
}  // namespace jelly::avatar
