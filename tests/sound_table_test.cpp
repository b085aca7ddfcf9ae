// The sound table against the naming rules of the asset tree: most files are
// named after their id, either in lower case ("footsteps_gravel_1.mp3") or in
// the "SFX_Title_Case" style, and a fixed set of ids keeps odd file names.
#include "tables/table_sounds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace {

// An id's words: split before each capital letter and around each run of
// digits ("hole1CrateShut" -> hole, 1, Crate, Shut); case is kept.
std::vector<std::string> idWords(const std::string& id) {
    // The result grows in place: a new empty word is appended wherever one starts, then the
    // character goes onto the last word. In "trail10TrapdoorOpen" the '1' opens a word because a
    // letter stands before it, the '0' joins it, and 'T' opens the next. An empty id gives an
    // empty list.
    std::vector<std::string> words;
    for (size_t i = 0; i < id.size(); ++i) {
        // The <cctype> functions are undefined for negative values, which a plain char may hold,
        // so the character is made unsigned before each test.
        const unsigned char c = static_cast<unsigned char>(id[i]);
        // std::isdigit returns some nonzero int, not necessarily 1. Both sides of the comparison
        // below are turned into bool so that two digits compare as equal.
        const bool digit = std::isdigit(c);
        // The test for i == 0 has to come first: it keeps id[i - 1] from being read before the
        // start, and it makes sure that words.back() has a word to add to. A capital after a digit
        // meets two conditions but opens one word, while a run of capitals gives one word per
        // letter.
        const bool startsWord =
            i == 0 || std::isupper(c) ||
            digit != bool(std::isdigit(static_cast<unsigned char>(id[i - 1])));
        if (startsWord) words.emplace_back();
        words.back() += static_cast<char>(c);
    }
    return words;
}

// "audio/sfx/" + lower-case words joined by "_" + ".mp3".
std::string lowerCaseFile(const std::string& id) {
    // "placeObject11" splits into place, Object, 11 and comes out as
    // "audio/sfx/place_object_11.mp3"; the number stays whole because a run of digits is one word.
    std::string name;
    for (const std::string& w : idWords(id)) {
        // The name is empty only before the first word, so underscores stand between words and
        // never lead.
        if (!name.empty()) name += '_';
        for (char c : w) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return "audio/sfx/" + name + ".mp3";
}

// "audio/sfx/SFX_" + words with a capital first letter joined by "_" + ".mp3".
std::string titleCaseFile(const std::string& id) {
    // Only first letters are raised and the rest of each word is kept, so a word boundary the id
    // lacks cannot be recovered: "crewDeck2RopetoPulley" would give "Crew_Deck_2_Ropeto_Pulley",
    // which is why that id stands among the exceptions.
    std::string name;
    // The word is taken by value because its first letter is changed below.
    for (std::string w : idWords(id)) {
        if (!name.empty()) name += '_';
        // Reading w[0] needs a non-empty word, which idWords guarantees by adding a character to
        // each word it opens. A word of digits passes through toupper unchanged.
        w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
        name += w;
    }
    return "audio/sfx/SFX_" + name + ".mp3";
}

// Ids whose file must equal lowerCaseFile(id). An id belongs in exactly one of the three lists,
// and adding one means raising that list's count and the table's totals in the tests below.
const std::vector<std::string> kLowerCaseIds = {
    "button3", "gearsLifting2", "ambienceBirds1", "ambienceBirds2", "ambienceBirds3",
    "ambienceWaterfall", "ambienceWaterSplashing", "ambienceWindBlowing",
    "ballRollAndDrop", "birdsChirpingFlying", "button1", "button2", "chime1", "chime2",
    "chime3", "chime4", "clothShort", "cutBushes1", "digging1", "explosion1",
    "footstepsGravel1", "footstepsGravel2", "footstepsGravel3", "footstepsGravel4",
    "footstepsGravel5", "footstepsStonePath", "fuse1", "gear5", "gearsLifting1",
    "grapplingThrow", "hiss", "largeDoorsOpen", "locked", "metalClank", "metalDoorOpen",
    "metalHandle3", "metalRattle1", "metalRattle2", "metalRattle3", "openLid2",
    "openLid3", "pinIn", "pinOut", "powderInDish", "placeObject1", "placeObject2",
    "placeObject3", "placeObject4", "placeObject5", "placeObject6", "placeObject7",
    "placeObject8", "placeObject9", "placeObject11", "placeObject12", "ropeDown1",
    "ropeRetracting", "ropeUp1", "slideObject1", "slideObject3", "slideObject5",
    "strikeMatch", "stoneBreakOpen", "stoneGrindIn", "stoneGrindOut", "stoneSlide1",
    "stoneSlide2", "stoneSlide5", "stoneSlide6", "stoneSlide7", "stoneSwap",
    "stoneTouch", "toolInSlot", "tick3", "unlock1", "unlock2", "waterDrain3",
    "waterSplash1", "woodMove", "woodPlace1", "woodSlide1",
};

// Ids whose file must equal titleCaseFile(id). The id alone does not tell which list it belongs
// in: "fire" and "hiss" have the same shape, and only the file name in the table decides.
const std::vector<std::string> kTitleCaseIds = {
    "cameraPhoto", "cameraSwipeOn", "cameraSwipeOff", "chestLocked", "chestOpen",
    "crewBunkPuzzleButtonPress", "crewBunkPuzzleFloorPanelClose",
    "crewBunkPuzzleFloorPanelOpen", "crewBunkPuzzleToolInSlot", "crewDeck2PulleySqueak",
    "deckRoomWallPanel", "fire", "gunDeck2MoveBoard", "holdPumpHandle",
    "hole1CrateShut", "hole1PryOpenCrate", "introLetter", "inventoryClose",
    "inventoryOpen", "ladderFootsteps", "mapOpen", "menuWaves", "musicBoxCylinder",
    "outsideShipPlaceBarrel", "rumble", "rumble2", "selectItem", "shipStepsFootsteps",
    "takeItem", "trail1WoodChop", "trail3LidOpen", "trail3WellBucket",
    "trail4PuzzleAmuletFlash", "trail4PuzzleAmuletPlace", "trail4PuzzleStoneGrindIn",
    "trail4PuzzleStoneGrindOut", "trail4TotemMaskPlace", "trail4TotemSlideRight",
    "trail4TotemSlideUp", "trail6HandleDown", "trail6HandleUp", "trail6WaterWheel",
    "trail7BombFuse", "trail7BombPlace", "trail9PuzzleMedallionTurn",
    "trail9StoneMouth", "trail10PuzzleNotch", "trail10TrapdoorOpen",
    "treehouseWaterIntoJar", "wellCrank",
};

// An id whose file neither naming rule produces, with that file spelled out. It has nothing to do
// with thrown exceptions.
struct Exception {
    const char* id;
    const char* file;
};
// Ids are lookup keys, so odd spellings such as "cuckcooClock" are matched letter for letter.
// Small differences are enough to put an id here: "menuButtonClick" would give
// "SFX_Menu_Button_Click.mp3" by the rule, but its file joins the last two words.
const std::vector<Exception> kExceptions = {
    {"abmienceBirds", "audio/sfx/SFX_Ambience_Birds.mp3"},
    {"abmienceWaterStream", "audio/sfx/SFX_Ambience_Water_Stream.mp3"},
    {"bowSail", "audio/sfx/SFX_Bow_Sails.mp3"},
    {"captainsRoomMapVictory", "audio/sfx/SFX_Captains_Room_Shield_Puzzle_Map_Victory.mp3"},
    {"captainsRoomMirror", "audio/sfx/SFX_Captins_Room_Mirror.mp3"},
    {"captainsRoomPuzzleDialSlide", "audio/sfx/SFX_Captins_Room_Puzzle_Dial_Slide.mp3"},
    {"captainsRoomPuzzlePinSlideIn", "audio/sfx/SFX_Captins_Room_Puzzle_Pin_Slide_In_Single.mp3"},
    {"captainsRoomPuzzlePinSlideOut", "audio/sfx/SFX_Captins_Room_Puzzle_Pin_Slide_Out.mp3"},
    {"captainsRoomShieldSlide", "audio/sfx/SFX_Captins_Room_Puzzle_Shield_Slide.mp3"},
    {"captainsRoomShieldPlaceSword", "audio/sfx/SFX_Captins_Room_Puzzle_Sword_Place.mp3"},
    {"captainsRoomShieldWontMove", "audio/sfx/SFX_Captins_Room_Shield_Wont_Move.mp3"},
    {"cave1PlaceWood", "audio/sfx/SFX_Cave_1_Placing_Wood.mp3"},
    {"caveDripping", "audio/sfx/SFX_Cave_Dripping_Loop.mp3"},
    {"chest1PuzzlePieceSelect", "audio/sfx/SFX_ChestPuzzleOne_Stone_Select.mp3"},
    {"chest1PuzzlePieceSwap", "audio/sfx/SFX_ChestPuzzleOne_Stone_Swap.mp3"},
    {"crewBunkPuzzleCrankSlide", "audio/sfx/SFX_Crew_Bunk_Puzzle_Crank_And_Slide.mp3"},
    {"crewDeck2RopetoPulley", "audio/sfx/SFX_Crew_Deck_2_Rope_to_Pulley.mp3"},
    {"mainDeck1DoorPuzzlePlaceGoldRing", "audio/sfx/SFX_Deck_1_Door_Puzzle_Place_Gold_Ring.mp3"},
    {"shipDoorOpen", "audio/sfx/SFX_Deck_2_Door_Open.mp3"},
    {"deckRoomPuzzleButton", "audio/sfx/SFX_Deck_room_Puzzle_Button.mp3"},
    {"flash1", "audio/sfx/SFX_Trail_4_Puzzle_Amulet_Flash.mp3"},
    {"holdPuzzleWoodPiece", "audio/sfx/SFX_Hold_Puzzle_Wooden_Piece_Place.mp3"},
    {"holdWaterDrain", "audio/sfx/SFX_Hold_Water_Draining.mp3"},
    {"mainDeck1DoorPuzzleSlide", "audio/sfx/SFX_Main_Deck_door_Puzzle_Wood_Slide.mp3"},
    {"mainDeck1Key", "audio/sfx/SFX_Main_Deck_Key.mp3"},
    {"deckRoomDeskOpen", "audio/sfx/SFX_Main_Deck_Roll-top_Desk.mp3"},
    {"menuButtonClick", "audio/sfx/SFX_Menu_ButtonClick.mp3"},
    {"musicBoxDrawer", "audio/sfx/SFX_Music_Box_Draw.mp3"},
    {"wheelDialTurn", "audio/sfx/SFX_Ship_Wheel_Dial_Single.mp3"},
    {"trail3PuzzleGearTurn", "audio/sfx/SFX_Trail_3_Puzzle_Gear.mp3"},
    {"trail4TotemExplode", "audio/sfx/SFX_Trail_4_Totem_Explosion.mp3"},
    {"trail7BombExplode", "audio/sfx/SFX_Trail_7_Bomb_Explosion.mp3"},
    {"trail8PuzzleDiscTurn", "audio/sfx/SFX_Trail_8_Puzzle_Disc_Turnig.mp3"},
    {"trail9PuzzleMedallionLock", "audio/sfx/SFX_Trail_9_Puzzle_Medallion_lock.mp3"},
    {"treehouseWaterDownPipe", "audio/sfx/SFX_Tree_House_Water_Down_Pipe.mp3"},
    {"treehousePuzzleTurnPipe", "audio/sfx/SFX_Treehouse_Puzzle_Turn_pipes.mp3"},
    {"cuckcooClock", "audio/sfx/cuckoo_clock.mp3"},
};

}  // namespace

// Checks the helpers on fixed strings without touching the table, so that a fault in the splitting
// shows here and not just as many wrong file names further down.
TEST(SoundTable, WordSplitting) {
    EXPECT_EQ(idWords("hole1CrateShut"),
              (std::vector<std::string>{"hole", "1", "Crate", "Shut"}));
    EXPECT_EQ(idWords("trail10TrapdoorOpen"),
              (std::vector<std::string>{"trail", "10", "Trapdoor", "Open"}));
    EXPECT_EQ(lowerCaseFile("footstepsGravel1"), "audio/sfx/footsteps_gravel_1.mp3");
    EXPECT_EQ(titleCaseFile("trail10TrapdoorOpen"), "audio/sfx/SFX_Trail_10_Trapdoor_Open.mp3");
}

TEST(SoundTable, CountsAndSharedFile) {
    const auto& table = wh::soundTable();
    // The sets below drop duplicates, so the number of rows is checked on its own first.
    ASSERT_EQ(table.size(), 168u);
    std::set<std::string> ids, files;
    for (const auto& e : table) {
        ids.insert(e.id);
        files.insert(e.file);
    }
    EXPECT_EQ(ids.size(), 168u) << "sound ids must be unique";
    // With 168 unique ids, 167 distinct files mean that exactly one file is used twice. The lines
    // below pin down which two ids share it.
    EXPECT_EQ(files.size(), 167u);
    // EXPECT_STREQ takes two null pointers as equal, so without this check two missing ids would
    // pass the comparison that follows.
    ASSERT_NE(wh::soundFile("flash1"), nullptr);
    EXPECT_STREQ(wh::soundFile("flash1"), wh::soundFile("trail4PuzzleAmuletFlash"));
    EXPECT_STREQ(wh::soundFile("flash1"), "audio/sfx/SFX_Trail_4_Puzzle_Amulet_Flash.mp3");
}

TEST(SoundTable, EveryIdFollowsItsRuleOrException) {
    // The three counts add up to the table's size: 81 + 50 + 37 = 168.
    EXPECT_EQ(kLowerCaseIds.size(), 81u);
    EXPECT_EQ(kTitleCaseIds.size(), 50u);
    EXPECT_EQ(kExceptions.size(), 37u);

    // Collects the ids of all three lists. Because the set drops duplicates, it reaches 168 only
    // if no id occurs twice, within a list or across two.
    std::set<std::string> covered;
    for (const std::string& id : kLowerCaseIds) {
        covered.insert(id);
        const char* file = wh::soundFile(id);
        // Has to stop the test: comparing a null pointer with a std::string in the next line would
        // be undefined.
        ASSERT_NE(file, nullptr) << id;
        // One side is a std::string, so this compares the text and not the addresses.
        EXPECT_EQ(file, lowerCaseFile(id)) << id;
    }
    for (const std::string& id : kTitleCaseIds) {
        covered.insert(id);
        const char* file = wh::soundFile(id);
        ASSERT_NE(file, nullptr) << id;
        EXPECT_EQ(file, titleCaseFile(id)) << id;
    }
    for (const Exception& ex : kExceptions) {
        covered.insert(ex.id);
        const char* file = wh::soundFile(ex.id);
        ASSERT_NE(file, nullptr) << ex.id;
        // Both sides are plain char pointers here, which EXPECT_EQ would compare by address; hence
        // the string form.
        EXPECT_STREQ(file, ex.file) << ex.id;
    }
    // The three lists are disjoint and name exactly the ids of the table.
    EXPECT_EQ(covered.size(), 168u);
    // The loops above go from the lists to the table. This one goes the other way, so that a table
    // row named in no list is reported by its id.
    for (const auto& e : wh::soundTable()) EXPECT_TRUE(covered.count(e.id)) << e.id;
}

TEST(SoundTable, UnknownIdsHaveNoFile) {
    // Near misses of real ids: the corrected spelling of a misspelled id, another case, a missing
    // digit, a trailing space. The lookup has to be exact and must not trim, fold case or match a
    // prefix.
    for (const char* id : {"", "ambienceBirds", "cuckooClock", "AbmienceBirds", "flash", "flash1 "})
        EXPECT_EQ(wh::soundFile(id), nullptr) << "'" << id << "'";
}

TEST(SoundTable, MusicStreams) {
    const auto& music = wh::musicTable();
    // Stops the test on a wrong size, since the loop below indexes the first four rows directly.
    ASSERT_EQ(music.size(), 4u);
    // The order counts: row i of the table is compared with row i here, and the channels run from
    // 1 to 4 in the same order.
    const struct {
        const char* global;
        const char* file;
        int channel;
    } expected[] = {
        {"soundtrackMenu", "audio/music/soundtrack_menu.mp3", 1},
        {"soundtrackIsland", "audio/music/soundtrack_island.mp3", 2},
        {"soundtrackShip", "audio/music/soundtrack_ship.mp3", 3},
        {"soundtrackPuzzle", "audio/music/soundtrack_puzzle.mp3", 4},
    };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(music[i].global, expected[i].global);
        EXPECT_STREQ(music[i].file, expected[i].file);
        EXPECT_EQ(music[i].channel, expected[i].channel);
    }
}
