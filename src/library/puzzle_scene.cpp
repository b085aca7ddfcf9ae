/*
 * Runs the shared life of a puzzle board, from building its reset button to the sequence that
 * follows a solve, and supplies the predicates that judge saved layouts. Creation takes the
 * puzzle's definition first, and the later steps read their flags, keys and timings from that
 * copy. Progress lives in two stores: the layout in the settings and the solved flag in the steps,
 * each saved as soon as it is written. The predicates keep no state and answer false for a value
 * of the wrong shape.
 */
#include "library/puzzle_scene.h"

#include "config.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "tables/table_scenes.h"

#include <algorithm>
#include <cmath>

namespace wh {

using engine::scheduler;

// A puzzle with an empty solved flag never counts as solved, so only the busy lock can stop its
// moves.
bool PuzzleScene::solved() const { return !pdef_.solvedFlag.empty() && steps.isSet(pdef_.solvedFlag); }

void PuzzleScene::saveLayout(const json& layout) {
    if (pdef_.layoutKey.empty()) return;
    settings.set(pdef_.layoutKey, layout);
    saveSettings();
}

void PuzzleScene::create(engine::Group& view, const Params& params) {
    // The definition comes before anything that calls solved() or saveLayout(), since both read
    // it. Clearing the two locks and the old button lets the same scene object be created again.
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
            // The start layouts are written and saved before resetBoard() runs, so an override can
            // rebuild the board from the settings.
            if (!pdef_.layoutKey.empty()) settings.set(pdef_.layoutKey, startLayout(pdef_.layoutKey));
            for (auto& k : pdef_.companionKeys) settings.set(k, startLayout(k));
            saveSettings();
            // A reset during a move's animation must release the lock, or the board would go on
            // refusing moves.
            busy_ = false;
            resetBoard();
            return true;
        });
        // The button was made at 0, 0 and gets its real place only here.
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
    // A second call would use up the clue and schedule the return again. Only create() clears this
    // guard; a reset leaves it set.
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
        // The sound and factor are captured by value because the callback runs after this function
        // has returned.
        if (pdef_.solveSoundDelay > 0) scheduler().after(pdef_.solveSoundDelay, [sound, factor] { core.playSoundFX(sound, 0, factor); });
        else core.playSoundFX(sound, 0, factor);
    }
    // Solved by a last move's late test while the player is already on the
    // way out (Back, or an overlay button): the change under way takes the
    // player away, and no second return follows it.
    if (leaving()) return;
    std::string parent = info().parent;
    const SceneInfo* p = findSceneInfo(parent);
    std::string parentMusic = p ? p->musicType : "";
    if (pdef_.musicBackAtOnce) core.switchSoundtrack("puzzle", parentMusic);
    Params params = pdef_.returnParam.empty() ? Params(nullptr) : Params{{pdef_.returnParam, true}};
    TimeMs fade = pdef_.returnFade;
    bool atOnce = pdef_.musicBackAtOnce;
    // Not tied to the visit: the controls are gone, so only this leaves the scene.
    auto leave = [parent, fade, params, parentMusic, atOnce] {
        // The fade is requested before the music switches, unless musicBackAtOnce has already
        // switched it at the solve.
        core.fadeToScene(parent, fade, params);
        if (!atOnce) core.switchSoundtrack("puzzle", parentMusic);
    };
    if (pdef_.pause <= 0) leave();
    else scheduler().after(pdef_.pause, leave);
}

// ---------------------------------------------------------------- pieces of the layout checks

bool isPointList(const json& v, size_t n) {
    // The size is tested exactly, so a layout with too few or too many entries fails.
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
        // The object test must precede the key lookups. Extra keys in a record are allowed.
        if (!e.is_object()) return false;
        for (auto& k : numberKeys)
            if (!e.contains(k) || !e[k].is_number()) return false;
        for (auto& k : stringKeys)
            if (!e.contains(k) || !e[k].is_string()) return false;
    }
    return true;
}

bool isAngle(const json& v) { return v.is_number() && v.get<double>() >= 0 && v.get<double>() <= 360; }

bool isAngleList(const json& v, size_t n) {
    // The number check runs first and settles the length; an empty list passes when n is 0.
    return isNumberList(v, n) && std::all_of(v.begin(), v.end(), [](const json& e) { return isAngle(e); });
}

bool isOneOf(const json& v, const std::vector<double>& values) {
    // The comparison is exact, with no tolerance for rounding.
    return v.is_number() && std::find(values.begin(), values.end(), v.get<double>()) != values.end();
}

bool isListOf(const json& v, size_t n, const std::vector<double>& values) {
    return isNumberList(v, n) && std::all_of(v.begin(), v.end(), [&](const json& e) { return isOneOf(e, values); });
}

// Compares every pair once. With the default null as free, [3, null, null] passes and [3, 3, null]
// fails.
bool noTwoAlike(const json& v, const json& free) {
    if (!v.is_array()) return false;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t k = i + 1; k < v.size(); ++k)
            if (v[i] == v[k] && v[i] != free) return false;
    return true;
}

bool rearrangesStart(const json& v, std::string_view key) {
    const json& start = startLayout(key);
    if (!v.is_array() || !start.is_array() || v.size() != start.size()) return false;
    // Sorted copies are compared, so order is ignored but repeats count: against a start of [1, 1,
    // 2], [2, 1, 1] passes and [1, 2, 2] fails.
    std::vector<json> a(v.begin(), v.end()), b(start.begin(), start.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

bool isHistory(const json& v, size_t most, double low, double high) {
    if (!v.is_array() || v.size() > most) return false;
    return std::all_of(v.begin(), v.end(), [&](const json& e) {
        if (!e.is_number()) return false;
        const double d = e.get<double>();
        // Equality with its floor marks a whole number, so 3.0 passes and 2.5 fails. An empty
        // history is accepted.
        return d >= low && d <= high && d == std::floor(d);
    });
}

}  // namespace wh
