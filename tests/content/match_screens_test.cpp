#include <gtest/gtest.h>

#include <string>

#include "core/avatar_parts.h"
#include "core/roles.h"
#include "match_fixture.h"
#include "platform/engine/text.h"
#include "round/role_assigner.h"
#include "tasks/task_list.h"
#include "tasks/task_names.h"
#include "tasks/task_progress_bar.h"

namespace jelly::content::test {
namespace {

using engine::Color;

class MatchScreensTest : public MatchFixture {
  protected:
    // The colour of one of an avatar's name labels as a client draws it.
    static Color labelColour(session::GameSession& observer, std::int32_t actor, std::string_view label) {
        const auto* p = observer.network().player(actor);
        const auto id = p ? protocol::intProperty(*p, "ViewID") : std::nullopt;
        auto* v = id ? observer.view(*id) : nullptr;
        auto* o = v ? v->gameObject().findChild(std::string(label)) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->color : Color{-1, -1, -1, -1};
    }
    static std::string labelText(session::GameSession& observer, std::int32_t actor, std::string_view label) {
        const auto* p = observer.network().player(actor);
        const auto id = p ? protocol::intProperty(*p, "ViewID") : std::nullopt;
        auto* v = id ? observer.view(*id) : nullptr;
        auto* o = v ? v->gameObject().findChild(std::string(label)) : nullptr;
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
};

bool same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// Once the round's roles are drawn, every client colours every name by the role it was told: the detective
// blue for all, the deserters red for themselves and each other and white for the rest (who are not told
// them), innocents white. All three labels
// of an avatar carry the nickname; the capsule label takes the colour for the detective and deserters only.
TEST_F(MatchScreensTest, NamesTakeTheirRoleColoursOnEveryClient) {
    startMatch(7, {{"deserters", 2.0f}, {"enabledet", 1.0f}});
    startRound();
    net_.frames(30);
    for (auto* observer : net_.sessions()) {
        const auto mine = role(*observer, observer->network().localActor());
        ASSERT_TRUE(mine);
        for (auto* owner : net_.sessions()) {
            const std::int32_t actor = owner->network().localActor();
            const auto theirs = drawn(actor);
            ASSERT_TRUE(theirs);
            SCOPED_TRACE(observer->client().name() + " sees " + owner->client().name() + " as role " +
                         std::to_string(*theirs));
            Color expected = round::RoleAssigner::innocentName;
            if (*theirs == core::Roles::Detective) expected = round::RoleAssigner::detectiveName;
            if (*theirs == core::Roles::Deserter && *mine == core::Roles::Deserter)
                expected = round::RoleAssigner::deserterName;
            for (auto label : {core::AvatarParts::nameUI, core::AvatarParts::nameUIDead}) {
                EXPECT_TRUE(same(labelColour(*observer, actor, label), expected)) << label;
                EXPECT_EQ(labelText(*observer, actor, label),
                          engine::Text::literal(owner->network().nickname()))
                    << label;
            }
            EXPECT_EQ(labelText(*observer, actor, core::AvatarParts::nameUICapsule),
                      engine::Text::literal(owner->network().nickname()));
        }
    }
}

// The corner list names each task the local player drew, with its steps done, and counts a station whose lit
// look went out; deserters draw no tasks and see no list.
TEST_F(MatchScreensTest, TheTaskListNamesEachDrawnTaskWithItsStepsDone) {
    startMatch(4);
    startRound();
    net_.frames(60);  // each bar shows, asks the referee and hears back its list
    bool checkedAnInnocent = false;
    for (auto* s : net_.sessions()) {
        auto& scene = s->client().scene();
        auto* bar = tasks::TaskProgressBar::of(scene);
        ASSERT_NE(bar, nullptr);
        const std::string list = tasks::TaskList::compose(scene, false);
        SCOPED_TRACE(s->client().name() + ": " + list);
        if (role(*s, s->network().localActor()) == core::Roles::Deserter) {
            EXPECT_EQ(list, "");
            continue;
        }
        ASSERT_FALSE(bar->tasks.empty());
        std::string expected = "<b>TASKS</b>";
        for (const auto& [id, steps] : bar->tasks)
            expected += "\n" + bar->allTasks.at(id).second + "  0/" + std::to_string(steps);
        EXPECT_EQ(list, expected);

        // One station of the first task done, as the completion tablet leaves it.
        const auto& [firstId, firstSteps] = *bar->tasks.begin();
        const std::string& name = bar->allTasks.at(firstId).second;
        auto stations = scene.findAllWithTag(name);
        ASSERT_FALSE(stations.empty());
        stations.front()->findChild(std::string(tasks::TaskNames::active))->setActive(false);
        const std::string after = tasks::TaskList::compose(scene, true);
        const std::string line = name + "  1/" + std::to_string(firstSteps);
        EXPECT_NE(after.find(firstSteps == 1 ? "<color=green>" + line + "</color>" : line),
                  std::string::npos);
        EXPECT_EQ(after.rfind("<b>TAREAS</b>", 0), 0u);
        checkedAnInnocent = true;
    }
    EXPECT_TRUE(checkedAnInnocent);
}

// The waiting room shows the room code, in its panel and on the ROOM control.
TEST_F(MatchScreensTest, TheWaitingRoomShowsTheRoomCode) {
    startMatch(3);
    for (auto* s : net_.sessions()) {
        ASSERT_NE(s->network().room(), nullptr);
        for (const char* shown : {"RoomCode", "RoomInfoSettingsButtonCode"}) {
            auto* o = findAny(*s, shown);
            ASSERT_NE(o, nullptr) << shown;
            EXPECT_EQ(o->getComponent<engine::Text>()->text, s->network().room()->name) << shown;
        }
    }
}

}  // namespace
}  // namespace jelly::content::test
