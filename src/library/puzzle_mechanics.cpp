/*
 * Holds the controls that puzzles share: tiles to swap, stones to toggle, a dial, a notched slider
 * and loose tiles dragged onto slots. Each is set up by build from a spec and then driven by its
 * touch listeners, which ask the scene before a new move begins. The grids and loose tiles read
 * their layout from the settings and save it through the scene, while the dial and slider report
 * through callbacks. The listeners capture the control's address, so a built control must stay in
 * place for as long as its pictures can be touched.
 */
#include "library/puzzle_mechanics.h"

#include "config.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "library/library_core.h"

#include <algorithm>
#include <cmath>

namespace wh {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

// ---------------------------------------------------------------- swap grid

void SwapTileGrid::build(PuzzleScene& scene, engine::Group& parent, SwapGridSpec spec) {
    scene_ = &scene;
    spec_ = std::move(spec);
    selected_ = 0;
    tiles.clear();
    // Tile n stands at positions_[n - 1]. Swaps change the positions, while the order of tiles
    // stays fixed.
    positions_ = settings.getPoints(spec_.layoutKey, spec_.homes.size());
    for (size_t i = 0; i < spec_.homes.size(); ++i) {
        int tile = static_cast<int>(i) + 1;
        auto img = engine::newImage(&parent, spec_.picture(tile), positions_[i].x, positions_[i].y);
        img->name = "tile" + std::to_string(tile);
        scene.listTouchTarget(img);
        img->addTouchListener([this, tile](const TouchEvent& e) {
            if (e.began() && scene_->acceptsMoves()) tap(tile);
            return true;
        });
        tiles.push_back(img);
    }
    glow = engine::newImage(&parent, spec_.glowPicture, 0, 0);
    glow->name = "tileGlow";
    glow->isVisible = false;
}

// The first tap selects, a second on the same tile deselects, and one on another tile swaps the
// two. selected_ is 0 for none, which works because tiles are numbered from 1.
void SwapTileGrid::tap(int tile) {
    if (tile < 1 || tile > static_cast<int>(tiles.size())) return;
    if (selected_ == 0) {
        core.playSoundFX(spec_.selectSound, 0, spec_.soundFactor);
        glow->x = positions_[tile - 1].x;
        glow->y = positions_[tile - 1].y;
        glow->isVisible = true;
        glow->toFront();
        selected_ = tile;
        return;
    }
    if (tile == selected_) {
        core.playSoundFX(spec_.selectSound, 0, spec_.soundFactor);
        glow->isVisible = false;
        selected_ = 0;
        return;
    }
    core.playSoundFX(spec_.swapSound, 0, spec_.soundFactor);
    // With tile 1 at A and tile 2 at B, positions_[0] becomes B and positions_[1] becomes A; then
    // both pictures are moved to match.
    std::swap(positions_[tile - 1], positions_[selected_ - 1]);
    for (int t : {tile, selected_}) {
        tiles[t - 1]->x = positions_[t - 1].x;
        tiles[t - 1]->y = positions_[t - 1].y;
    }
    glow->isVisible = false;
    selected_ = 0;
    // Saved before the test, so the final layout is stored whatever onSolved does next.
    save();
    if (solvedLayout() && spec_.onSolved) spec_.onSolved();
}

// Compares exactly, without a tolerance. That works because swaps exchange whole points and never
// calculate new ones, but the stored layout must use the very coordinates of the homes.
bool SwapTileGrid::solvedLayout() const {
    for (size_t i = 0; i < spec_.homes.size(); ++i)
        if (!(positions_[i] == spec_.homes[i])) return false;
    return true;
}

void SwapTileGrid::save() {
    json layout = json::array();
    for (auto& p : positions_) layout.push_back({p.x, p.y});
    scene_->saveLayout(layout);
}

void SwapTileGrid::resetToStart() {
    // Takes whatever layout the settings hold at this moment and saves nothing itself.
    positions_ = settings.getPoints(spec_.layoutKey, spec_.homes.size());
    for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->x = positions_[i].x;
        tiles[i]->y = positions_[i].y;
    }
    glow->isVisible = false;
    selected_ = 0;
}

// ---------------------------------------------------------------- toggle grid

void ToggleGrid::build(PuzzleScene& scene, engine::Group& parent, ToggleGridSpec spec) {
    scene_ = &scene;
    spec_ = std::move(spec);
    stones.clear();
    size_t n = spec_.cells.size();
    state_.assign(n, false);
    // The layout is stored either as 0 and 1 or as booleans. save writes the form chosen by the
    // same flag, so reading and writing have to change together.
    if (spec_.numeric) {
        auto values = settings.getNumbers(spec_.layoutKey, n);
        for (size_t i = 0; i < n; ++i) state_[i] = values[i] != 0;
    } else {
        state_ = settings.getBools(spec_.layoutKey, n);
    }
    outStones.clear();
    // Made before the stones, so they lie beneath them, each with the opposite alpha of its stone.
    // Without outPicture the list stays empty, which tap allows for.
    if (spec_.outPicture)
        for (size_t i = 0; i < n; ++i) {
            auto out = engine::newImage(&parent, spec_.outPicture(static_cast<int>(i) + 1), spec_.cells[i].x, spec_.cells[i].y);
            out->alpha = state_[i] ? 0 : 1;
            outStones.push_back(out);
        }
    for (size_t i = 0; i < n; ++i) {
        int stone = static_cast<int>(i) + 1;
        auto img = engine::newImage(&parent, spec_.picture(stone), spec_.cells[i].x, spec_.cells[i].y);
        img->name = "stone" + std::to_string(stone);
        img->alpha = state_[i] ? 1 : 0;
        img->isHitTestable = true;  // every stone takes touches, shown or hidden
        scene.listTouchTarget(img);
        img->addTouchListener([this, stone](const TouchEvent& e) {
            if (e.began() && scene_->acceptsMoves()) tap(stone);
            return true;
        });
        stones.push_back(img);
    }
}

void ToggleGrid::tap(int stone) {
    // Stone 0 turns into the largest size_t value, so the one check below refuses it along with
    // numbers that are too high.
    size_t i = static_cast<size_t>(stone - 1);
    if (i >= state_.size()) return;
    state_[i] = !state_[i];
    auto img = stones[i];
    scheduler().cancelTweensOf(img.get());
    // Reads the state when it runs. With testAfterFade that is after the 200 ms fade, so stones
    // toggled in the meantime count too; otherwise it is after the save and onToggle.
    auto test = [this] {
        if (solvedLayout() && spec_.onSolved) spec_.onSolved();
    };
    scheduler().to(img, {.alpha = state_[i] ? 1.0 : 0.0},
                   {.time = 200, .onComplete = spec_.testAfterFade ? std::function<void()>(test) : nullptr});
    if (i < outStones.size()) {
        scheduler().cancelTweensOf(outStones[i].get());
        scheduler().to(outStones[i], {.alpha = state_[i] ? 0.0 : 1.0}, {.time = 200});
    }
    core.playSoundFX(state_[i] ? spec_.inSound : spec_.outSound, 0, spec_.soundFactor);
    save();
    if (spec_.onToggle) spec_.onToggle();
    if (!spec_.testAfterFade) test();
}

bool ToggleGrid::solvedLayout() const {
    // A pattern of another length never counts as solved, which also keeps the loop inside both
    // lists.
    if (spec_.pattern.size() != state_.size()) return false;
    for (size_t i = 0; i < state_.size(); ++i)
        if (state_[i] != spec_.pattern[i]) return false;
    return true;
}

void ToggleGrid::save() {
    json layout = json::array();
    for (bool b : state_) {
        if (spec_.numeric) layout.push_back(b ? 1 : 0);
        else layout.push_back(b);
    }
    scene_->saveLayout(layout);
}

// ---------------------------------------------------------------- dial

double wrapAngle(double degrees) {
    // Brings a finite angle into 0 up to but not including 360: -90 gives -90 + 360 = 270, and 725
    // gives 725 - 720 = 5.
    double d = degrees - 360.0 * std::floor(degrees / 360.0);
    if (d >= 360 || d == 0) d = 0;  // rounding at the edge, and no -0
    return d;
}

// Leaves 360 as it is, so the result runs from 0 to 360 with both ends included; 361 becomes 1.
double Dial::normalise(double d) {
    if (d > 360 || d < 0) d = wrapAngle(d);
    return d;
}

// From 360 upwards the result is exactly 0, so 365 gives 0 where wholeTurn gives 5. Below 0 a
// single turn is added: -10 gives 350.
double Dial::wrap(double d) {
    if (d < 0) d += 360;
    if (d >= 360) d = 0;
    return d;
}

// Keeps the remainder of any number of turns: 725 gives 5 and -370 gives 350. std::fmod keeps the
// sign of its first argument, hence the added turn, and would return NaN for an infinite angle,
// hence the first check.
double Dial::wholeTurn(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360;
    if (d >= 360) d -= 360;  // -1e-14 + 360 rounds to 360
    return d;
}

void Dial::build(PuzzleScene& scene, DialSpec spec) {
    scene_ = &scene;
    spec_ = std::move(spec);
    focus_ = false;
    // Channel 0 means no tick sound; touch tests for it before each use.
    channel_ = scene.ownChannel(spec_.tickChannelFrom);
    spec_.touched->addTouchListener([this](const TouchEvent& e) { return touch(e); });
    scene.listTouchTarget(spec_.touched);
}

// Changes only the object that turns; the listener stays on spec_.touched. An object must be set
// before the player can turn the dial, since a drag uses it directly.
void Dial::setTurned(std::shared_ptr<engine::DisplayObject> turned) { spec_.turned = std::move(turned); }

double Dial::angle() const { return spec_.turned ? spec_.turned->rotation : 0; }
void Dial::setAngle(double degrees) {
    if (spec_.turned) spec_.turned->rotation = degrees;
}

bool Dial::touch(const TouchEvent& e) {
    if (e.began()) {
        // With turnsWhenSolved only a busy scene refuses the press; otherwise acceptsMoves
        // decides.
        if (spec_.turnsWhenSolved ? scene_->busy() : !scene_->acceptsMoves()) return true;
        engine::setFocus(spec_.touched.get());
        focus_ = true;
        x1_ = e.x;
        y1_ = e.y;
        return true;
    }
    // Moves and releases count only after a press that was accepted.
    if (!focus_) return true;
    if (e.phase == TouchPhase::Moved) {
        // The turn is the change of the finger's angle around the centre. With the centre at 0, 0,
        // a move from 1, 0 to 0, 1 goes from 0 to 90 degrees, so the dial turns by 90 and each
        // coupled object by 90 times its factor.
        double a1 = std::atan2(y1_ - spec_.centre.y, x1_ - spec_.centre.x) * 180 / M_PI;
        double a2 = std::atan2(e.y - spec_.centre.y, e.x - spec_.centre.x) * 180 / M_PI;
        double turn = a2 - a1;
        auto& t = spec_.turned;
        t->rotation += turn;
        for (auto& [obj, factor] : spec_.coupled) obj->rotation += factor * turn;
        // At most one of these forms applies, in this order of precedence. With none set the angle
        // can leave the range of one turn until the release.
        if (spec_.wholeTurns) {
            t->rotation = wholeTurn(t->rotation);
            for (auto& [obj, factor] : spec_.coupled) obj->rotation = wholeTurn(obj->rotation);
        } else if (spec_.wrapForm) {
            t->rotation = wrap(t->rotation);
            for (auto& [obj, factor] : spec_.coupled) obj->rotation = wrap(obj->rotation);
        } else if (spec_.normaliseEveryMove) {
            t->rotation = normalise(t->rotation);
            for (auto& [obj, factor] : spec_.coupled) obj->rotation = normalise(obj->rotation);
        }
        // The next move is measured from here, so each one adds only its own step.
        x1_ = e.x;
        y1_ = e.y;
        if (channel_ && !spec_.tickSound.empty()) {
            auto& a = engine::audio();
            a.setVolume(channel_, std::min(1.0, settings.getNumber("soundVolume") * spec_.tickFactor));
            // Started only when the channel is silent; otherwise each move would begin the sound
            // anew.
            if (!a.isPlaying(channel_)) core.playSoundOnChannel(spec_.tickSound, channel_, a.volume(channel_), 0);
        }
        if (spec_.onMove) spec_.onMove(t->rotation);
        return true;
    }
    // The touch ends: the focus goes back in every case; a cancel does
    // nothing more, so a dial can never hold the game.
    engine::clearFocus();
    focus_ = false;
    if (spec_.stopTickOnRelease && channel_) engine::audio().stop(channel_);
    if (e.phase == TouchPhase::Cancelled) return true;
    auto& t = spec_.turned;
    // The other two forms have already corrected the angle during the moves.
    if (spec_.normaliseOnRelease && !spec_.wrapForm && !spec_.wholeTurns) {
        t->rotation = normalise(t->rotation);
        for (auto& [obj, factor] : spec_.coupled) obj->rotation = normalise(obj->rotation);
    }
    if (spec_.onRelease) spec_.onRelease(t->rotation);
    return true;
}

// ---------------------------------------------------------------- notched slider

void NotchedSlider::build(PuzzleScene& scene, SliderSpec spec, std::shared_ptr<engine::DisplayObject> handle,
                          std::shared_ptr<engine::DisplayObject> strip, double start,
                          std::function<void(double)> onRelease, std::function<void(double)> onSnap) {
    scene_ = &scene;
    spec_ = std::move(spec);
    handle_ = std::move(handle);
    // Without a strip the handle takes the touches itself, so handle_ has to be set first.
    strip_ = strip ? std::move(strip) : handle_;
    onRelease_ = std::move(onRelease);
    onSnap_ = std::move(onSnap);
    focus_ = snapped_ = false;
    reached_.reset();
    setPosition(start);
    scene.listTouchTarget(strip_);
    strip_->addTouchListener([this](const TouchEvent& e) { return touch(e); });
}

// Places the handle at once and calls no callback. position_ is the place of rest from which the
// next drag is measured.
void NotchedSlider::setPosition(double notch) {
    position_ = notch;
    if (spec_.vertical) handle_->y = notch;
    else handle_->x = notch;
}

// Finds the last band that starts at or before c, so bandStarts must ascend, and notches must not
// be empty. With starts 0, 100 and 200 and a track end of 300, 150 lies in band 1 and gives
// notches[1], while 310 gives none. If band 1 has the end 140, 150 gives none either.
std::optional<double> NotchedSlider::notchFor(double c) const {
    if (spec_.bandStarts.empty() || c < spec_.bandStarts.front() || c > spec_.trackEnd) return std::nullopt;
    size_t band = 0;
    for (size_t i = 0; i < spec_.bandStarts.size(); ++i)
        if (c >= spec_.bandStarts[i]) band = i;
    if (band < spec_.bandEnds.size() && c > spec_.bandEnds[band]) return std::nullopt;  // between two bands
    return spec_.notches[std::min(band, spec_.notches.size() - 1)];
}

// Moves only the picture; position_ is left to the caller.
void NotchedSlider::moveHandle(double to, TimeMs time) {
    scheduler().cancelTweensOf(handle_.get());
    if (spec_.vertical) scheduler().to(handle_, {.y = to}, {.time = time});
    else scheduler().to(handle_, {.x = to}, {.time = time});
}

// Works in two ways. With snapOnRelease the handle follows the finger and settles on a notch at
// the end; without it the handle goes from notch to notch during the drag.
bool NotchedSlider::touch(const TouchEvent& e) {
    double finger = spec_.vertical ? e.y : e.x;
    if (e.began()) {
        if (!scene_->acceptsMoves()) return true;
        engine::setFocus(strip_.get());
        focus_ = true;
        snapped_ = false;
        reached_.reset();
        handleStart_ = position_;
        fingerStart_ = finger;
        return true;
    }
    if (!focus_) return true;
    if (e.phase == TouchPhase::Moved) {
        if (spec_.snapOnRelease) {
            // Keeps the distance between finger and handle: at rest on 100, pressed at 110 and
            // moved to 130, the handle goes to 120.
            double c = handleStart_ + (finger - fingerStart_);
            double lo = spec_.bandStarts.empty() ? c : spec_.bandStarts.front();
            double hi = spec_.trackEnd;
            if (spec_.clampToTrack) c = std::clamp(c, lo, hi);
            // Without clampToTrack a point off the track is passed over, so the handle stays at
            // its last place inside.
            if (spec_.clampToTrack || (c > lo && c < hi)) {
                if (spec_.vertical) handle_->y = c;
                else handle_->x = c;
            }
            return true;
        }
        // Here the finger's own place counts, not its distance from the press. onSnap_ is called
        // for each move over a band, even when the notch is the same as before.
        if (auto n = notchFor(finger)) {
            moveHandle(*n, spec_.snapTime);
            snapped_ = true;
            reached_ = *n;
            if (onSnap_) onSnap_(*n);
        }
        return true;
    }
    // End or cancel: the same release work.
    engine::clearFocus();
    focus_ = false;
    if (spec_.snapOnRelease) {
        double c = spec_.vertical ? handle_->y : handle_->x;
        auto n = notchFor(c);
        if (!n) n = c < spec_.bandStarts.front() ? spec_.notches.front() : spec_.notches.back();
        moveHandle(*n, 50);
        core.playSoundFX(spec_.notchSound, 0, spec_.notchFactor);
        // The notch is stored and reported at once, while the handle still slides for 50 ms.
        position_ = *n;
        if (onRelease_) onRelease_(position_);
        return true;
    }
    if (snapped_) core.playSoundFX(spec_.notchSound, 0, spec_.notchFactor);
    // Kept because reached_ is cleared before the callback runs. A drag that met no notch leaves
    // position_ alone, makes no sound and reports nothing.
    bool wrote = reached_.has_value();
    if (wrote) position_ = *reached_;
    snapped_ = false;
    reached_.reset();
    if (onRelease_ && wrote) onRelease_(position_);
    return true;
}

// ---------------------------------------------------------------- loose tiles

void LooseTiles::build(PuzzleScene& scene, engine::Group& parent, LooseTilesSpec spec) {
    scene_ = &scene;
    spec_ = std::move(spec);
    tiles.clear();
    positions_ = settings.getPoints(spec_.layoutKey, tileCount());
    drags_.assign(positions_.size(), Drag{});
    for (size_t i = 0; i < positions_.size(); ++i) {
        auto img = engine::newImage(&parent, spec_.picture(static_cast<int>(i) + 1), positions_[i].x, positions_[i].y);
        img->name = "looseTile" + std::to_string(i + 1);
        scene.listTouchTarget(img);
        int index = static_cast<int>(i);
        img->addTouchListener([this, index](const TouchEvent& e) { return touch(index, e); });
        tiles.push_back(img);
    }
}

// Drags one tile. A drop near a free slot stores and saves that slot; after any other drop the
// tile slides back to its stored position.
bool LooseTiles::touch(int i, const TouchEvent& e) {
    auto& tile = tiles[i];
    if (e.began()) {
        if (!scene_->acceptsMoves()) return true;
        engine::setFocus(tile.get(), e.id);
        // A tile caught while it slides (back or onto a slot) stops where it
        // is and follows the finger from there.
        scheduler().cancelTweensOf(tile.get());
        // Takes the place where the tile is seen, which during a slide differs from positions_.
        drags_[i] = {tile->x, tile->y};
        core.playSoundFX(spec_.sound, 0, spec_.pickFactor);
        tile->xScale = tile->yScale = 1.2;
        tile->toFront();
        return true;
    }
    if (engine::focusObject() != tile.get()) {
        // A touch that began elsewhere and ends here only knocks on the tile.
        if (e.phase == TouchPhase::Ended && !engine::focusObject()) core.playSoundFX(spec_.sound, 0, spec_.dropFactor);
        return true;
    }
    if (e.phase == TouchPhase::Moved) {
        // Each axis is checked by itself, so a finger past the side edge still moves the tile up
        // and down. With the mark at 200, a press at 210 and the finger at 260, the tile goes to
        // 250.
        if (e.x > screenLeft && e.x < screenRight) tile->x = drags_[i].markX + (e.x - e.xStart);
        if (e.y > screenTop && e.y < screenBottom) tile->y = drags_[i].markY + (e.y - e.yStart);
        return true;
    }
    // Ended and cancelled touches both come here, so a cancelled drag drops the tile as well.
    engine::clearFocus();
    core.playSoundFX(spec_.sound, 0, spec_.dropFactor);
    tile->xScale = tile->yScale = 1;
    for (auto& slot : spec_.slots) {
        // Both distances must be below the limit: with 30, a tile 29 off on each axis snaps and
        // one 30 off on either does not.
        if (std::fabs(tile->x - slot.x) >= spec_.snapDistance || std::fabs(tile->y - slot.y) >= spec_.snapDistance) continue;
        // The dragged tile's own entry is included, so the slot it came from counts as taken; the
        // slide at the end then returns it there without a save.
        bool taken = false;
        for (auto& p : positions_)
            if (p == slot) taken = true;
        if (taken) continue;
        positions_[i] = slot;
        scheduler().to(tile, {.x = slot.x, .y = slot.y}, {.time = 100});
        json layout = json::array();
        for (auto& p : positions_) layout.push_back({p.x, p.y});
        // Saved before afterDrop, which can therefore rely on the new layout while the tile is
        // still sliding.
        scene_->saveLayout(layout);
        if (spec_.afterDrop) spec_.afterDrop();
        return true;
    }
    scheduler().to(tile, {.x = positions_[i].x, .y = positions_[i].y}, {.time = 200});
    if (spec_.afterDrop) spec_.afterDrop();
    return true;
}

void LooseTiles::resetToStart() {
    positions_ = settings.getPoints(spec_.layoutKey, tileCount());
    for (size_t i = 0; i < tiles.size() && i < positions_.size(); ++i) {
        // A slide still running would carry the tile away from its restored place. The scale is
        // reset too, for a tile that was enlarged in the hand.
        scheduler().cancelTweensOf(tiles[i].get());
        tiles[i]->x = positions_[i].x;
        tiles[i]->y = positions_[i].y;
        tiles[i]->xScale = tiles[i]->yScale = 1;
    }
}

// ---------------------------------------------------------------- miniature

std::shared_ptr<engine::Group> miniatureGroup(engine::Group& parent, double x, double y, double scaleX, double scaleY) {
    // Children keep their full-size coordinates and the group shrinks them: with scaleX 0.5 a
    // child at 100 appears at x + 50 in the parent.
    auto g = engine::newGroup(&parent);
    g->name = "miniature";
    g->x = x;
    g->y = y;
    g->xScale = scaleX;
    g->yScale = scaleY;
    return g;
}

}  // namespace wh
