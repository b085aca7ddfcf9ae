#include "game.h"

#include "config.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/input.h"
#include "engine/platform.h"
#include "engine/scenes.h"
#include "engine/system.h"
#include "engine/text_layout.h"
#include "library/build_switches.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/library_localization.h"
#include "library/patchfile.h"
#include "library/state.h"
#include "library/touch_targets.h"
#include "library/scene_frame.h"
#include "script_runner.h"
#include "tables/table_languages.h"
#include "tables/table_picture_sizes.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace wh {

bool introAnimationCompleted = false;

namespace {

std::vector<int> appListeners;  // key, resize and system listeners of the run

void registerScenes() {
    auto& manager = engine::scenes();
    for (auto& [name, factory] : engine::registeredSceneFactories()) manager.registerScene(name, factory);
}

// Removes an id from the inventory at start-up, saving the list as every
// removal does, also when the id was not held.
void dropPseudoItem(const std::string& id) { inventory.removeItemFromInventory(id); }

void putBackTool(const std::string& id, const char* takenFlag) {
    if (steps.isSet(takenFlag) && !contains(items, id)) {
        items.push_back(id);
        saveItems();
        inventory.loadItems();
    }
}

// The keys of the `state` dump that the framework adds.
void registerStateKeys() {
    addStateContributor("overlay", [](json& s) {
        s["banner"] = message.visibleText();
        s["hudShown"] = hud.isShown();
        s["satchelOpen"] = itemsHolderOpen;
        s["satchelPage"] = (startItemNumber - 1) / kSlotsPerPage + 1;
        s["selectedItem"] = currentSelectedItem;
        s["photoCount"] = slideshow.size();
        json thumbs = json::array();
        if (hud.thumbnails)
            for (auto& t : hud.thumbnails->children) thumbs.push_back(t->itemName);
        s["thumbnails"] = thumbs;
        s["hint"] = hud.helpDialogHint();
    });
    addStateContributor("scene", [](json& s) {
        auto* scene = dynamic_cast<GameScene*>(engine::scenes().currentScene());
        s["hotspots"] = currentTouchTargets();
        s["items"] = scene ? scene->visibleItems() : json::array();
        s["scrollViews"] = currentScrollViews();
    });
    addStateContributor("channels", [](json& s) {
        json list = json::array();
        for (auto& c : engine::audio().playingChannels())
            list.push_back({{"channel", c.channel}, {"sound", c.label}, {"volume", c.volume}, {"level", c.level},
                            {"loops", c.loops}, {"fading", c.fading}});
        s["channels"] = list;
    });
}

// Script commands that act through the game's own objects.
void registerGameCommands() {
    // tapitem ID: a tap on the centre of the visible item picture of that id.
    registerScriptCommand("tapitem", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1) return std::string("expected tapitem ID");
        auto* scene = dynamic_cast<GameScene*>(engine::scenes().currentScene());
        auto img = scene ? scene->itemPictureGiving(a[0]) : nullptr;
        if (!img || img->alpha <= 0 || !img->visibleInTree()) return "no visible item picture \"" + a[0] + "\" here";
        auto b = img->canvasBounds();
        double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        engine::injectTouch(engine::TouchPhase::Began, x, y);
        engine::injectTouch(engine::TouchPhase::Ended, x, y);
        return std::nullopt;
    });
    // select ID: the satchel opened if needed, turned to the item's page, and
    // its thumbnail tapped, so that the item ends selected.
    registerScriptCommand("select", [](const std::vector<std::string>& a) -> std::optional<std::string> {
        if (a.size() != 1) return std::string("expected select ID");
        int page = inventory.pageOf(a[0]);
        if (page == 0) return "the satchel holds no \"" + a[0] + "\"";
        if (!itemsHolderOpen) inventory.showItemsHolder();
        while (startItemNumber < page) inventory.nextItems();
        while (startItemNumber > page) inventory.previousItems();
        if (currentSelectedItem != a[0]) {
            auto it = std::find(items.begin(), items.end(), a[0]);
            inventory.tapThumbnail(static_cast<int>(it - items.begin()) + 1);
        }
        return std::nullopt;
    });
}

// Failed saves. The banner says why in a word; until the first screen is
// entered (start-up saves too) it waits.
bool bannerReady = false;
std::optional<SaveProblem> pendingSaveProblem;

std::string saveFailedText(SaveProblem problem) {
    std::string why;
    switch (problem) {
        case SaveProblem::DiskFull: why = core.getLangText("saveFailedDiskFull"); break;
        case SaveProblem::NotWritable: why = core.getLangText("saveFailedNotWritable"); break;
        case SaveProblem::Other: why = core.getLangText("saveFailedWriteError"); break;
    }
    return core.getLangText("saveFailed") + why;
}

void onSaveFailed(const SaveFailure& failure) {
    if (!bannerReady) {
        pendingSaveProblem = failure.problem;
        return;
    }
    message.showNotice(saveFailedText(failure.problem));
}

std::string firstScene() {
    std::string saved = settings.getString("currentScene");
    if (appInDevelopmentMode && !saved.empty() && engine::scenes().isRegistered(saved)) return saved;
    return "scene_launch";
}

}  // namespace

bool startGame(const GameOptions& o) {
    // 1. Build switches.
    if (o.store) publishForAppStore = *o.store;
    if (o.desktop) publishOnDesktop = true;
    if (o.dev) appInDevelopmentMode = true;
    // The mouse wheel scrolls the scroll views of desktop builds.
    engine::setWheelScrolling(publishOnDesktop);

    engine::PlatformOptions p;
    p.headless = o.headless;
    p.documents = o.documents;
    p.assets = o.assets;
    p.windowWidth = o.windowWidth;
    p.windowHeight = o.windowHeight;
    p.locale = o.locale;
    p.seedGiven = o.seed.has_value();
    p.seed = o.seed.value_or(0);
    if (!engine::platformInit(p)) {
        if (!engine::documentsFolderInUse()) engine::unlockDocumentsFolder();
        return false;
    }
    resetSaveFailureReports();
    bannerReady = false;
    pendingSaveProblem.reset();
    setSaveFailureListener(onSaveFailed);
    // No documents folder (the platform has said why): nothing this run will
    // be kept, and the player is told so in the first screen.
    if (engine::folders().documents.empty()) pendingSaveProblem = SaveProblem::NotWritable;
    engine::setIntendedSizeLookup(intendedPictureSize);
    engine::setTextLanguage([] { return languageTag(settings.getString("language")); });
    engine::scheduler().reset(0);

    // 2. Full screen on mobile targets; nothing on desktop.
    engine::setImmersiveMode();
    engine::hideStatusBar();
    // 3. Scene views are discarded whenever a scene is left (the manager does so).
    registerScenes();
    // 4. Screen edges.
    computeScreenEdges(true);
    // 5. State tables and texts take their defaults.
    resetTablesToDefaults();
    loadLanguageTable();
    // 6. Framework modules.
    device.create();
    core.create();
    inventory.create();
    // 7.
    introAnimationCompleted = false;
    // 8. The overlay, with the banner and the first page of the satchel.
    hud.create();
    registerStateKeys();
    registerGameCommands();
    // 9. The save files, all five read together (and each once); then the
    // language module's fix of a saved "portuguese", which needs the settings.
    loadAllSaveFiles();
    localization.onModuleLoad();
    // The saves of steps 11 to 15 are held and written once the first frame
    // is on screen: each atomic, synced save would otherwise hold up the
    // window. Until they are written the files stay as this start found them,
    // and each step is a function of those files, so a quit or crash before
    // then loses nothing the next start does not redo the same way: the
    // patches add the keys that are still missing, with fixed values; the
    // malformed layouts are given their start layouts again; the
    // pseudo-items are removed again from the list still holding them; the
    // tools are put back again on the same flags and list; the old language
    // id is rewritten again, and the device's language is taken again while
    // the settings still ask for it (the first launch's choice, made afresh).
    holdSaves();
    // 10. The first scene.
    std::string first = firstScene();
    // 11. Older saves brought up to date.
    patchfile::run();
    // A saved layout its board cannot have come to goes back to the start
    // layout in the file too, whether or not its board is visited.
    restoreMalformedLayouts();
    // 12. The camera and hints pseudo-items leave the satchel.
    dropPseudoItem("camera");
    dropPseudoItem("hints");
    // 13. Tools put back into a game in progress.
    if (!settings.getString("currentScene").empty()) {
        putBackTool("crowbar", "itemCrowbarTaken");
        putBackTool("flint", "itemFlintTaken");
    }
    // 14. Audio.
    core.loadAudio();
    // 15. Language.
    localization.loadLanguage();
    // 17 (its resize part first): the screen edges are recomputed before any
    // scene's own resize handler runs, the first scene's included.
    appListeners.push_back(engine::addResizeListener([] {
        computeScreenEdges(false);
        hud.anchor();
    }));
    // The first scene's own saves go to disk at once, each replacing what was
    // held of its file. Headless, no frame is shown: the held saves are
    // written here. In a window, after the first frame (or at shutdown).
    stopHoldingSaves();
    if (engine::isHeadless()) writeHeldSaves();
    else engine::afterFirstFrame([] { writeHeldSaves(); });
    // 16. The first scene, at once, with no music.
    core.gotoSceneNow(first);
    bannerReady = true;
    if (pendingSaveProblem) message.showNotice(saveFailedText(*pendingSaveProblem));
    pendingSaveProblem.reset();
    // 17. Listeners for the whole run.
    appListeners.push_back(engine::addSystemListener([](const std::string& type) {
        if (type == "applicationResume") engine::setImmersiveMode();
    }));
    // Escape, when pressed: a full-screen window becomes a window again;
    // otherwise the top-most dialog closes, or else the screen's way back is
    // taken, where it has one. It never quits: that is the exit button's and
    // the window's close. F11 switches between full screen and a window, as
    // the main menu's window-mode control does.
    appListeners.push_back(engine::addKeyListener([](const engine::KeyEvent& e) {
        if (e.keyName == "f11") {
            if (e.down) engine::toggleFullscreen();
            return true;
        }
        if (e.keyName != "escape") return false;
        if (!e.down) return true;
        if (engine::isFullscreen()) engine::setFullscreen(false);
        else pressBackControl();
        return true;
    }));
    return true;
}

int startFailureExitCode() { return engine::documentsFolderInUse() ? 3 : 1; }

void shutdownGame() {
    // A quit before the second frame: the start-up's held saves are written
    // now; and every save that failed is tried once more.
    writeHeldSaves();
    dropUnsavedFiles();
    setSaveFailureListener(nullptr);
    resetSaveFailureReports();
    bannerReady = false;
    pendingSaveProblem.reset();
    hud.destroy();
    message.destroy();
    inventory.destroy();
    core.reset();
    engine::scenes().reset();
    engine::scheduler().reset(0);
    engine::audio().reset();
    engine::resetInput();
    engine::resetStage();
    appListeners.clear();
    engine::platformShutdown();
    resetTablesToDefaults();
    publishForAppStore = kGoogle;
    publishOnDesktop = false;
    appInDevelopmentMode = false;
}

void advanceGameTime(long long ms) {
    engine::TimeMs target = engine::scheduler().now() + ms;
    while (engine::scheduler().now() < target && !engine::quitRequested()) {
        engine::TimeMs next = std::min(target, engine::scheduler().now() + engine::kFrameMs);
        engine::stepTo(next);
        if (!engine::isHeadless()) {
            engine::pumpEvents();
            engine::renderFrame();
        }
    }
    engine::stepTo(engine::scheduler().now());
}

void runWindowLoop() {
    using clock = std::chrono::steady_clock;
    engine::TimeMs offset = engine::wallClockMs() - engine::scheduler().now();
    while (engine::pumpEvents()) {
        auto frameStart = clock::now();
        engine::stepTo(engine::wallClockMs() - offset);
        engine::renderFrame();
        auto spent = clock::now() - frameStart;
        if (spent < std::chrono::milliseconds(8)) std::this_thread::sleep_for(std::chrono::milliseconds(8) - spent);
    }
}

}  // namespace wh
