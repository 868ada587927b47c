/*
 * Checks that a value taken from a scene is kept while that scene stays loaded and taken again
 * after the next load, even under the same number and name.
 */
#include "platform/engine/scene_kept.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace jelly::engine::test {
namespace {

using SceneKeptTest = EngineTest;

TEST_F(SceneKeptTest, TheValueIsTakenOncePerLoadedSceneEvenOfTheSameName) {
    client_->registerScene(1, "Game", [](Scene& s) { s.createObject("Player").setTag("Player"); });
    SceneKept<const ObjectIndex*> players;
    int taken = 0;
    auto take = [&taken](Scene& s) {
        ++taken;
        return &s.tagged("Player");
    };
    client_->loadScene(1);
    const ObjectIndex* first = players.of(scene(), take);
    EXPECT_EQ(players.of(scene(), take), first);
    EXPECT_EQ(taken, 1) << "asked again in the same scene, the kept value is used";
    EXPECT_FALSE(first->empty());

    // From here on, first points into the replaced scene, so it is neither read nor compared with
    // the new pointer.
    client_->loadScene(1);
    const ObjectIndex* second = players.of(scene(), take);
    EXPECT_EQ(taken, 2) << "the same scene loaded again is another scene";
    EXPECT_EQ(second, &scene().tagged("Player"));
    EXPECT_FALSE(second->empty());
}

}  // namespace
}  // namespace jelly::engine::test
