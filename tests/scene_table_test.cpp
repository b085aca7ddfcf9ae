// The scene registry: names, each with its own scene, map keys, hubs, clue
// photos, parents and music.
#include "engine/scenes.h"
#include "tables/table_scenes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using wh::SceneInfo;
using wh::SceneKind;

// "scene_island_beach_3_hut" -> "islandBeach3Hut".
std::string lowerCamelKey(const std::string& sceneName) {
    // Turns a scene name into the map key the MapKeys test expects of it: the prefix is cut, the
    // underscores go, and the letter after an underscore is raised.
    std::string key;
    bool upperNext = false;
    // Skips the six characters of "scene_" without looking at them. A name shorter than six
    // characters would make substr throw std::out_of_range.
    for (char c : sceneName.substr(6)) {
        if (c == '_') {
            upperNext = true;
            continue;
        }
        // A digit after an underscore passes through toupper unchanged, so "_3_hut" gives "3Hut".
        // The empty check keeps the first letter small, and the cast to unsigned char is needed
        // because toupper is undefined for negative char values.
        key += upperNext && !key.empty() ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upperNext = false;
    }
    return key;
}

// The complete set of map keys. MapKeys compares it with the table as a whole, so a place added to
// or dropped from the table must be changed here too, along with the count checked there.
const std::set<std::string> kMapKeys = {
    // Jungle
    "trail1", "trail2", "trail3", "trail4", "trail5", "trail6", "trail7", "trail8", "trail9",
    "trail10", "cave1", "cave2", "treehouse1", "shipTrail1", "hole1",
    // The ship
    "outsideShip1", "mainDeck1", "mainDeck2", "captainsRoom", "wheel1", "bow1", "deckRoom1",
    "gunDeck1", "gunDeck2", "powderRoom", "crewDeck1", "crewDeck2", "crewBunks", "hold",
    // The fort
    "shipTrail2", "shipTrail3", "fortOutside", "fortCourtyard1", "fortCourtyard1Room",
    "fortCourtyard2", "fortCourtyard2Room", "fortHall", "fortHallRoomLeft", "fortHallRoomRight",
    "fortLookout", "fortTop1", "fortTop2", "fortTop3", "fortTower",
    // The island
    "beach", "islandBeach1", "islandBeach2", "islandBeach3", "islandBeach3Hut", "islandBeach4",
    "islandBeach4Target", "islandBeach5", "islandObelisk", "islandSunAltar", "islandTempleOutside",
    "islandTempleRoomBottom", "islandTempleRoomTop", "islandTrail1", "islandTrail2", "islandTrail3",
    "islandTrail4",
    // Village and waterfall
    "villageGate", "villageCourtyard", "villageHut1", "villageHut2", "villageTrail", "waterfall",
    "waterfallCave1", "waterfallCave2", "waterfallCave3", "waterfallCave4",
};

// Hubs are listed by scene name, not by map key; FastTravelHubs derives the flag from the key
// instead of listing it here.
const std::set<std::string> kHubs = {
    "scene_trail_1",          "scene_trail_7",        "scene_main_deck_1",
    "scene_crew_deck_1",      "scene_fort_courtyard_1", "scene_fort_hall",
    "scene_ship_trail_2",     "scene_island_beach_1", "scene_island_trail_3",
    "scene_village_courtyard", "scene_waterfall_cave_1",
};

// One clue photo as the table describes it. The two operators differ on purpose of use: the set
// orders and de-duplicates by scene alone, while comparing two sets uses ==, which also looks at
// id and flag. A wrong flag therefore still fails the CluePhotos test.
struct Photo {
    std::string scene, id, flag;
    bool operator<(const Photo& o) const { return scene < o.scene; }
    bool operator==(const Photo& o) const = default;
};
// Ids and flags are spelled out because they follow no single rule from the scene name:
// scene_cave_1_wall_clue has the id cave_1_carvings, and scene_gun_deck_2_loose_board sets
// wheel1PuzzleClueFound.
const std::set<Photo> kPhotos = {
    {"scene_trail_10_tree_clue", "trail_10_tree", "trail10TreeClueFound"},
    {"scene_cave_1_wall_clue", "cave_1_carvings", "cave1CarvingsPhotoTaken"},
    {"scene_gun_deck_1_ring_clue", "gun_deck_1_ring", "ringPuzzleClueFound"},
    {"scene_gun_deck_2_loose_board", "gun_deck_2_loose_board", "wheel1PuzzleClueFound"},
    {"scene_fort_top_3_wall_clue", "fort_top_3_wall", "fortTop3WallClueFound"},
    {"scene_fort_hall_room_left_wall_clue", "fort_hall_room_left_wall", "fortHallRoomLeftWallClueFound"},
    {"scene_island_obelisk_wall_clue", "island_obelisk_wall", "islandObeliskWallClueFound"},
    {"scene_island_sun_altar_wall_clue", "island_sun_altar_wall", "islandSunAltarWallClueFound"},
    {"scene_island_temple_room_bottom_pedestal_clue", "island_temple_room_bottom_pedestal",
     "islandTempleRoomBottomPedestalClueFound"},
    {"scene_village_trail_wall_clue", "village_trail_wall", "villageTrailWallClueFound"},
    {"scene_waterfall_cave_1_wall_clue", "waterfall_cave_1_wall", "waterfallCave1WallClueFound"},
};

// The kinds that must name a parent scene. Locations, front screens and stories fall outside and
// must leave the parent empty.
bool isCloseUpOrPuzzle(SceneKind k) {
    return k == SceneKind::CloseUp || k == SceneKind::ClueCloseUp || k == SceneKind::Puzzle;
}

}  // namespace

TEST(SceneTable, NamesAreUniqueAndFindable) {
    std::set<std::string> names;
    for (const SceneInfo& s : wh::sceneTable()) {
        const std::string name = s.name;
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test.
        EXPECT_EQ(name.rfind("scene_", 0), 0u) << name;
        EXPECT_GT(name.size(), 6u) << name;
        EXPECT_TRUE(names.insert(name).second) << name << " listed twice";
        // Compares addresses, not contents: the lookup has to hand back the table's own entry. An
        // equal copy would fail.
        EXPECT_EQ(wh::findSceneInfo(name), &s) << name;
    }
    for (const char* name : {"scene_trail_1", "scene_main_menu", "scene_beach_1", "scene_beach",
                             "scene_fort_top_1_cannon_cut_scene", "scene_clues"})
        EXPECT_TRUE(names.count(name)) << name;
    // Near misses that must not match: the bare prefix, a trail number past the last one, a name
    // without its prefix and one with a trailing space. The lookup answers them with a null
    // pointer, which callers have to check.
    for (const char* unknown : {"", "scene_", "scene_trail_11", "trail_1", "scene_trail_1 "})
        EXPECT_EQ(wh::findSceneInfo(unknown), nullptr) << "'" << unknown << "'";
}

// Every scene of the table is built: each has its own registered scene, and
// nothing is registered that the table does not know.
TEST(SceneTable, EveryNameHasItsOwnScene) {
    // Collects both sides as sets of names and checks them in both directions, so a scene missing
    // from the table is reported as well as an entry without a factory.
    std::set<std::string> built, table;
    for (auto& [name, factory] : engine::registeredSceneFactories()) built.insert(name);
    for (const SceneInfo& s : wh::sceneTable()) {
        table.insert(s.name);
        EXPECT_TRUE(built.count(s.name)) << s.name << " has no scene of its own";
    }
    for (auto& name : built) EXPECT_TRUE(table.count(name)) << name << " is not in the scene table";
}

TEST(SceneTable, MapKeys) {
    // Checks the keys twice over: entry by entry against the scene's name, then as a whole set
    // against kMapKeys, which also catches a key that has gone missing.
    std::set<std::string> keys;
    for (const SceneInfo& s : wh::sceneTable()) {
        const std::string key = s.mapKey;
        if (key.empty()) continue;
        EXPECT_TRUE(keys.insert(key).second) << key << " marked by two scenes";
        // For example "scene_trail_10" must carry "trail10"; the key can't be chosen freely.
        EXPECT_EQ(key, lowerCamelKey(s.name)) << s.name;
        // Locations mark the map; of the close-ups only the cannon target does.
        if (key != "islandBeach4Target") {
            EXPECT_EQ(s.kind, SceneKind::Location) << s.name;
        }
    }
    EXPECT_EQ(keys, kMapKeys);
    // A second guard beside the set: a key added to both the table and kMapKeys still fails here
    // until the number is raised knowingly.
    EXPECT_EQ(keys.size(), 71u);
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(wh::findSceneInfo("scene_island_beach_4_target"), nullptr);
    EXPECT_EQ(wh::findSceneInfo("scene_island_beach_4_target")->kind, SceneKind::CloseUp);
    // The opening beach is played like a location but marks nothing.
    EXPECT_EQ(wh::findSceneInfo("scene_beach_1")->kind, SceneKind::Location);
    EXPECT_STREQ(wh::findSceneInfo("scene_beach_1")->mapKey, "");
}

TEST(SceneTable, FastTravelHubs) {
    std::set<std::string> hubs;
    for (const SceneInfo& s : wh::sceneTable()) {
        // Looks at the first character, so "no hub" is an empty string; the field must not be
        // null.
        if (*s.hubFlag == '\0') continue;
        hubs.insert(s.name);
        EXPECT_EQ(s.kind, SceneKind::Location) << s.name;
        // The flag is the map key plus a fixed ending: trail1 gives trail1FastTravelClosed.
        // Renaming a hub's key thus changes the name of its flag.
        EXPECT_EQ(std::string(s.hubFlag), std::string(s.mapKey) + "FastTravelClosed") << s.name;
    }
    EXPECT_EQ(hubs, kHubs);
    EXPECT_STREQ(wh::findSceneInfo("scene_trail_1")->hubFlag, "trail1FastTravelClosed");
}

TEST(SceneTable, CluePhotos) {
    std::set<Photo> photos;
    std::set<std::string> ids, flags;
    for (const SceneInfo& s : wh::sceneTable()) {
        const bool hasPhoto = *s.photoId != '\0';
        // Id, flag and kind must agree: a clue close-up has both strings filled in, and an entry
        // of another kind has neither.
        EXPECT_EQ(hasPhoto, *s.photoFlag != '\0') << s.name;
        EXPECT_EQ(hasPhoto, s.kind == SceneKind::ClueCloseUp) << s.name;
        if (!hasPhoto) continue;
        photos.insert({s.name, s.photoId, s.photoFlag});
        // The set of photos is keyed by scene, so it wouldn't notice two scenes sharing an id or a
        // flag; these two sets do.
        EXPECT_TRUE(ids.insert(s.photoId).second) << s.photoId;
        EXPECT_TRUE(flags.insert(s.photoFlag).second) << s.photoFlag;
    }
    EXPECT_EQ(photos, kPhotos);
}

TEST(SceneTable, ParentsLeadBackToALocationOfTheSameArea) {
    for (const SceneInfo& s : wh::sceneTable()) {
        const bool hasParent = *s.parent != '\0';
        EXPECT_EQ(hasParent, isCloseUpOrPuzzle(s.kind)) << s.name;
        if (!hasParent) continue;
        // Follow the back buttons: a short chain of close-ups ends at a location.
        const SceneInfo* at = &s;
        int steps = 0;
        // The limit of four steps ends the walk even if parents form a ring. In that case the
        // entry reached is still a close-up or puzzle, and the check for a location after the loop
        // fails instead of the test hanging.
        while (at && isCloseUpOrPuzzle(at->kind) && steps < 4) {
            const SceneInfo* up = wh::findSceneInfo(at->parent);
            ASSERT_NE(up, nullptr) << at->name << " leads back to unknown " << at->parent;
            // The area is compared at each step up, so a chain can't pass through another area and
            // come back.
            EXPECT_STREQ(up->area, s.area) << s.name;
            at = up;
            ++steps;
        }
        EXPECT_EQ(at->kind, SceneKind::Location) << s.name;
    }
    // Back buttons that lead to another close-up, not to the location.
    const std::map<std::string, std::string> nested = {
        {"scene_trail_4_totem_puzzle", "scene_trail_4_totem"},
        {"scene_captains_room_safe", "scene_captains_room_swords"},
        {"scene_island_beach_3_hut_table_pot_puzzle", "scene_island_beach_3_hut_table"},
        {"scene_island_beach_2_crate_inside", "scene_island_beach_2_items"},
        {"scene_island_beach_2_chest_inside", "scene_island_beach_2_items"},
    };
    for (const auto& [scene, parent] : nested) {
        ASSERT_NE(wh::findSceneInfo(scene), nullptr) << scene;
        // The expected side is a std::string, so this compares the text and not the two pointers.
        EXPECT_EQ(wh::findSceneInfo(scene)->parent, parent) << scene;
    }
}

TEST(SceneTable, MusicTypes) {
    const std::set<std::string> allowed = {"island", "ship", "puzzle", "story", ""};
    const std::set<std::string> areas = {"front", "jungle", "ship", "fort", "island", "village"};
    for (const SceneInfo& s : wh::sceneTable()) {
        const std::string music = s.musicType;
        EXPECT_TRUE(allowed.count(music)) << s.name << ": " << music;
        EXPECT_TRUE(areas.count(s.area)) << s.name << ": " << s.area;
        // The puzzle soundtrack plays in the puzzles and nowhere else.
        EXPECT_EQ(music == "puzzle", s.kind == SceneKind::Puzzle) << s.name;
        EXPECT_EQ(music == "story", s.kind == SceneKind::Story) << s.name;
        if (s.kind == SceneKind::Location || s.kind == SceneKind::CloseUp ||
            s.kind == SceneKind::ClueCloseUp) {
            EXPECT_TRUE(music == "island" || music == "ship") << s.name;
        }
        if (s.kind == SceneKind::Front || s.kind == SceneKind::Story) {
            EXPECT_STREQ(s.area, "front") << s.name;
        }
        // A close-up keeps the soundtrack of the place it belongs to.
        if (s.kind == SceneKind::CloseUp || s.kind == SceneKind::ClueCloseUp) {
            const SceneInfo* up = wh::findSceneInfo(s.parent);
            // A close-up whose parent is itself a close-up is passed over here; the comparison is
            // made just against a direct parent that is a location.
            if (up && up->kind == SceneKind::Location) {
                EXPECT_STREQ(up->musicType, s.musicType) << s.name;
            }
        }
    }
    // Samples that pin choices the general rules leave open. Inside the fort the courtyard and the
    // top have the ship music while the outside has the island's, and an empty string stands for a
    // scene without a music type.
    const std::map<std::string, std::string> spot = {
        {"scene_main_menu", ""},          {"scene_story_intro", "story"},
        {"scene_thank_you", "island"},    {"scene_outside_ship_1", "island"},
        {"scene_main_deck_1", "ship"},    {"scene_fort_outside", "island"},
        {"scene_fort_courtyard_1", "ship"}, {"scene_fort_top_1", "ship"},
        {"scene_mountain_door_1", "puzzle"}, {"scene_fort_top_1_cannon_cut_scene", ""},
    };
    for (const auto& [scene, music] : spot) {
        ASSERT_NE(wh::findSceneInfo(scene), nullptr) << scene;
        EXPECT_EQ(wh::findSceneInfo(scene)->musicType, music) << scene;
    }
}
