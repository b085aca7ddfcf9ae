// The world map: the painted map under its tile covers, cleared where the
// player has been, a pulsing marker on the place the player came from,
// panning by drag, two zoom buttons, the map button back to the last game
// scene, and fast travel to the visited hubs.
#include "config.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/state.h"
#include "scenes/front/map_common.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace wh {

namespace {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

constexpr double kControlAlphaUsable = 0.8;
constexpr double kControlAlphaDimmed = 0.3;
// A touch that ends this close to where it began (both axes, bounds included) is a tap.
constexpr double kTapSlop = 5;

class SceneMap : public ToolScreen {
public:
    json describe() const override {
        json cleared = json::array();
        for (int n = 1; n <= kTileCount; ++n)
            if (covers_[n] && covers_[n]->alpha <= 0) cleared.push_back(n);
        return {{"scale", scale_},
                {"groupX", mapGroup_ ? mapGroup_->x : 0},
                {"groupY", mapGroup_ ? mapGroup_->y : 0},
                {"clearedTiles", cleared},
                {"markerTile", markerTile_},
                {"centerPoint", {centerPointX, centerPointY}}};
    }

protected:
    // The zoom buttons and each visited place that fast travel leads to.
    void addTouchTargets(json& list) const override {
        for (auto* b : {btnZoomIn_.get(), btnZoomOut_.get()})
            if (b && engine::canTakeTouches(*b)) list.push_back(touchTarget(b->name, *b));
        if (!mapGroup_) return;
        const double s = scale_, gx = mapGroup_->x, gy = mapGroup_->y;
        for (const Hub& hub : hubs()) {
            if (!mapScenes.isVisited(hub.key)) continue;
            Point c = tileCentre(hub.tile);
            double cx = c.x * s + gx, cy = c.y * s + gy;
            list.push_back(touchTarget("mapPlace:" + hub.key, cx - kHubHalfWidth * s, cy - kHubHalfHeight * s,
                                       cx + kHubHalfWidth * s, cy + kHubHalfHeight * s));
        }
    }

    void build(engine::Group& view, const engine::Params&) override {
        // A zoom tween cut short by leaving the map never reports its end, so
        // the lock is cleared on every entry.
        zoomLock_ = false;
        dragging_ = false;
        scale_ = savedMapScale();

        mapGroup_ = engine::newGroup(&view);
        mapGroup_->name = "groupMap";
        mapGroup_->xScale = mapGroup_->yScale = scale_;
        mapGroup_->addTouchListener([this](const TouchEvent& e) { return onMapTouch(e); });
        auto dragListener = [this](const TouchEvent& e) { return onMapTouch(e); };

        // Six pictures, three across and two down, each a sixth of the map.
        const double pw = kMapWidth / 3, ph = kMapHeight / 2;
        for (int i = 0; i < 6; ++i) {
            double cx = pw / 2 + pw * (i % 3), cy = ph / 2 + ph * (i / 3);
            auto pic = engine::newImageRect(mapGroup_.get(), "images/map/map_" + std::to_string(i + 1) + ".jpg", pw,
                                            ph, cx, cy);
            pic->name = "mapPicture" + std::to_string(i + 1);
            pic->addTouchListener(dragListener);
        }

        // A cover on every tile: the mask on the location tiles, a dark
        // rectangle elsewhere; a visited key clears its covers.
        covers_.assign(kTileCount + 1, nullptr);
        std::vector<bool> isLocation(kTileCount + 1, false);
        for (const MapLocation& row : mapLocations()) isLocation[row.tile] = true;
        for (int n = 1; n <= kTileCount; ++n) {
            Point c = tileCentre(n);
            std::shared_ptr<engine::DisplayObject> cover;
            if (isLocation[n]) {
                cover = engine::newImageRect(mapGroup_.get(), "images/map/mask.png", kTileWidth, kTileHeight, c.x, c.y);
            } else {
                auto rect = engine::newRect(mapGroup_.get(), c.x, c.y, kTileWidth, kTileHeight);
                rect->fill = {0, 0, 0, 1};
                rect->alpha = 0.6;
                cover = rect;
            }
            cover->name = "mapCover" + std::to_string(n);
            cover->addTouchListener(dragListener);
            covers_[n] = cover;
        }
        for (int n : clearedTiles(mapScenes)) covers_[n]->alpha = 0;

        // The marker, above every cover.
        marker_ = engine::newGroup(mapGroup_.get());
        marker_->name = "mapMarker";
        glow_ = engine::newImage(marker_.get(), "images/map/glow.png", 0, 0);
        glow2_ = engine::newImage(marker_.get(), "images/map/glow2.png", 0, 0);
        glow2_->xScale = glow2_->yScale = 1.2;
        glow_->alpha = glow2_->alpha = 0;
        glow_->addTouchListener(dragListener);
        glow2_->addTouchListener(dragListener);
        markerTile_ = 0;
        if (const MapLocation* row = locationOfScene(settings.getString("currentScene"))) {
            markerTile_ = row->tile;
            Point c = tileCentre(row->tile);
            marker_->x = c.x;
            marker_->y = c.y;
        }

        // The controls, anchored to the screen edges.
        btnMapShadow_ = engine::newImage(&view, "images/hud/hud_bg_shadow_right.png", 0, 0);
        btnMap_ = closeButton(&view, "images/hud/hud_map.png", "mapBtnClose");
        btnMap_->xScale = btnMap_->yScale = 0.4;
        btnZoomIn_ = engine::newImage(&view, "images/map/btn_zoom_in.png", 0, 0);
        btnZoomIn_->name = "mapBtnZoomIn";
        btnZoomOut_ = engine::newImage(&view, "images/map/btn_zoom_out.png", 0, 0);
        btnZoomOut_->name = "mapBtnZoomOut";
        for (auto* b : {btnZoomIn_.get(), btnZoomOut_.get()}) {
            b->xScale = b->yScale = 0.6;
            b->alpha = kControlAlphaUsable;
        }
        if (scale_ > 0.9) btnZoomIn_->alpha = kControlAlphaDimmed;
        if (scale_ < 0.3) btnZoomOut_->alpha = kControlAlphaDimmed;
        btnZoomIn_->addTouchListener([this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) zoom(+0.1);
            return true;
        });
        btnZoomOut_->addTouchListener([this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) zoom(-0.1);
            return true;
        });

        // The view opens centred on the marker, within the pan limits.
        centerPointX = marker_->x;
        centerPointY = marker_->y;
        mapGroup_->x = clampX(centerX - centerPointX * scale_);
        mapGroup_->y = clampY(centerY - centerPointY * scale_);
    }

    void willShow(engine::Group&, const engine::Params&) override { pulseIn(); }

    void didShow() override { scheduler().to(btnMap_, {.xScale = 1.0, .yScale = 1.0}, {.time = 400}); }

    void willHide() override {
        scheduler().cancelTweensOf(glow_.get());
        scheduler().cancelTweensOf(glow2_.get());
        if (dragging_ && engine::focusObject() == mapGroup_.get()) engine::clearFocus();
        dragging_ = false;
    }

    // The places of the controls at the screen edges, on entry and after every resize.
    void place() override {
        btnMapShadow_->x = btnMap_->x = screenRight - 45;
        btnMapShadow_->y = btnMap_->y = screenBottom - 50;
        btnZoomIn_->x = screenLeft + 55;
        btnZoomOut_->x = screenLeft + 130;
        btnZoomIn_->y = btnZoomOut_->y = screenBottom - 55;
    }

    // Only at full size: not during the grow-in.
    bool mayClose() const override { return btnMap_->xScale == 1; }

    void closing() override {
        scheduler().cancelTweensOf(btnMap_.get());
        scheduler().to(btnMap_, {.xScale = 0.4, .yScale = 0.4}, {.time = 400});
        core.playSoundFX("mapOpen", 0, 0.3);
    }

private:
    // Module state, kept for the whole run.
    bool zoomLock_ = false;

    // The visit.
    double scale_ = kDefaultMapScale;
    bool dragging_ = false;
    int dragTouch_ = 0;
    double startX_ = 0, startY_ = 0, offsetX_ = 0, offsetY_ = 0;
    int markerTile_ = 0;
    std::shared_ptr<engine::Group> mapGroup_, marker_;
    std::shared_ptr<engine::Image> glow_, glow2_;
    std::shared_ptr<engine::Image> btnMap_, btnMapShadow_, btnZoomIn_, btnZoomOut_;
    std::vector<std::shared_ptr<engine::DisplayObject>> covers_;

    // Pan limits: each edge of the map comes at most one scaled tile inside
    // the screen. Raised to the lower limit first, then lowered to the upper,
    // so the upper one wins where they cross.
    double clampX(double x) const {
        double lo = kCanvasWidth - (kMapWidth + kTileWidth) * scale_;
        double hi = kTileWidth * scale_;
        return std::min(std::max(x, lo), hi);
    }
    double clampY(double y) const {
        double lo = kCanvasHeight - (kMapHeight + kTileHeight) * scale_ - screenTop;
        double hi = screenTop + kTileHeight * scale_;
        return std::min(std::max(y, lo), hi);
    }

    // The marker pulse: both glows in over 1000 ms, out over 1000 ms, again.
    void pulseIn() {
        scheduler().to(glow_, {.alpha = 1.0}, {.time = 1000});
        scheduler().to(glow2_, {.alpha = 1.0}, {.time = 1000, .onComplete = [this] { pulseOut(); }});
    }
    void pulseOut() {
        scheduler().to(glow_, {.alpha = 0.0}, {.time = 1000});
        scheduler().to(glow2_, {.alpha = 0.0}, {.time = 1000, .onComplete = [this] { pulseIn(); }});
    }

    bool onMapTouch(const TouchEvent& e) {
        if (!armed()) return true;
        switch (e.phase) {
            case TouchPhase::Began:
                if (dragging_) return true;
                dragging_ = true;
                dragTouch_ = e.id;
                engine::setFocus(mapGroup_.get(), e.id);
                startX_ = e.x;
                startY_ = e.y;
                offsetX_ = e.x - mapGroup_->x;
                offsetY_ = e.y - mapGroup_->y;
                break;
            case TouchPhase::Moved:
                if (!dragging_ || e.id != dragTouch_) return true;
                mapGroup_->x = clampX(e.x - offsetX_);
                mapGroup_->y = clampY(e.y - offsetY_);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled: {
                if (!dragging_ || e.id != dragTouch_) return true;
                dragging_ = false;
                engine::clearFocus();
                // The held centre follows the finger's whole travel, also
                // where the limits held the map back.
                centerPointX += (startX_ - e.x) / scale_;
                centerPointY += (startY_ - e.y) / scale_;
                if (std::abs(e.x - startX_) <= kTapSlop && std::abs(e.y - startY_) <= kTapSlop) fastTravel(e.x, e.y);
                break;
            }
        }
        return true;
    }

    void setZoomAlphas(double in, double out) {
        btnZoomIn_->alpha = in;
        btnZoomOut_->alpha = out;
    }

    void zoom(double step) {
        if (!takesTaps()) return;
        double next = scale_ + step;
        if (step < 0 && next < 0.19) return;
        if (step > 0 && next > 1) return;
        if (zoomLock_) return;
        zoomLock_ = true;
        if (step < 0) {
            if (next < 0.3) btnZoomOut_->alpha = kControlAlphaDimmed;
            else setZoomAlphas(kControlAlphaUsable, kControlAlphaUsable);
        } else {
            if (next > 0.9) btnZoomIn_->alpha = kControlAlphaDimmed;
            else setZoomAlphas(kControlAlphaUsable, kControlAlphaUsable);
        }
        scale_ = next;
        settings.set("mapScale", next);
        core.saveSettings();
        double tx = clampX(centerX - centerPointX * next);
        double ty = clampY(centerY - centerPointY * next);
        scheduler().cancelTweensOf(mapGroup_.get());
        scheduler().to(mapGroup_, {.x = tx, .y = ty, .xScale = next, .yScale = next},
                       {.time = 200, .easing = engine::Easing::Linear, .onComplete = [this] { zoomLock_ = false; }});
    }

    // A tap on a visited hub travels there through a white flash with the
    // hub's soundtrack; a tap anywhere else does nothing at all.
    void fastTravel(double px, double py) {
        // Closing or travelling: the map takes no more taps.
        if (leaving()) return;
        const double s = scale_, gx = mapGroup_->x, gy = mapGroup_->y;
        for (const Hub& hub : hubs()) {
            if (!mapScenes.isVisited(hub.key)) continue;
            Point c = tileCentre(hub.tile);
            double cx = c.x * s + gx, cy = c.y * s + gy;
            if (px < cx - kHubHalfWidth * s || px > cx + kHubHalfWidth * s) continue;
            if (py < cy - kHubHalfHeight * s || py > cy + kHubHalfHeight * s) continue;
            travel(hub);
            return;
        }
    }

    void travel(const Hub& hub) {
        startLeaving();
        btnZoomIn_->alpha = btnZoomOut_->alpha = btnMap_->alpha = 0;  // the shadow stays
        core.playSoundFX("button3", 0, 1);
        core.playSoundFX("mapOpen", 0, 0.3);
        core.fadeOutAudioMenu();
        core.fadeOutAudioIsland();
        core.fadeOutAudioShip();
        core.fadeOutAudioPuzzle();
        scheduler().after(200, [] { core.playSoundFX("flash1", 0, 1); });
        core.playAudioForMusicTypeDelay(hub.musicType, 1200);
        core.fadeWhiteToScene(hub.scene, 800);
    }
};

[[maybe_unused]] const bool stateKey = addToolStateKey("scene_map", "map");

}  // namespace

static engine::SceneRegistrar registrar("scene_map", [] { return std::make_unique<SceneMap>(); });

}  // namespace wh
