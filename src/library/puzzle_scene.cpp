#include "library/puzzle_scene.h"

#include "config.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "tables/table_settings.h"
#include "tables/table_scenes.h"

namespace wh {

using engine::scheduler;

bool PuzzleScene::solved() const { return !pdef_.solvedFlag.empty() && steps.isSet(pdef_.solvedFlag); }

void PuzzleScene::saveLayout(const json& layout) {
    if (pdef_.layoutKey.empty()) return;
    settings.set(pdef_.layoutKey, layout);
    saveSettings();
}

void PuzzleScene::create(engine::Group& view, const Params& params) {
    pdef_ = puzzle();
    busy_ = false;
    solving_ = false;
    resetButton.reset();
    GameScene::create(view, params);
    if (pdef_.hasReset) {
        resetButton = engine::newImage(&view, "images/hud/hud_btn_reset.png", 0, 0);
        resetButton->name = "btnReset";
        resetButton->xScale = resetButton->yScale = device.isWide ? 0.7 : 0.8;
        resetButton->isVisible = !solved() || pdef_.resetWhenSolved;
        listTouchTarget(resetButton);
        resetButton->addTouchListener([this](const engine::TouchEvent& e) {
            if (e.phase != engine::TouchPhase::Began || !shown() || (solved() && !pdef_.resetWhenSolved)) return false;
            core.playSoundFX("menuButtonClick");
            auto defaults = tableSettingsDefaults();
            if (!pdef_.layoutKey.empty()) settings.set(pdef_.layoutKey, defaults[pdef_.layoutKey]);
            for (auto& k : pdef_.companionKeys) settings.set(k, defaults[k]);
            saveSettings();
            busy_ = false;
            resetBoard();
            return true;
        });
        onResize();
    }
}

void PuzzleScene::show(engine::Phase phase, engine::Group& view, const Params& params) {
    GameScene::show(phase, view, params);
}

void PuzzleScene::onResize() {
    if (resetButton) {
        resetButton->x = screenRight - (device.isWide ? 85 : 70);
        resetButton->y = screenTop + 70;
    }
}

void PuzzleScene::solve() {
    if (solving_) return;
    solving_ = true;
    if (!pdef_.solvedFlag.empty()) {
        steps.set(pdef_.solvedFlag);
        saveSteps();
    }
    if (resetButton) resetButton->isVisible = false;
    if (!pdef_.photoUsed.empty()) core.removeCameraPhoto(pdef_.photoUsed);
    if (!pdef_.cardUsed.empty()) inventory.removeItemFromInventory(pdef_.cardUsed);

    if (!pdef_.returning) {
        openInPlace();
        return;
    }
    if (backButton) backButton->isVisible = false;
    hud.hideAndBlock();
    if (pdef_.solveRumble) {
        rumbleShake();
    } else if (!pdef_.solveSound.empty()) {
        std::string sound = pdef_.solveSound;
        double factor = pdef_.solveFactor;
        if (pdef_.solveSoundDelay > 0) scheduler().after(pdef_.solveSoundDelay, [sound, factor] { core.playSoundFX(sound, 0, factor); });
        else core.playSoundFX(sound, 0, factor);
    }
    std::string parent = info().parent;
    const SceneInfo* p = findSceneInfo(parent);
    std::string parentMusic = p ? p->musicType : "";
    auto switchMusic = [parentMusic] {
        core.fadeOutAudioPuzzle();
        core.playAudioForMusicTypeDelay(parentMusic);
    };
    if (pdef_.musicBackAtOnce) switchMusic();
    Params params = pdef_.returnParam.empty() ? Params(nullptr) : Params{{pdef_.returnParam, true}};
    TimeMs fade = pdef_.returnFade;
    bool atOnce = pdef_.musicBackAtOnce;
    // Not tied to the visit: the controls are gone, so only this leaves the scene.
    auto leave = [parent, fade, params, switchMusic, atOnce] {
        if (!atOnce) switchMusic();
        core.fadeToScene(parent, fade, params);
    };
    if (pdef_.pause <= 0) leave();
    else scheduler().after(pdef_.pause, leave);
}

// ---------------------------------------------------------------- the guard

bool isPointList(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (auto& e : v)
        if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number()) return false;
    return true;
}

bool isNumberList(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

bool isBoolList(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (auto& e : v)
        if (!e.is_boolean()) return false;
    return true;
}

bool isRecordList(const json& v, size_t n, const std::vector<std::string>& numberKeys,
                  const std::vector<std::string>& stringKeys) {
    if (!v.is_array() || v.size() != n) return false;
    for (auto& e : v) {
        if (!e.is_object()) return false;
        for (auto& k : numberKeys)
            if (!e.contains(k) || !e[k].is_number()) return false;
        for (auto& k : stringKeys)
            if (!e.contains(k) || !e[k].is_string()) return false;
    }
    return true;
}

void settingsDefaultGuard(const std::string& key, bool (*valid)(const json&), const std::vector<std::string>& companions) {
    const json* current = settings.raw(key);
    if (current && (!valid || valid(*current))) return;
    auto defaults = tableSettingsDefaults();
    if (!defaults.contains(key)) return;
    settings.set(key, defaults[key]);
    for (auto& k : companions)
        if (defaults.contains(k)) settings.set(k, defaults[k]);
    saveSettings();
}

}  // namespace wh
