// The clue viewer: one clue card from the satchel at full size, with a close
// button back to the last game scene.
#include "config.h"
#include "engine/scenes.h"
#include "library/state.h"
#include "scenes/front/map_common.h"

#include <memory>

namespace wh {

namespace {

class SceneClues : public ToolScreen {
public:
    json describe() const override { return clue_; }

protected:
    void build(engine::Group& view, const engine::Params&) override {
        card_.reset();
        clue_.clear();
        engine::newImage(&view, "images/scenes/scene_clue.jpg", centerX, centerY);
        closeButton(&view, "images/hud/hud_btn_close.png", "cluesClose");
    }

    void willShow(engine::Group& view, const engine::Params& params) override {
        // The card of the parameter, between the background and the close
        // button; an id that is missing or not a plain name shows no card.
        if (!params.is_object() || !params.contains("clue") || !params["clue"].is_string()) return;
        std::string id = params["clue"].get<std::string>();
        if (!isSafeClueId(id)) return;
        clue_ = id;
        card_ = engine::newImage(nullptr, "images/clues/" + id + ".jpg", centerX, centerY);
        card_->name = "clueCard";
        card_->itemName = id;
        card_->itemType = "clue";
        view.insertAt(1, card_);
    }

    void willHide() override {
        if (card_) card_->removeSelf();
        card_.reset();
    }

private:
    std::shared_ptr<engine::Image> card_;
    std::string clue_;
};

[[maybe_unused]] const bool stateKey = addToolStateKey("scene_clues", "clueCard");

}  // namespace

static engine::SceneRegistrar registrar("scene_clues", [] { return std::make_unique<SceneClues>(); });

}  // namespace wh
