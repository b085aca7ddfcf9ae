// The clue viewer: one clue card from the satchel at full size, with a close
// button back to the last game scene.
#include "config.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "library/library_core.h"
#include "library/state.h"
#include "scenes/front/map_common.h"
#include "script_runner.h"

#include <memory>

namespace wh {

namespace {

using engine::TouchEvent;
using engine::TouchPhase;

class SceneClues : public engine::Scene {
public:
    void create(engine::Group& view, const engine::Params&) override {
        armed_ = false;
        leaving_ = false;
        resizeListener_ = 0;
        card_.reset();
        clue_.clear();
        engine::newImage(&view, "images/scenes/scene_clue.jpg", centerX, centerY);
        close_ = engine::newImage(&view, "images/hud/hud_btn_close.png", 0, 0);
        close_->name = "cluesClose";
        close_->addTouchListener([this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) close();
            return true;
        });
        placeCloseButton(*close_);
    }

    void show(engine::Phase phase, engine::Group& view, const engine::Params& params) override {
        if (phase == engine::Phase::Will) {
            // The card of the parameter, between the background and the close
            // button; an id that is missing or not a plain name shows no card.
            if (params.is_object() && params.contains("clue") && params["clue"].is_string()) {
                std::string id = params["clue"].get<std::string>();
                if (isSafeClueId(id)) {
                    clue_ = id;
                    card_ = engine::newImage(nullptr, "images/clues/" + id + ".jpg", centerX, centerY);
                    card_->name = "clueCard";
                    card_->itemName = id;
                    card_->itemType = "clue";
                    view.insertAt(1, card_);
                }
            }
            return;
        }
        armed_ = true;
        resizeListener_ = engine::addResizeListener([this] { placeCloseButton(*close_); });
    }

    void hide(engine::Phase phase, engine::Group&) override {
        if (phase != engine::Phase::Will) return;
        armed_ = false;
        if (resizeListener_) engine::removeResizeListener(resizeListener_);
        resizeListener_ = 0;
        if (card_) card_->removeSelf();
        card_.reset();
    }

    const std::string& clue() const { return clue_; }

private:
    std::shared_ptr<engine::Image> close_, card_;
    std::string clue_;
    bool armed_ = false;
    bool leaving_ = false;
    int resizeListener_ = 0;

    void close() {
        if (!armed_ || leaving_) return;
        leaving_ = true;
        core.playSoundFX("menuButtonClick", 0, 1);
        core.fadeToScene(returnScene());
    }
};

[[maybe_unused]] const bool stateKeys = [] {
    addStateContributor("clueViewer", [](json& s) {
        if (engine::scenes().currentName() != "scene_clues") return;
        if (auto* viewer = dynamic_cast<SceneClues*>(engine::scenes().currentScene())) s["clueCard"] = viewer->clue();
    });
    return true;
}();

}  // namespace

static engine::SceneRegistrar registrar("scene_clues", [] { return std::make_unique<SceneClues>(); });

}  // namespace wh
