// The play-through: the game played from a new game as a player would, through
// every area built so far, checking flags, the satchel, map marks and the save
// files on disk. Each area adds its steps here; it proves the game can be
// finished.
#include "game_fixture.h"

#include "library/library_hints.h"

using testing_support::GameTest;

namespace {

class Playthrough : public GameTest {
protected:
    nlohmann::json steps() { return saved("table_steps.json"); }
    void run(const std::vector<std::string>& lines) {
        auto r = script(lines);
        ASSERT_EQ(r.exitCode, 0) << r.message;
    }
    void expectScene(const std::string& name) { ASSERT_EQ(scene(), name); }
};

}  // namespace

TEST_F(Playthrough, FromTheBeachOn) {
    start();
    // Until the menu and the story letter exist, a new game enters the beach.
    ASSERT_TRUE(engine::scenes().gotoScene("scene_beach_1"));
    wait(1000);
    EXPECT_FALSE(state()["hudShown"].get<bool>());

    // The path into the jungle.
    run({"tap 460 448", "wait 1800"});
    expectScene("scene_trail_1");
    EXPECT_TRUE(state()["hudShown"].get<bool>());
    EXPECT_EQ(saved("table_map.json")["trail1"], true);
    // The fast-travel tip, closed with Okay.
    run({"tap 512 528", "wait 300"});
    EXPECT_EQ(steps()["trail1FastTravelClosed"], true);
    // The vines hold until the hatchet comes.
    run({"tap 838 215"});
    EXPECT_EQ(state()["banner"], "Thick vines block the pathway");
    EXPECT_NE(wh::hints.findNext().text.find("2"), std::string::npos);
}
