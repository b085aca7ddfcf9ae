// The table of every satchel item id, and the two places where a saved id
// reaches a picture path: the satchel's thumbnails and the clue viewer.
#include "game_fixture.h"
#include "source_scan.h"

#include "engine/display.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/scene_frame.h"
#include "library/state.h"
#include "tables/table_item_ids.h"
#include "tables/table_steps.h"

#include <algorithm>
#include <filesystem>
#include <set>

using nlohmann::json;
using testing_support::GameTest;

namespace {

// Puts a space before each id, so the result can follow straight after the colon in a failure
// message: {"a", "b"} gives " a b". The set has already sorted the ids and dropped repeats; an
// empty set gives an empty string.
std::string listed(const std::set<std::string>& ids) {
    std::string out;
    for (auto& id : ids) out += " " + id;
    return out;
}

// The walk visits every object, but the first match is kept. Removed objects and those off the
// stage are passed over, so a leftover with the same name is not mistaken for a picture on show. A
// match that is not an Image casts to null and the search goes on; null at the end means no such
// picture.
engine::Image* findImage(const std::string& name) {
    engine::Image* found = nullptr;
    engine::forEachObject([&](engine::DisplayObject& o) {
        if (!found && o.name == name && !o.removed() && o.inStage()) found = dynamic_cast<engine::Image*>(&o);
    });
    return found;
}

}  // namespace

// Besides order and uniqueness this pins an exact lookup: a capital letter, a trailing space or a
// cut-off id must all miss.
TEST(ItemIds, TheListHoldsEachSafeIdOnceInOrder) {
    const auto& ids = wh::knownItemIds();
    ASSERT_FALSE(ids.empty());
    std::set<std::string> seen;
    for (auto& id : ids) {
        EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
        EXPECT_TRUE(wh::isSafeItemId(id)) << id;
        EXPECT_TRUE(wh::isKnownItemId(id)) << id;
    }
    // The lookup searches a sorted list.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    // The pseudo-items that start-up removes, photo ids and near misses are not items.
    for (const char* other : {"", "zzz", "camera", "hints", "cave_1_carvings", "trail_10_tree", "Hatchet",
                              "hatchet ", "clue_", "brass_key_2", "bucket_water_"})
        EXPECT_FALSE(wh::isKnownItemId(other)) << other;
}

// Checked in one direction only: a label needs a known id, while a known id without a label passes
// here.
TEST(ItemIds, EveryItemWithALabelInEnglishIsKnown) {
    auto english = testing_support::readJson(std::filesystem::path(WRACKHOLM_DATA_DIR) / "languages" / "english.json");
    ASSERT_TRUE(english.is_object());
    // The contains() test must come first, since operator[] on a non-const json object would
    // insert a null "items" where there is none.
    ASSERT_TRUE(english.contains("items") && english["items"].is_object());
    std::set<std::string> unknown;
    for (auto& [id, label] : english["items"].items())
        if (!wh::isKnownItemId(id)) unknown.insert(id);
    EXPECT_TRUE(unknown.empty()) << "labelled but unknown:" << listed(unknown);
}

// Ids the scene code names as literals: item pictures, expected items and the
// inventory's add and remove.
TEST(ItemIds, EveryItemIdTheSceneCodeNamesIsKnown) {
    // Ids that fail are gathered rather than asserted one by one, so a single run reports them
    // all.
    std::set<std::string> named, unknown;
    testing_support::forEachSourceFile("scenes", [&](const std::filesystem::path& file, const std::string& code) {
        std::vector<std::string> found;
        for (const char* field : {".item", ".expects"})
            for (auto& id : testing_support::literalsAfter(code, field, '=')) found.push_back(id);
        for (const char* call : {"addItemToInventory", "removeItemFromInventory"})
            for (auto& id : testing_support::literalsAfter(code, call, '(')) found.push_back(id);
        for (auto& id : found) {
            named.insert(id);
            // The file name is part of the entry, so an id unknown in two files is listed for
            // both.
            if (!wh::isKnownItemId(id)) unknown.insert(id + "(" + file.filename().string() + ")");
        }
    });
    // Without this, a scan that found no literals at all would pass with an empty unknown set.
    EXPECT_FALSE(named.empty());
    EXPECT_TRUE(unknown.empty()) << "unknown item ids:" << listed(unknown);
}

class ItemIdsInGame : public GameTest {
protected:
    // Call it before start() when the game is to load the content.
    void save(const std::string& file, const json& content) { testing_support::writeFile(docs() / file, content.dump()); }
    // Gives the paths in display order. The static_cast checks nothing, so every child of the
    // thumbnails group has to be an Image.
    std::vector<std::string> thumbnailPaths() const {
        std::vector<std::string> out;
        for (auto& t : wh::hud.thumbnails->children) out.push_back(static_cast<engine::Image&>(*t).path);
        return out;
    }
};

// Complements the source scan: it reads the definitions the running scenes have built, so ids put
// together at run time are covered too.
TEST_F(ItemIdsInGame, EveryItemARegisteredSceneGivesOrExpectsIsKnown) {
    start();
    std::vector<std::string> names;
    for (auto& [name, factory] : engine::registeredSceneFactories()) names.push_back(name);
    ASSERT_FALSE(names.empty());
    std::set<std::string> unknown;
    int looked = 0;
    // What a scene gives can depend on progress, so each scene is visited twice: with the default
    // tables and with every known flag set. The reset starts both passes from the same tables.
    for (bool finished : {false, true}) {
        wh::resetTablesToDefaults();
        if (finished)
            for (auto& f : wh::knownProgressFlags()) wh::steps.set(f);
        for (auto& name : names) {
            ASSERT_TRUE(engine::scenes().gotoScene(name)) << name;
            wait(100);
            auto* scene = dynamic_cast<wh::GameScene*>(engine::scenes().currentScene());
            if (!scene) continue;  // a front-end screen
            const wh::SceneDef& d = scene->definition();
            for (auto& it : d.items) {
                ++looked;
                if (!wh::isKnownItemId(it.item)) unknown.insert(it.item + "(given in " + name + ")");
            }
            // Hotspots that take no item, or name none, are skipped and not counted as looked at.
            for (auto& hs : d.hotspots)
                if (hs.use && !hs.use->expects.empty()) {
                    ++looked;
                    if (!wh::isKnownItemId(hs.use->expects))
                        unknown.insert(hs.use->expects + "(expected in " + name + ")");
                }
        }
    }
    // Guards against an empty pass in which no scene had an item to check.
    EXPECT_GT(looked, 0);
    EXPECT_TRUE(unknown.empty()) << "unknown item ids:" << listed(unknown);
}

TEST_F(ItemIdsInGame, OnlyKnownSavedIdsGetTheirThumbnail) {
    // Only the second and third ids are known. "clue_zzz" and "camera_x" show that a familiar
    // prefix is not enough.
    const std::vector<std::string> held = {"zzz", "hatchet", "clue_stone_tablet", "clue_zzz", "camera_x"};
    save(wh::kItemsFile, json(held));
    start();
    EXPECT_EQ(wh::items, held);
    EXPECT_EQ(thumbnailPaths(), (std::vector<std::string>{
                                    "images/item_thumbs/unknown.jpg",
                                    "images/item_thumbs/hatchet.jpg",
                                    "images/item_thumbs/clue_stone_tablet.jpg",
                                    "images/item_thumbs/unknown.jpg",
                                    "images/item_thumbs/unknown.jpg",
                                }));
    // The placeholders still carry their ids, and the ids stay in the table
    // and its file when the list changes.
    ASSERT_EQ(wh::hud.thumbnails->children.size(), held.size());
    // The unknown picture replaces only the path; itemName still tells which item the thumbnail
    // stands for.
    EXPECT_EQ(wh::hud.thumbnails->children[0]->itemName, "zzz");
    wh::inventory.addItemToInventory("rope");
    std::vector<std::string> expected = held;
    expected.push_back("rope");
    EXPECT_EQ(wh::items, expected);
    // Read with no wait after the add, so the file has to be written within that call, unknown ids
    // included.
    EXPECT_EQ(saved(wh::kItemsFile), json(expected));
    // With six items held, the strip shows just the sixth. The first five have left the view, not
    // the table.
    EXPECT_EQ(thumbnailPaths(), std::vector<std::string>{"images/item_thumbs/rope.jpg"});
}

TEST_F(ItemIdsInGame, TheClueViewerShowsOnlyKnownClueCards) {
    save(wh::kSettingsFile, json{{"currentScene", "scene_trail_1"}});
    start();
    struct Case {
        std::string id;
        bool shown;
    };
    // Each refused id fails in its own way, so neither a "clue_" prefix nor being a known item is
    // enough by itself. The last one would step out of images/clues if it were joined into the
    // path.
    const std::vector<Case> cases = {
        {"clue_stone_tablet", true},
        {"clue_island_temple_room_top_wall_tablet_both", true},
        {"clue_zzz", false},   // safe, but no card of the game
        {"zzz", false},
        {"hatchet", false},    // a known item, but not a clue card
        {"../clue_stone_tablet", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wh::hud.hide();
        wh::core.fadeToScene("scene_clues", 450, json{{"clue", c.id}});
        wait(1000);
        // The viewer opens for refused ids as well; checking this first means a null card below
        // comes from the refusal, not from a scene change that failed.
        ASSERT_EQ(scene(), "scene_clues");
        engine::Image* card = findImage("clueCard");
        if (c.shown) {
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->path, "images/clues/" + c.id + ".jpg");
        } else {
            EXPECT_EQ(card, nullptr);
        }
        // Leaving the viewer between cases makes the next one enter it afresh, so findImage cannot
        // pick up the card of the case before.
        wh::core.fadeToScene("scene_trail_1");
        wait(1000);
        ASSERT_EQ(scene(), "scene_trail_1");
    }
}
