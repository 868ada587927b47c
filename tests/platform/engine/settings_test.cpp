/*
 * Checks that settings reach the disk and keep their types, that an unreadable settings file falls
 * back to defaults, and how long input edges last. The settings tests open further clients on the
 * same root folder and compare what those read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine_fixture.h"

namespace jelly::engine::test {
namespace {

using SettingsTest = EngineTest;

TEST_F(SettingsTest, ValuesSurviveANewClientAndTypesStayApart) {
    client_->settings().setInt("MyColor", 4);
    client_->settings().setString("Name", "Ana");
    client_->settings().setFloat("KillTime", 22.5f);
    ClientConfig cfg;
    // client_ is still alive and works in the same folder, so its values must be on disk without
    // waiting for it to close.
    cfg.folders = Folders::under(root_);
    cfg.echo = nullptr;
    Client again(cfg);
    EXPECT_EQ(again.settings().getInt("MyColor"), 4);
    EXPECT_EQ(again.settings().getString("Name"), "Ana");
    EXPECT_FLOAT_EQ(again.settings().getFloat("KillTime"), 22.5f);
    EXPECT_EQ(again.settings().getInt("Name", -1), -1) << "a string is not read as an int";
    EXPECT_EQ(again.settings().getInt("missing", 7), 7);
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsKeptUntilAWrite) {
    // In turn: broken JSON, valid JSON of the wrong top-level type, the right layout with a string
    // among the ints, and an empty file.
    const char* damaged[] = {"{not json", "[]", "{\"ints\":{\"a\":\"x\"},\"floats\":{},\"strings\":{}}", ""};
    for (const char* content : damaged) {
        auto file = root_ / "config" / "settings.json";
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the content is written
        // before the client opens the file.
        std::ofstream(file) << content;
        ClientConfig cfg;
        cfg.folders = Folders::under(root_);
        cfg.echo = nullptr;
        Client c(cfg);
        EXPECT_EQ(c.settings().getInt("a", 3), 3) << content;
        EXPECT_TRUE(c.log().contains("using defaults")) << content;
        std::ifstream in(file);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, content);
        c.settings().setInt("a", 5);
        Client reread(cfg);
        EXPECT_EQ(reread.settings().getInt("a"), 5);
    }
}

TEST_F(SettingsTest, InputEdgesLastOneFrame) {
    auto& in = client_->input();
    in.pressButton("Kill");
    client_->frame();
    EXPECT_TRUE(in.button("Kill").down);
    EXPECT_TRUE(in.button("Kill").pressed);
    client_->frame();
    EXPECT_FALSE(in.button("Kill").down);
    EXPECT_TRUE(in.button("Kill").pressed);
    in.releaseButton("Kill");
    client_->frame();
    EXPECT_TRUE(in.button("Kill").up);
    // A tap inside one frame is still seen going down and up.
    in.pressKey(Key::E);
    in.releaseKey(Key::E);
    client_->frame();
    EXPECT_TRUE(in.keyDown(Key::E));
    EXPECT_TRUE(in.keyUp(Key::E));
    EXPECT_FALSE(in.keyHeld(Key::E));
    // Each axis is limited by itself: x goes from 3 to 1 while y stays at -0.5, which scaling the
    // whole vector would have changed. No frame is needed before reading.
    in.setStick("left", {3, -0.5f});
    EXPECT_EQ(in.stick("left"), (Vec2{1, -0.5f}));
}

}  // namespace
}  // namespace jelly::engine::test
