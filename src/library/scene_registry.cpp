/*
 * Gives each scene of the table that is not yet registered a placeholder built from its table
 * entry. When the scene is entered, create draws it and works out where its button leads, show
 * records the visit and arms the button, and hide disarms it. The order matters: create reads the
 * previous scene from the same setting that show then overwrites with this scene's name.
 */
#include "library/scene_registry.h"

#include "config.h"
#include "engine/display.h"
#include "engine/scenes.h"
#include "library/library_core.h"
#include "library/library_hud.h"
#include "library/library_message.h"
#include "library/scene_frame.h"
#include "library/state.h"
#include "tables/table_scenes.h"

#include <memory>

namespace wh {

namespace {

bool isGameScene(SceneKind k) {
    return k == SceneKind::Location || k == SceneKind::CloseUp || k == SceneKind::ClueCloseUp || k == SceneKind::Puzzle;
}

// A scene not built yet: its placeholder picture and name, and a way on.
// It records itself like the real scene will, marks its map key, shows the
// overlay and photographs its clue, so that saving, Continue, the map and
// fast travel work before the area exists.
class StandInScene : public engine::Scene {
public:
    // Only a reference is kept, so the table entry must outlive the scene.
    explicit StandInScene(const SceneInfo& info) : info_(info) {}

    void create(engine::Group& view, const engine::Params&) override {
        cameFrom_ = settings.getString("currentScene");
        engine::newImage(&view, std::string("images/scenes/") + info_.name + ".jpg", centerX, centerY);
        auto label = engine::newText(&view, {.text = info_.name, .x = centerX, .y = centerY - 40, .width = 700,
                                             .font = "GeorgiaBold.ttf", .fontSize = 30});
        label->color = gameGold();
        if (info_.kind == SceneKind::ClueCloseUp) clueCloseUp(info_.photoId, info_.photoFlag);

        std::string target = wayOn();
        if (target.empty()) return;
        button_ = engine::newRoundedRect(&view, centerX, centerY + 60, 300, 70, 10);
        button_->name = "standInWayOn";
        button_->fill = {0.1, 0.1, 0.1, 0.8};
        button_->stroke = gameGold();
        button_->strokeWidth = 2;
        auto text = engine::newText(&view, {.text = "\xE2\x86\xA9", .x = centerX, .y = centerY + 60, .fontSize = 40});
        text->color = gameGold();
        button_->addTouchListener([this, target](const engine::TouchEvent& e) {
            // Touches count only between the end of the way in and the start of the way out, so a
            // second tap during the fade cannot start another change.
            if (e.phase != engine::TouchPhase::Began || !armed_) return true;
            core.playSoundFX("menuButtonClick");
            if (info_.kind == SceneKind::Puzzle) {
                core.fadeOutAudioPuzzle();
                // A target that is not in the table starts no new music, though the puzzle's has
                // already been faded.
                if (auto* parent = findSceneInfo(target)) core.playAudioForMusicTypeDelay(parent->musicType);
            }
            core.fadeToScene(target);
            return true;
        });
    }

    void show(engine::Phase phase, engine::Group&, const engine::Params&) override {
        if (phase != engine::Phase::Did) return;
        // A story scene is recorded as current too, but gets no overlay.
        if (isGameScene(info_.kind) || info_.kind == SceneKind::Story) recordCurrentScene(info_.name, info_.musicType);
        // An empty key means no place on the map. The pointer itself must not be null, as its
        // first character is read.
        if (*info_.mapKey) core.updateMap(info_.mapKey);
        armed_ = true;
        if (isGameScene(info_.kind)) hud.show();
    }

    void hide(engine::Phase phase, engine::Group&) override {
        if (phase != engine::Phase::Will) return;
        armed_ = false;
        message.hide();
    }

private:
    const SceneInfo& info_;
    std::string cameFrom_;
    bool armed_ = false;
    std::shared_ptr<engine::RectShape> button_;

    // The table's parent wins. Without one, front, story and cut scenes go to the saved scene, or
    // to scene_beach_1 when that is empty, unregistered or this very scene. Other kinds return to
    // the scene noted in create: a puzzle entered from scene_beach_1 leads back there if it is
    // registered. An empty result means no button.
    std::string wayOn() const {
        if (*info_.parent) return info_.parent;
        if (info_.kind == SceneKind::Front || info_.kind == SceneKind::Story || info_.kind == SceneKind::CutScene) {
            std::string saved = settings.getString("currentScene");
            if (!saved.empty() && saved != info_.name && engine::scenes().isRegistered(saved)) return saved;
            return "scene_beach_1";
        }
        if (!cameFrom_.empty() && cameFrom_ != info_.name && engine::scenes().isRegistered(cameFrom_)) return cameFrom_;
        return "";
    }
};

}  // namespace

std::unique_ptr<engine::Scene> makeStandInScene(const SceneInfo& info) { return std::make_unique<StandInScene>(info); }

void registerStandInScenes() {
    auto& manager = engine::scenes();
    for (const SceneInfo& info : sceneTable()) {
        // A name already registered keeps its scene, so this must run after the real scenes have
        // registered.
        if (manager.isRegistered(info.name)) continue;
        const SceneInfo* p = &info;
        // The factory holds the entry's address and may run much later, so the table must stay in
        // place.
        manager.registerScene(info.name, [p] { return std::make_unique<StandInScene>(*p); });
    }
}

}  // namespace wh
