#include <gtest/gtest.h>

#include "avatar/avatar_relative_order.h"
#include "avatar/avatar_statics.h"
#include "avatar/avatar_tunables.h"
#include "avatar/camera_zoom_restore.h"
#include "avatar/depth_rule.h"
#include "avatar/follow_camera.h"
#include "avatar/height_depth.h"
#include "avatar/parallax_layer.h"
#include "avatar_fixture.h"
#include "core/game_data.h"
#include "core/game_states.h"
#include "platform/engine/sound_source.h"

namespace jelly::avatar {
namespace {

using engine::Vec2;
using testing::OfflineMatch;

class MovementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        avatar_ = &testing::buildTestAvatar(match_.scene(), nullptr);
        move_ = avatar_->getComponent<CharacterMovement>();
        match_.client().frame();
    }
    // Sets the stick before the frames run, so the first of them already sees the new value.
    void stick(Vec2 v, int frames = 1) {
        match_.client().input().setStick(std::string(AvatarTunables::joystickName), v);
        match_.client().frames(frames);
    }
    bool walk() const { return look()->getComponent<engine::Animator>()->getBool("Walk"); }
    float facing() const { return look()->transform().localScale.x; }
    // Looks the object up by id on each call, so the helpers follow whatever look the movement
    // names at that moment.
    engine::GameObject* look() const { return match_.scene().findById(move_->AnimatorObject); }
    engine::SoundSource& steps() const { return *move_->audioSource; }

    // Mutable because the const helpers above need the scene, and OfflineMatch hands it out
    // through a non-const method.
    mutable OfflineMatch match_;
    engine::GameObject* avatar_ = nullptr;
    CharacterMovement* move_ = nullptr;
};

TEST_F(MovementTest, TheLocalAvatarIsTaggedAndFollowedByTheCamera) {
    EXPECT_TRUE(move_->isLocal());
    EXPECT_EQ(avatar_->tag(), "Player");
    EXPECT_EQ(avatar_->name(), "_player");
    EXPECT_EQ(match_.scene().find("cam")->getComponent<FollowCamera>()->target(), avatar_->id());
    EXPECT_EQ(avatarStatics(match_.client()).character, avatar_->id());
}

// One row of the stick table: the two pushes, then what must hold after the second. Pitch grows
// with the push: a full one gives 1.55, half gives 0.775 and none gives 0.
struct StickCase {
    const char* name;
    Vec2 first;  // pushed before, to leave a facing behind
    Vec2 stick;
    Vec2 velocity;
    float pitch;
    bool walk;
    float facing;
    bool footsteps;
};

// MovementTest already derives from the gtest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class StickTest : public MovementTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickTest, StickGivesVelocityLookAndSound) {
    const auto& c = GetParam();
    // The push to the left turns the avatar to -1 first. Without it, the rows that expect the
    // facing to stay could not tell a kept value from a fresh one.
    stick(c.first, 3);
    stick(c.stick, 2);
    auto v = move_->rb->velocity();
    EXPECT_NEAR(v.x, c.velocity.x, 1e-5);
    EXPECT_NEAR(v.y, c.velocity.y, 1e-5);
    EXPECT_NEAR(steps().pitch, c.pitch, 1e-5);
    EXPECT_EQ(walk(), c.walk);
    EXPECT_FLOAT_EQ(facing(), c.facing);
    EXPECT_EQ(steps().isPlaying(), c.footsteps);
}

// Half right at speed 4 gives velocity 2 and turns the avatar to 1. Straight up moves at full
// speed with footsteps, yet leaves the walk flag off and the facing at -1.
INSTANTIATE_TEST_SUITE_P(
    Sticks, StickTest,
    ::testing::Values(
        StickCase{"HalfRight", {-1, 0}, {0.5f, 0}, {0.5f * testing::kSpeed, 0}, 0.775f, true, 1, true},
        StickCase{"Released", {-1, 0}, {0, 0}, {0, 0}, 0, false, -1, false},
        StickCase{"StraightUp", {-1, 0}, {0, 1}, {0, testing::kSpeed}, 1.55f, false, -1, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MovementTest, ATaskScreenStopsAWalkingAvatarAtOnceAndKeepsItsWalkFlag) {
    stick({1, 0}, 3);
    ASSERT_TRUE(walk());
    ASSERT_TRUE(steps().isPlaying());
    // The tag is all this object has. No stick call comes between the walk and the check, so the
    // stop is not due to a released stick.
    match_.scene().createObject("Task mini-game").setTag("Task");
    match_.client().frame();
    EXPECT_EQ(move_->rb->velocity(), (Vec2{0, 0}));
    EXPECT_FALSE(steps().isPlaying());
    EXPECT_TRUE(walk());
    // Once the screen is gone the footsteps start again with the next step.
    match_.scene().destroy(*match_.scene().findWithTag("Task"));
    stick({1, 0}, 2);
    EXPECT_TRUE(steps().isPlaying());
}

TEST_F(MovementTest, TheMeetingAlertStopsTheAvatar) {
    core::GameData::statics(match_.client()).gameState = core::GameStates::Meeting;
    stick({1, 0}, 2);
    EXPECT_EQ(move_->rb->velocity(), (Vec2{0, 0}));
}

TEST(DepthRule, LowerOnTheMapDrawsInFront) {
    OfflineMatch match;
    auto& avatar = testing::buildTestAvatar(match.scene(), nullptr);
    auto& plant = match.scene().createObject("plant");
    plant.addComponent<HeightDepth>().updatable = true;
    const std::pair<float, float> cases[] = {{50, -13}, {-100, -19}, {25, -14}, {-25, -16}};
    for (auto [y, z] : cases) {
        avatar.setPosition(engine::Vec3{3, y, 0});
        plant.setPosition(engine::Vec3{1, y, 0});
        match.client().frame();
        EXPECT_FLOAT_EQ(avatar.position().z, z) << "avatar at y " << y;
        EXPECT_FLOAT_EQ(plant.position().z, z) << "object at y " << y;
        EXPECT_FLOAT_EQ(depthFor(y), z);
    }
}

TEST(DrawOrder, AnObjectAboveTheAvatarDrawsBehindIt) {
    OfflineMatch match;
    auto& avatar = testing::buildTestAvatar(match.scene(), nullptr);
    auto& plant = match.scene().createObject("plant");
    plant.addComponent<engine::SpriteRenderer>("plant");
    auto& order = plant.addComponent<AvatarRelativeOrder>();
    order.spriteItem = plant.id();
    order.sortingBehind = -3;
    order.sortingInFront = 7;
    plant.setPosition(engine::Vec3{0, 3, 0});
    avatar.setPosition(engine::Vec3{0, 2, 0});
    match.client().frame();
    EXPECT_EQ(plant.getComponent<engine::SpriteRenderer>()->sortingOrder, -3);
    avatar.setPosition(engine::Vec3{0, 4, 0});
    match.client().frame();
    EXPECT_EQ(plant.getComponent<engine::SpriteRenderer>()->sortingOrder, 7);
}

TEST(Parallax, TheLayerScrollsByItsFactor) {
    OfflineMatch match;
    auto& cam = *match.scene().find("cam");
    auto& layer = match.scene().createObject("clouds");
    layer.setPosition(engine::Vec3{2, 3, 0});
    auto& p = layer.addComponent<ParallaxLayer>();
    p.cam = cam.id();
    p.parallaxEffect = 0.5f;
    match.client().frame();
    cam.setPosition(engine::Vec3{10, -4, -10});
    match.client().frame();
    EXPECT_EQ(layer.position(), (engine::Vec3{7, 1, 1}));
}

TEST(CameraZoomRestore, TheSizeComesBackToNormalAndEndsAtMostOneStepAbove) {
    for (float from : {9.0f, 6.0f, 7.3f, 7.25f}) {
        OfflineMatch match;
        auto* cam = match.scene().find("cam");
        auto* camera = cam->getComponent<engine::Camera>();
        camera->orthographicSize = from;
        cam->getComponent<CameraZoomRestore>()->restoreSize();
        match.client().runFor(1.0);
        EXPECT_FALSE(cam->getComponent<CameraZoomRestore>()->isRoutineRunning("CamOrthoRestore")) << from;
        EXPECT_GE(camera->orthographicSize, 7.25f - 1e-4f) << from;
        EXPECT_LT(camera->orthographicSize, 7.35f + 1e-4f) << from;
    }
}

}  // namespace
}  // namespace jelly::avatar
