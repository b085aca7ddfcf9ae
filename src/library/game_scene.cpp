// The frame of every game scene.
#include "config.h"
#include "engine/audio.h"
#include "engine/controls.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/viewport.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_hud.h"
#include "library/library_inventory.h"
#include "library/library_message.h"
#include "library/scene_frame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace wh {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

namespace {

// The fast-travel tip's parts, by their height above the bottom edge.
constexpr double kTipPanelAbove = 274, kTipTextAbove = 370, kTipOkayAbove = 240;

// An empty name counts as an unset flag, so the optional flag fields of a definition can stay
// blank. That suits hiddenIf or takenFlag; where a blank must mean "no condition", as with shownIf
// or onlyIf, the caller tests for empty itself.
bool flagOn(const std::string& flag) { return !flag.empty() && steps.isSet(flag); }

// A misspelt scene name stops here with an exception, when the scene object is constructed, so the
// methods below use info_ without a null test.
const SceneInfo& lookUp(const std::string& name) {
    const SceneInfo* info = findSceneInfo(name);
    if (!info) throw std::logic_error("no scene named " + name + " in the scene table");
    return *info;
}

// The centre of a polygon's bounding box, where its shape is placed.
engine::Vec2 polygonCentre(const std::vector<engine::Vec2>& corners) {
    // Needs at least one corner; both callers test for an empty polygon first. The result is the
    // middle of the extents, not the average of the corners: (0,0), (10,0), (0,6) give (5,3).
    double xMin = corners[0].x, xMax = xMin, yMin = corners[0].y, yMax = yMin;
    for (auto& c : corners) {
        xMin = std::min(xMin, c.x);
        xMax = std::max(xMax, c.x);
        yMin = std::min(yMin, c.y);
        yMax = std::max(yMax, c.y);
    }
    return {(xMin + xMax) / 2, (yMin + yMax) / 2};
}

// The part of a convex polygon on one side of a line: the points p with
// inside(p), the crossings of its edges found by `cross`.
template <class Inside, class Cross>
std::vector<engine::Vec2> clipPolygon(const std::vector<engine::Vec2>& poly, Inside inside, Cross cross) {
    // Walks the edges in order, the last one closing back to the first corner, and keeps that
    // order in the result. A square from -10 to 10 cut at x >= 0 gives (0,-10), (10,-10), (10,10),
    // (0,10). An empty input stays empty.
    std::vector<engine::Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const engine::Vec2& a = poly[i];
        const engine::Vec2& b = poly[(i + 1) % poly.size()];
        if (inside(a)) out.push_back(a);
        // Calling cross only for corners on opposite sides also keeps its divisor from being zero,
        // since the two then differ in the coordinate being cut.
        if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    return out;
}

bool isCloseUpKind(SceneKind k) { return k == SceneKind::CloseUp || k == SceneKind::ClueCloseUp || k == SceneKind::Puzzle; }

// How far an edge strip lies from its place on a 4:3 screen: as far as its
// edge of the screen from the canvas's.
double edgeOffset(Edge edge) {
    // With the visible top at -40 a top strip moves by -40, upwards. A bottom strip moves by the
    // amount the visible bottom lies beyond the canvas height.
    if (edge == Edge::Top) return screenTop;
    if (edge == Edge::Bottom) return screenBottom - engine::kCanvasHeight;
    return 0;
}

// Where a strip moved with its edge answers a touch at height y: before the
// scene's other targets within kEdgeBand of the visible edge, along its whole
// length, and after them beyond, where it now lies over spots that keep
// their 4:3 places. A strip in its 4:3 place keeps the drawing order.
int edgeStripOrder(const engine::DisplayObject& strip, Edge edge, double y) {
    if (edgeOffset(edge) == 0) return 0;
    auto b = strip.canvasBounds();
    // The band starts at the strip's own edge when that lies inside the screen. With screenTop at
    // -40, a strip starting at -60 is measured from -40, one starting at -20 from -20.
    bool nearEdge = edge == Edge::Top ? y <= std::max(b.yMin, screenTop) + kEdgeBand
                                      : y >= std::min(b.yMax, screenBottom) - kEdgeBand;
    return nearEdge ? 1 : -1;
}

}  // namespace

// Turns the rectangle about its centre and trims it to the canvas. At 90 degrees a 200 by 100 area
// becomes 100 wide and 200 high. The trimming can add corners, one for each canvas edge at most,
// so the result has up to eight; it is empty when the area lies wholly outside.
std::vector<engine::Vec2> turnedArea(const Area& area, double degrees) {
    double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
    std::vector<engine::Vec2> corners;
    for (auto [dx, dy] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
        double x = dx * area.w, y = dy * area.h;
        corners.push_back({area.x + x * c - y * s, area.y + x * s + y * c});
    }
    // Cut along each edge of the canvas in turn.
    auto atX = [](double edge) {
        return [edge](const engine::Vec2& a, const engine::Vec2& b) {
            // Linear interpolation along the edge from a to b: for (-10,0) to (30,20) cut at x =
            // 0, y is 0 + 20 * 10 / 40 = 5.
            return engine::Vec2{edge, a.y + (b.y - a.y) * (edge - a.x) / (b.x - a.x)};
        };
    };
    auto atY = [](double edge) {
        return [edge](const engine::Vec2& a, const engine::Vec2& b) {
            return engine::Vec2{a.x + (b.x - a.x) * (edge - a.y) / (b.y - a.y), edge};
        };
    };
    corners = clipPolygon(corners, [](const engine::Vec2& p) { return p.x >= 0; }, atX(0));
    corners = clipPolygon(corners, [](const engine::Vec2& p) { return p.x <= kCanvasWidth; }, atX(kCanvasWidth));
    corners = clipPolygon(corners, [](const engine::Vec2& p) { return p.y >= 0; }, atY(0));
    corners = clipPolygon(corners, [](const engine::Vec2& p) { return p.y <= kCanvasHeight; }, atY(kCanvasHeight));
    return corners;
}

// The lookup reads the member name_, since the parameter has been moved from by then; name_ must
// therefore stay declared before info_.
GameScene::GameScene(std::string name) : name_(std::move(name)), info_(&lookUp(name_)) {}

// ---------------------------------------------------------------- lookups

std::shared_ptr<engine::Image> GameScene::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    return it == pictures_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::DisplayObject> GameScene::spot(const std::string& name) const {
    auto it = spots_.find(name);
    return it == spots_.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Image> GameScene::itemPicture(const std::string& item) const {
    auto it = itemPictures_.find(item);
    return it == itemPictures_.end() ? nullptr : it->second;
}

// itemPictures_ is keyed by the defined item, while itemName is what the picture really hands
// over, which differs for a half built as its joined card. This searches by the latter.
std::shared_ptr<engine::Image> GameScene::itemPictureGiving(const std::string& item) const {
    for (const ItemPicture& it : def_.items)
        if (auto img = itemPicture(it.item); img && img->itemName == item) return img;
    return nullptr;
}

void GameScene::setSpot(const std::string& name, bool on) {
    if (auto s = spot(name)) s->isVisible = on;
}

bool GameScene::spotOn(const std::string& name) const {
    auto s = spot(name);
    return s && s->isVisible;
}

// Pictures are shown and hidden by alpha, spots by isVisible. Running tweens are stopped first, or
// an earlier fade-out could finish later and undo the show. An unknown name is ignored, so callers
// may pass an optional picture's name unchecked.
void GameScene::showPicture(const std::string& name, TimeMs fade) {
    auto p = picture(name);
    if (!p) return;
    scheduler().cancelTweensOf(p.get());
    if (fade <= 0) p->alpha = 1;
    else scheduler().to(p, {.alpha = 1.0}, {.time = fade});
}

void GameScene::hidePicture(const std::string& name, TimeMs fade) {
    auto p = picture(name);
    if (!p) return;
    scheduler().cancelTweensOf(p.get());
    if (fade <= 0) p->alpha = 0;
    else scheduler().to(p, {.alpha = 0.0}, {.time = fade});
}

// The visit tag ties the timer to this visit: stopAmbient() cancels the tag on leaving, so a
// callback that uses the scene does not run after it is left.
engine::Handle GameScene::after(TimeMs delay, std::function<void()> fn) {
    return scheduler().after(delay, std::move(fn), visitTag_);
}

// Carries no visit tag, so the cancel on leaving does not cover it. The weak pointer to life_
// refers to the scene's lifetime without prolonging it.
engine::Handle GameScene::afterEvenIfLeft(TimeMs delay, std::function<void()> fn) {
    return scheduler().afterLasting(delay, std::move(fn), std::weak_ptr<const void>(life_));
}

// The change that brought the player here may still be running when the scene is shown. Its number
// was kept in shownAtChange_, so only a newer change counts as leaving.
bool GameScene::leaving() const { return core.changing() && core.latestChange() != shownAtChange_; }

namespace {
json rectOf(const engine::DisplayObject& o) {
    auto b = o.canvasBounds();
    auto r = [](double v) { return std::round(v * 100) / 100; };
    return {{"x", r(b.xMin)}, {"y", r(b.yMin)}, {"w", r(b.xMax - b.xMin)}, {"h", r(b.yMax - b.yMin)}};
}
}  // namespace

// Reports what a touch could reach right now: nothing until the scene is armed, then the declared
// spots, then the extra targets that still exist. Rectangles are the bounds on the canvas, so a
// polygon or circle is listed by its bounding box.
json GameScene::armedHotspots() const {
    json list = json::array();
    if (!armed_) return list;
    for (const HotSpot& hs : def_.hotspots) {
        auto s = spot(hs.name);
        if (!s || !engine::canTakeTouches(*s)) continue;
        json r = rectOf(*s);
        r["name"] = hs.name;
        if (hs.edge != Edge::None) r["edge"] = hs.edge == Edge::Top ? "top" : "bottom";
        list.push_back(r);
    }
    for (const auto& [name, weak] : touchTargets_) {
        auto o = weak.lock();
        if (!o || !engine::canTakeTouches(*o)) continue;
        json r = rectOf(*o);
        r["name"] = name;
        list.push_back(r);
    }
    return list;
}

// Doubles are recognised by object, not by name. The name is copied here, so it must be set before
// the call; the weak pointer leaves the object's lifetime to the view.
void GameScene::listTouchTarget(const std::shared_ptr<engine::DisplayObject>& object) {
    if (!object) return;
    for (const auto& [name, weak] : touchTargets_)
        if (weak.lock() == object) return;
    std::string name = object->name;
    // A hot spot a scene makes itself ("spot:door") is listed as a declared one.
    if (name.rfind("spot:", 0) == 0) name.erase(0, 5);
    touchTargets_.emplace_back(name, object);
}

json GameScene::visibleItems() const {
    json list = json::array();
    for (const ItemPicture& it : def_.items) {
        auto img = itemPicture(it.item);
        // Items are hidden through alpha, so visibility in the tree alone would also list those
        // already taken or not yet revealed.
        if (!img || img->alpha <= 0 || !img->visibleInTree()) continue;
        json r = rectOf(*img);
        r["item"] = img->itemName;
        list.push_back(r);
    }
    return list;
}

// ---------------------------------------------------------------- building

void GameScene::create(engine::Group& view, const Params& params) {
    // A scene object can be created more than once, so everything from an earlier round is dropped
    // before def_ is filled anew. The build steps below all read def_ and add to the view from
    // back to front: sky, backdrop, pictures and water, birds, items, spots, tip, back button.
    // Their order is therefore the drawing order.
    releaseOwnChannels();
    view_ = &view;
    visitTag_ = engine::scenes().visitTag();
    armed_ = false;
    birdsFlown_ = false;
    pictures_.clear();
    spots_.clear();
    itemPictures_.clear();
    itemNudges_.clear();
    takenThisVisit_.clear();
    touchTargets_.clear();
    water_.clear();
    birds_.clear();
    tip_.reset();
    backButton.reset();
    cloudStrips_.clear();
    def_ = define();

    if (def_.stillSky && !def_.clouds) {
        auto sky = engine::newImage(&view, "images/objects_core/obj_clouds_blue_bg.jpg", centerX, *def_.stillSky);
        sky->name = "cloudsSky";
        sky->yScale = def_.cloudsStretch;
    }
    // Each drifting sky: its still picture and the strip that drifts over it.
    std::vector<double> skies;
    if (def_.clouds) skies.push_back(*def_.clouds);
    if (def_.clouds && def_.moreClouds) skies.push_back(*def_.moreClouds);
    for (size_t i = 0; i < skies.size(); ++i) {
        // The first sky has no suffix and the second gets "2", as in "cloudStrip" and
        // "cloudStrip2". A second sky without a first is ignored.
        std::string suffix = i ? std::to_string(i + 1) : "";
        auto sky = engine::newImage(&view, "images/objects_core/obj_clouds_blue_bg.jpg", centerX, skies[i]);
        sky->name = "cloudsSky" + suffix;
        sky->yScale = def_.cloudsStretch;
        auto strip = engine::newImage(&view, "images/objects_core/obj_clouds_blue.jpg", 0, skies[i]);
        strip->name = "cloudStrip" + suffix;
        strip->yScale = def_.cloudsStretch;
        strip->alpha = 0;
        cloudStrips_.push_back(strip);
    }
    std::string backdrop = def_.backdrop.empty() ? "images/scenes/" + name_ + ".jpg" : def_.backdrop;
    auto bg = engine::newImage(&view, backdrop, centerX, centerY);
    bg->name = "backdrop";
    if (def_.waterUnderPictures) buildWater();
    buildPictures();
    if (!def_.waterUnderPictures) buildWater();
    buildAmbient();
    buildItems();
    buildHotspots();
    buildTip();
    buildBackButton();
    if (info_->kind == SceneKind::ClueCloseUp && def_.photoOnFirstVisit) clueCloseUp(info_->photoId, info_->photoFlag);
    // There are four ambience slots, so later entries stay silent; the same limit returns wherever
    // ambience is started or stopped. A channel of 0 means none was free, and such an entry is
    // skipped at the start.
    for (size_t i = 0; i < def_.ambience.size() && i < 4; ++i) {
        ambienceChannels_[i] = engine::audio().findFreeChannel(def_.ambience[i].fromChannel);
        ambiencePlaying_[i] = false;
    }
    onCreate(params);
    // The back button is left out because placeEdgeControls() has already added the shift to its
    // position; moving it here would count the shift twice. This comes after onCreate() so that
    // objects the scene adds itself move too.
    if (double dy = viewShift(); dy != 0) {
        for (auto& child : view.children)
            if (child != backButton) child->y += dy;
    }
    placeEdgeStrips();  // by the visible edges, whatever the view's shift
    applyState();
}

void GameScene::buildPictures() {
    for (const Picture& p : def_.pictures) {
        auto img = engine::newImage(view_, p.path, p.x, p.y);
        img->name = p.name;
        img->xScale = img->yScale = p.scale;
        img->anchorX = p.anchorX;
        img->anchorY = p.anchorY;
        pictures_[p.name] = img;
    }
}

void GameScene::buildItems() {
    for (const ItemPicture& it : def_.items) {
        auto img = engine::newImage(view_, it.path, it.x, it.y);
        img->name = "item:" + it.item;
        // The choice is made once, at creation. If the joinedIf flag is set by then, the picture
        // stands for the joined card and takeItem() will treat it so; with joinedApart it keeps
        // its own id and the joining happens at the take.
        bool joined = !it.joinedIf.empty() && steps.isSet(it.joinedIf) && !it.joinedApart;
        img->itemName = joined ? it.joinedItem : it.item;
        img->itemType = it.itemType;
        img->xScale = img->yScale = it.scale;
        // Inserting at the cover's own index pushes the cover one place up, so the item lies
        // directly beneath it. Without a cover the item stays on top of what has been built so
        // far.
        if (auto cover = picture(it.below)) {
            auto& children = view_->children;
            auto at = std::find(children.begin(), children.end(), cover);
            view_->insertAt(static_cast<size_t>(at - children.begin()), img);
        }
        itemPictures_[it.item] = img;
        std::string item = it.item;
        auto onlyWhen = it.onlyWhen;
        img->addTouchListener([this, item, onlyWhen](const TouchEvent& e) {
            if (!e.began() || !armed_) return false;
            if (onlyWhen && !onlyWhen()) return false;
            takeItem(item);
            return true;
        });
    }
}

// Hands an item over once. A picture that is still hidden cannot be taken unless `unseen` says so,
// and a set taken flag ends the call before anything changes, so a repeated call does not give the
// item twice.
void GameScene::takeItem(const std::string& item, bool unseen) {
    auto img = itemPicture(item);
    if (!img || (img->alpha <= 0 && !unseen)) return;
    for (const ItemPicture& it : def_.items) {
        if (it.item != item) continue;
        if (!it.takenFlag.empty() && steps.isSet(it.takenFlag)) return;
        // A reveal or a move still running would bring the picture back.
        scheduler().cancelTweensOf(img.get());
        // Items without a taken flag leave no saved trace, so this list is what tells itemTaken()
        // and revealItem() about them until the scene is created again.
        takenThisVisit_.push_back(item);
        if (!it.takeText.empty()) {
            // Taken while the scene keeps the overlay hidden, the text shows without it.
            if (hud.isShown()) message.show(core.getLangText(it.takeText));
            else message.showWithoutOverlay(core.getLangText(it.takeText));
        }
        // A half taken while its joinedIf flag is set turns into the whole: the other half leaves
        // the satchel and the joined item enters by id. Since the picture itself is not handed
        // over here, it has to be hidden by hand.
        if (it.joinedApart && steps.isSet(it.joinedIf)) {
            img->alpha = 0;
            inventory.removeItemFromInventory(it.otherHalf);
            inventory.addItemToInventory(it.joinedItem);
        } else {
            // A half built as the joined card takes the other half with it.
            if (img->itemName == it.joinedItem && !it.joinedItem.empty()) inventory.removeItemFromInventory(it.otherHalf);
            inventory.addItemToInventory(*img);
        }
        if (!it.takenFlag.empty()) {
            steps.set(it.takenFlag);
            saveSteps();
        }
        // Runs last, so the hook finds the satchel and the saved flag already up to date.
        if (it.afterTake) it.afterTake();
        return;
    }
}

bool GameScene::itemTaken(const std::string& item) const {
    if (std::find(takenThisVisit_.begin(), takenThisVisit_.end(), item) != takenThisVisit_.end()) return true;
    for (const ItemPicture& it : def_.items)
        if (it.item == item) return flagOn(it.takenFlag);
    return false;
}

// The result tells the caller whether there was anything to reveal: false for an unknown, removed
// or already taken item. With a fade the picture jumps to fromAlpha first and rises to 1 from
// there; without one it shows at once.
bool GameScene::revealItem(const std::string& item, TimeMs fade, double fromAlpha) {
    auto img = itemPicture(item);
    if (!img || img->removed() || itemTaken(item)) return false;
    scheduler().cancelTweensOf(img.get());
    if (fade <= 0) {
        img->alpha = 1;
    } else {
        img->alpha = fromAlpha;
        scheduler().to(img, {.alpha = 1.0}, {.time = fade});
    }
    return true;
}

void GameScene::buildHotspots() {
    for (size_t i = 0; i < def_.hotspots.size(); ++i) {
        const HotSpot& hs = def_.hotspots[i];
        std::shared_ptr<engine::DisplayObject> obj;
        // A polygon outranks a radius, and a radius outranks the rectangle, so a definition that
        // fills in several gets the first of these.
        if (!hs.polygon.empty()) obj = engine::newPolygon(view_, polygonCentre(hs.polygon).x, polygonCentre(hs.polygon).y, hs.polygon);
        else if (hs.radius > 0) obj = engine::newCircle(view_, hs.area.x, hs.area.y, hs.radius);
        else obj = engine::newRect(view_, hs.area.x, hs.area.y, hs.area.w, hs.area.h);
        obj->name = "spot:" + hs.name;
        // Puts the spot just under the lowest item, so that items win a touch where they overlap
        // it. With items at indices 2 and 3 the spot goes to 2 and they move up to 3 and 4.
        // Without items it stays on top.
        if (hs.underItems) {
            size_t lowest = view_->children.size();
            for (size_t k = 0; k < view_->children.size(); ++k)
                if (!view_->children[k]->itemName.empty()) lowest = std::min(lowest, k);
            view_->insertAt(lowest, obj);
        }
        // Spots are not drawn, yet must answer touches, hence the explicit hit-test setting.
        // Switching one off is done through isVisible instead.
        obj->alpha = 0;
        obj->isHitTestable = true;
        spots_[hs.name] = obj;
        obj->addTouchListener([this, i](const TouchEvent& e) {
            if (!e.began() || !armed_) return false;
            tapHotspot(def_.hotspots[i]);
            return true;
        });
    }
}

void GameScene::tapHotspot(const HotSpot& hs) {
    // The first answer present wins: the scene's own handler, an item use, a move, then a
    // description. A spot that defines both a handler and a move runs the handler alone.
    if (hs.onTap) hs.onTap();
    else if (hs.use) useItem(*hs.use);
    else if (hs.move) {
        // Works on a copy, because adding the offset to the definition itself would move the point
        // further with each tap.
        Move m = *hs.move;
        m.point.y += edgeOffset(hs.edge);  // an edge strip's: toward where it lies
        move(m);
    } else if (!hs.describe.empty()) message.show(core.getLangText(hs.describe), hs.describeTime);
}

void GameScene::buildBackButton() {
    // Close-ups and puzzles have the button by default; a definition can ask for it elsewhere or
    // turn it off here.
    bool wanted = def_.backButton.value_or(isCloseUpKind(info_->kind));
    if (!wanted) return;
    backButton = engine::newImage(view_, "images/hud/hud_btn_back.png", 0, 0);
    backButton->name = "btnBack";
    double s = device.isWide ? 0.7 : 0.8;
    backButton->xScale = backButton->yScale = s;
    listTouchTarget(backButton);
    backButton->addTouchListener([this](const TouchEvent& e) {
        if (!e.began() || !armed_) return false;
        back();
        return true;
    });
    placeEdgeControls();
}

void GameScene::back() {
    // The definition's target overrides the parent in the scene table. With neither, the tap does
    // nothing and makes no click.
    std::string target = def_.backTo.empty() ? info_->parent : def_.backTo;
    if (target.empty()) return;
    if (def_.backClick) core.playSoundFX("menuButtonClick");
    move(fadeTo(target));
}

void GameScene::buildTip() {
    // Only scenes with a hub flag get the tip. It is built at alpha 0 even if the flag is already
    // set; show() decides whether it appears.
    if (!*info_->hubFlag) return;
    tip_ = engine::newGroup(view_);
    tip_->name = "fastTravelTip";
    tip_->alpha = 0;
    tipPanel_ = engine::newImage(tip_.get(), "images/objects_core/obj_tooltip_map_button.png", centerX, 0);
    tipPanel_->name = "fastTravelTipPanel";
    tipPanel_->alpha = 0.7;
    // Swallows touches on the panel so that they do not reach the spots beneath it.
    tipPanel_->addTouchListener([](const TouchEvent&) { return true; });
    tipText_ = engine::newText(tip_.get(), {.text = core.getLangText("fastTravelPossible"), .x = centerX, .y = 0,
                                            .width = 634, .font = "Georgia.ttf", .fontSize = 26});
    tipText_->name = "tipText";
    tipText_->color = gameGold();
    // Centred where it is, the text keeps below the panel's top edge.
    const double roomAbove = tipPanel_->height() / 2 - (kTipTextAbove - kTipPanelAbove) - engine::kLabelMarginY;
    // The text's centre lies 370 - 274 = 96 above the panel's. A panel 300 high leaves 150 - 96 =
    // 54 up to its top edge, less the margin, and a centred text may be twice that high.
    tipText_->fitInto(0, 2 * roomAbove);
    tipOkay_ = engine::newImage(tip_.get(), "images/buttons/btn_okay.png", centerX, 0);
    tipOkay_->name = "tipOkay";
    tipOkayText_ = engine::newEmbossedText(tip_.get(), {.text = core.getLangText("btnOkay"), .x = centerX, .y = 0,
                                                        .font = "GeorgiaBold.ttf", .fontSize = 50});
    tipOkayText_->name = "tipOkayText";
    tipOkayText_->color = engine::Color::rgb255(148, 56, 4);
    tipOkayText_->embossHighlight = engine::Color::rgb255(223, 213, 171);
    tipOkayText_->embossShadow = engine::Color::rgb255(237, 233, 217);
    engine::fitLabelOnto(*tipOkayText_, *tipOkay_);
    // English uses the button picture, other languages the embossed label. Both are built and
    // placed, and the label is fitted to the picture even when the picture stays hidden.
    bool english = !core.langNotEnglish();
    tipOkay_->isVisible = english;
    tipOkayText_->isVisible = !english;
    auto okay = [this](const TouchEvent& e) {
        if (!e.began()) return true;
        if (!armed_) return true;
        closeTip();
        return true;
    };
    tipOkay_->addTouchListener(okay);
    tipOkayText_->addTouchListener(okay);
    listTouchTarget(tipOkay_);
    listTouchTarget(tipOkayText_);
    placeEdgeControls();
}

void GameScene::closeTip() {
    // Saving the hub flag keeps show() from bringing the tip up again. The fade-in may still be
    // running on a quick tap, so it is stopped before the fade-out starts.
    core.playSoundFX("menuButtonClick");
    steps.set(info_->hubFlag);
    saveSteps();
    scheduler().cancelTweensOf(tip_.get());
    scheduler().to(tip_, {.alpha = 0.0}, {.time = 200});
}

double GameScene::viewShift() const { return device.isWide ? def_.wideShift : 0; }

void GameScene::placeEdgeStrips() {
    for (const HotSpot& hs : def_.hotspots) {
        auto s = spot(hs.name);
        if (hs.edge == Edge::None || !s) continue;
        // Placed from the definition, not from the present position, so repeated calls do not add
        // up and the view shift applied in create() is overwritten.
        engine::Vec2 at = hs.polygon.empty() ? engine::Vec2{hs.area.x, hs.area.y} : polygonCentre(hs.polygon);
        s->x = at.x;
        s->y = at.y + edgeOffset(hs.edge);
        const engine::DisplayObject* strip = s.get();  // the strip holds the order, not the other way
        s->touchOrderAt = [strip, edge = hs.edge](double, double y) { return edgeStripOrder(*strip, edge, y); };
    }
    // An item picture cut by the visible top or bottom edge moves in just
    // enough to keep a fingertip (or its whole height) on screen.
    for (auto& [item, img] : itemPictures_) {
        if (img->parent() != view_) continue;  // moved into a layer of the scene's own
        double& nudge = itemNudges_[item];
        // The last nudge is taken back before the bounds are measured. Other changes to y made
        // since, such as the view shift, are kept, and a resize does not pile one nudge on
        // another.
        img->y -= nudge;
        nudge = 0;
        auto b = img->canvasBounds();
        if (b.yMax <= 0 || b.yMin >= engine::kCanvasHeight) continue;  // kept off the canvas on purpose
        // With the visible bottom at 768, 50 units needed and the picture's top at 740, the nudge
        // is 768 - 50 - 740 = -22, so the picture rises by 22. A picture smaller than the band
        // needs only its own height.
        double need = std::min(kEdgeBand, b.yMax - b.yMin);
        if (b.yMin > screenBottom - need) nudge = screenBottom - need - b.yMin;
        else if (b.yMax < screenTop + need) nudge = screenTop + need - b.yMax;
        img->y += nudge;
    }
}

void GameScene::placeEdgeControls(bool resized) {
    placeEdgeStrips();
    // The tests for null matter during creation: buildTip() calls this before the back button
    // exists, and many scenes have no tip.
    if (backButton) {
        double x = resized ? def_.backButtonXResized.value_or(def_.backButtonX) : def_.backButtonX;
        backButton->x = screenLeft + (device.isWide ? 85 : x);
        backButton->y = screenBottom - 175 + viewShift();
    }
    if (tip_) {
        tipPanel_->y = screenBottom - kTipPanelAbove;
        tipText_->y = screenBottom - kTipTextAbove;
        tipOkay_->y = screenBottom - kTipOkayAbove;
        tipOkayText_->y = screenBottom - kTipOkayAbove;
    }
    // buildTip() and buildBackButton() reach this before onCreate() has run, so the hook must not
    // rely on anything that onCreate() makes.
    onResize();
}

std::shared_ptr<engine::Group> GameScene::newLayer(const std::string& belowPicture) {
    auto layer = std::make_shared<engine::Group>();
    auto& children = view_->children;
    auto indexOf = [&](const engine::DisplayObject* o) {
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i].get() == o) return i;
        return children.size();
    };
    // A named picture gets the layer directly beneath it. Without a name the layer goes under the
    // lowest spot, tip or back button, so it does not cover them; a spot placed under the items
    // therefore pulls the layer below the items too. An unknown picture name leaves the layer on
    // top.
    size_t at = children.size();
    if (!belowPicture.empty()) {
        if (auto p = picture(belowPicture)) at = indexOf(p.get());
    } else {
        for (auto& [name, s] : spots_) at = std::min(at, indexOf(s.get()));
        if (tip_) at = std::min(at, indexOf(tip_.get()));
        if (backButton) at = std::min(at, indexOf(backButton.get()));
    }
    view_->insertAt(at, layer);
    return layer;
}

// ---------------------------------------------------------------- state

void GameScene::applyState() {
    // Runs at the end of create() and again before each showing, so flags changed elsewhere take
    // effect. It overwrites the alpha of every defined picture and item; a scene with its own
    // starting look has to set it in beforeShow(). For a picture, `hidden` or a set hiddenIf
    // outweighs shownIf.
    for (const Picture& p : def_.pictures) {
        auto img = picture(p.name);
        bool shown = !p.hidden && (p.shownIf.empty() || flagOn(p.shownIf)) && !flagOn(p.hiddenIf);
        img->alpha = shown ? 1 : 0;
    }
    for (const ItemPicture& it : def_.items) {
        auto img = itemPicture(it.item);
        bool shown = !flagOn(it.takenFlag) && (it.revealedBy.empty() || flagOn(it.revealedBy));
        img->alpha = shown ? 1 : 0;
    }
    for (const HotSpot& hs : def_.hotspots) {
        bool on = (hs.onlyIf.empty() || flagOn(hs.onlyIf)) && !flagOn(hs.offIf);
        setSpot(hs.name, on);
    }
}

// ---------------------------------------------------------------- phases

void GameScene::show(engine::Phase phase, engine::Group& view, const Params& params) {
    // Before the scene appears: draw from the flags, start what should already be moving, grant
    // the early rewards, then let the scene adjust the result. The rest waits until it is fully
    // shown.
    if (phase == engine::Phase::Will) {
        applyState();
        startAmbient(false);
        runRewards(params, true);
        beforeShow(params);
        return;
    }
    shownAtChange_ = core.latestChange();
    recordCurrentScene(name_, info_->musicType);
    if (*info_->mapKey) core.updateMap(info_->mapKey);
    resizeListener_ = engine::addResizeListener([this] { placeEdgeControls(true); });
    // From here on spots, items and buttons react; touches during the transition are ignored by
    // their listeners.
    armed_ = true;
    if (tip_ && !steps.isSet(info_->hubFlag)) {
        core.playSoundFX("flash1");
        scheduler().to(tip_, {.alpha = 1.0}, {.time = 500, .tag = visitTag_});
    }
    // A player who opens the map unprompted no longer needs the tip, so that tap sets the hub flag
    // too. The button belongs to the overlay and outlives the visit, which is why hide() removes
    // this listener.
    if (*info_->hubFlag && hud.btnMap) {
        std::string flag = info_->hubFlag;
        mapListener_ = hud.btnMap->addTouchListener([flag](const TouchEvent& e) {
            if (e.began() && !steps.isSet(flag)) {
                steps.set(flag);
                saveSteps();
            }
            return false;  // the map button opens the map as always
        });
    }
    startAmbient(true);
    if (def_.showOverlay) hud.show();
    runRewards(params, false);
    onShown(params);
}

void GameScene::hide(engine::Phase phase, engine::Group& view) {
    // All the work is done as leaving begins, with disarming first so that no tap starts something
    // new during the transition.
    if (phase != engine::Phase::Will) return;
    armed_ = false;
    if (resizeListener_) engine::removeResizeListener(resizeListener_);
    resizeListener_ = 0;
    if (mapListener_ && hud.btnMap) hud.btnMap->removeTouchListener(mapListener_);
    mapListener_ = 0;
    // Comes before stopAmbient(), so a timer the hook starts with after() is cancelled right away.
    // Work that must outlast the visit needs afterEvenIfLeft().
    beforeHide();
    stopAmbient();
    releaseOwnChannels();
    message.hide();
}

// Asking again with the same `from` returns the same channel until hide() gives it back. The
// result is 0 when none is free; that is not remembered, so a later call tries again.
int GameScene::ownChannel(int from) {
    for (auto& [f, c] : ownChannels_)
        if (f == from) return c;
    int channel = engine::audio().findFreeChannel(from);
    if (channel) {
        engine::audio().reserveChannel(channel);
        ownChannels_.push_back({from, channel});
    }
    return channel;
}

void GameScene::releaseOwnChannels() {
    for (auto& [f, c] : ownChannels_) engine::audio().releaseChannel(c);
    ownChannels_.clear();
}

void GameScene::runRewards(const Params& params, bool beforeShown) {
    for (const Reward& r : def_.rewards) {
        if (r.beforeShown != beforeShown) continue;
        const std::string& key = r.param.empty() ? r.cause : r.param;
        // Just the JSON value true counts as a request. The object test comes first because
        // looking up a key in another kind of value would throw.
        bool asked = params.is_object() && params.contains(key) && params[key] == true;
        if (!(asked || steps.isSet(r.cause)) || steps.isSet(r.effect)) continue;
        // Saved before the animation, so leaving halfway neither loses the reward nor repeats it.
        // If the cause is set and the effect is not, this entry grants it; the next finds the
        // effect set and skips it.
        steps.set(r.effect);
        saveSteps();
        if (r.animate) after(r.delay, r.animate);
    }
}

// ---------------------------------------------------------------- moves and items

void GameScene::move(const Move& m) { performMove(m, name_, *view_); }

void GameScene::useItem(const ItemUse& u) {
    // The answers are tried in a fixed order: already done, the right item, the scene's own
    // branch, a wrong item, the rattle, the description. A use without a flag never counts as
    // done, so the right item works each time.
    if (flagOn(u.flag)) {
        if (u.whenDone) u.whenDone();
        return;
    }
    if (!u.expects.empty() && currentSelectedItem == u.expects) {
        if (!u.flag.empty()) {
            steps.set(u.flag);
            saveSteps();
        }
        if (u.keepsItem) inventory.clearSelectedItem();
        else inventory.removeItemFromInventory(u.expects);
        if (!u.sound.empty()) {
            if (u.soundDelay > 0) {
                // Copied because the timer may fire after the ItemUse reference has ended. As a
                // visit timer it is dropped if the player leaves before the delay is over.
                std::string sound = u.sound;
                double factor = u.factor;
                after(u.soundDelay, [sound, factor] { core.playSoundFX(sound, 0, factor); });
            } else {
                core.playSoundFX(u.sound, 0, u.factor);
            }
        }
        for (auto& p : u.showPictures) showPicture(p, u.fadeTime);
        for (auto& p : u.hidePictures) hidePicture(p, u.fadeTime);
        for (auto& s : u.spotsOn) setSpot(s, true);
        for (auto& s : u.spotsOff) setSpot(s, false);
        if (!u.text.empty()) message.show(core.getLangText(u.text));
        if (u.afterUse) u.afterUse();
        return;
    }
    // A true result means the scene has dealt with the tap. It is asked before the wrong-item
    // text, so it can accept items other than the expected one.
    if (u.ownBranch && u.ownBranch()) return;
    if (!currentSelectedItem.empty()) {
        message.wrongItem();
        return;
    }
    if (u.rattle) {
        lockedRattle(*u.rattle, u.rattlePicture);
        return;
    }
    if (!u.describe.empty()) message.show(core.getLangText(u.describe), u.describeTime);
}

void GameScene::lockedRattle(RattleKind kind, const std::string& pictureName) {
    struct Style {
        const char* text;
        const char* sound;
        double factor;
        bool everyTap;
        TimeMs flash;
    };
    // The rows are indexed by the value of RattleKind, so their order must match the enum; a new
    // kind needs its row in the same place.
    static const Style styles[] = {
        {"chestIsLocked", "chestLocked", 1, false, 150},
        {"crateNailedShut", "hole1CrateShut", 2, true, 100},
        {"chestIsLocked", "hole1CrateShut", 2, true, 100},
        {"", "locked", 1, true, 100},
    };
    const Style& s = styles[static_cast<int>(kind)];
    if (*s.text) message.show(core.getLangText(s.text));
    auto p = picture(pictureName);
    // A picture already lit counts as a flash in progress. For the first row, 150 ms up and 150 ms
    // down, taps in that time start no second flash and make no sound, since its everyTap is
    // false; the other rows sound on each tap.
    bool flashStarts = p && p->alpha <= 0;
    if (flashStarts) {
        TimeMs t = s.flash;
        scheduler().to(p, {.alpha = 1.0}, {.time = t, .onComplete = [p, t] {
            scheduler().to(p, {.alpha = 0.0}, {.time = t});
        }});
    }
    if (s.everyTap || flashStarts) core.playSoundFX(s.sound, 0, s.factor);
}

void GameScene::blast(const Blast& b) {
    // The result is saved before anything is seen, so leaving during the fuse still counts as
    // blasted.
    steps.set(b.flag);
    saveSteps();
    hud.hideUntouchable();
    for (auto& s : b.spots) setSpot(s, false);
    core.playSoundFX("strikeMatch");
    inventory.clearSelectedItem();  // the flint stays
    after(b.fuseDelay, [b] {
        if (b.fuse) b.fuse->play();
        core.playSoundFX(b.fuseSound, 0, b.fuseFactor);
    });
    // Fuse and bang are both timed from the tap, the smoke from the bang: with a bangDelay of 3000
    // and a smokeTime of 1000 the spots and overlay return at 4000. The Blast is captured by value
    // because these steps run after the call has returned.
    after(b.bangDelay, [this, b] {
        hidePicture(b.charge);
        if (b.fuse) b.fuse->alpha = 0;
        if (b.explosion) {
            b.explosion->alpha = 0.6;
            b.explosion->play();
        }
        if (b.shake > 0) core.shakeScreen(*view_, 60, b.shake);
        core.playSoundFX(b.bangSound, 0, b.bangFactor);
        hidePicture(b.obstacle, 500);
        after(b.smokeTime, [this, b] {
            if (b.explosion) b.explosion->alpha = 0;
            for (auto& s : b.spots) setSpot(s, true);
            hud.show();
        });
    });
}

void GameScene::turnKey(const KeyTurn& k) {
    inventory.removeItemFromInventory(k.item);
    steps.set(k.flag);
    saveSteps();
    // Without the button the player cannot go back during the 1200 ms before the scene changes.
    if (backButton) backButton->isVisible = false;
    hud.hideUntouchable();
    core.playSoundFX("toolInSlot");
    // The key fades in until 250, turns from 300 to 800, and the scene starts to fade at 1200, so
    // each step has finished before the next begins.
    showPicture(k.picture, 250);
    std::string pictureName = k.picture;
    after(300, [this, pictureName] {
        core.playSoundFX("mainDeck1Key");
        if (auto p = picture(pictureName)) scheduler().to(p, {.rotation = 90.0}, {.time = 500});
    });
    std::string to = k.to;
    bool music = k.puzzleMusicOut;
    after(1200, [to, music] {
        core.fadeToScene(to, 650);
        if (music) core.switchSoundtrack("puzzle", "ship");
    });
}

void GameScene::rumbleShake(int moves, int amplitude) {
    core.shakeScreen(*view_, moves, amplitude);
    core.playSoundFX("rumble", 0, 0.5);
    core.playSoundFX("rumble2", 0, 2);
}

std::shared_ptr<engine::Group> GameScene::tooltip(const std::string& pictureFile, double x, double y,
                                                 const std::string& textKey, double textWidth, double textDx,
                                                 double fontSize) {
    // The group is returned invisible; slideTooltipIn() or the caller brings it in. Picture and
    // text are placed relative to the group, so moving it moves both.
    auto g = engine::newGroup(view_);
    g->name = "tip:" + textKey;
    g->x = x;
    g->y = y;
    g->alpha = 0;
    auto picture = engine::newImage(g.get(), pictureFile, 0, 0);
    picture->name = "tipPicture";
    auto t = engine::newText(g.get(), {.text = core.getLangText(textKey), .x = textDx, .y = 0, .width = textWidth,
                                       .font = "Georgia.ttf", .fontSize = fontSize});
    t->name = "tipText";
    t->color = {0, 0, 0, 1};
    t->fitInto(0, picture->height() - 2 * engine::kLabelMarginY);
    return g;
}

void GameScene::slideTooltipIn(const std::shared_ptr<engine::Group>& tip, double toX, TimeMs delay, TimeMs fade) {
    // The timer and the tween's end each hold the tip weakly, so a tip dropped in the meantime
    // just ends the chain. With a delay of 500 and a fade of 300 the slide runs from 800 to 1800.
    std::weak_ptr<engine::Group> weak = tip;
    after(delay, [weak, toX, fade] {
        auto t = weak.lock();
        if (!t) return;
        scheduler().to(t, {.alpha = 1.0}, {.time = fade, .onComplete = [weak, toX] {
            if (auto t2 = weak.lock()) scheduler().to(t2, {.x = toX}, {.time = 1000, .easing = engine::Easing::InOutBack});
        }});
    });
}

// ---------------------------------------------------------------- ambient effects

void GameScene::buildWater() {
    // Picture files are numbered from 1. The frames of all waters go into one flat list in
    // definition order, which startWater() relies on to find its own.
    for (const WaterFrames& w : def_.water) {
        for (int f = 1; f <= w.frames; ++f) {
            auto img = engine::newImage(view_, w.prefix + std::to_string(f) + w.extension, w.x, w.y);
            img->name = "water" + std::to_string(f);
            img->alpha = (f == 1 && w.firstShown) ? 1 : 0;
            water_.push_back(img);
        }
    }
}

void GameScene::buildAmbient() {
    // Each slot gets two pictures at the same random place, a perched bird and a flying one, and
    // flyOff() swaps them. The flying one stays invisible until then.
    if (def_.birds) {
        static const char* perchedPictures[] = {"images/objects_core/obj_bird_1.png", "images/objects_core/obj_bird_2.png",
                                                "images/objects_core/obj_bird_3.png"};
        for (const BirdSlot& slot : def_.birds->slots) {
            double x = engine::randomInt(slot.xMin, slot.xMax), y = engine::randomInt(slot.yMin, slot.yMax);
            Bird b;
            b.flying = engine::newSprite(view_, def_.birds->sheet, 138, 102, 14, 300);
            b.flying->x = x;
            b.flying->y = y;
            b.flying->xScale = b.flying->yScale = def_.birds->scale;
            b.flying->isVisible = false;
            b.perched = engine::newImage(view_, perchedPictures[engine::randomInt(0, 2)], x, y);
            b.perched->name = "bird";
            b.perched->xScale = b.perched->yScale = def_.birds->scale;
            b.perched->addTouchListener([this](const TouchEvent& e) {
                if (!e.began() || !armed_) return false;
                flyOff();
                return true;
            });
            b.targetX = slot.targetX;
            birds_.push_back(b);
        }
    }
}

void GameScene::startWater(size_t index) {
    // Skips the frames of the waters before this one: with 3 and 4 frames, index 1 starts at 3 and
    // takes entries 3 to 6.
    size_t first = 0;
    for (size_t w = 0; w < index; ++w) first += static_cast<size_t>(def_.water[w].frames);
    const WaterFrames& spec = def_.water[index];
    TimeMs step = spec.step;
    int n = spec.frames;
    bool onePass = spec.onePass;
    auto frames = std::vector<std::shared_ptr<engine::Image>>(water_.begin() + static_cast<long>(first),
                                                              water_.begin() + static_cast<long>(first) + n);
    // The function schedules itself again through a weak pointer, as a strong one inside it would
    // keep it alive for good. waterCycles_ owns it between steps and a running tween holds it
    // until its end, so stopping needs both the list cleared and the tweens cancelled.
    auto cycle = std::make_shared<std::function<void(int)>>();
    std::weak_ptr<std::function<void(int)>> weak = cycle;
    if (spec.crossFade) {
        // i: the frame to fade in now; the one before it fades out.
        *cycle = [frames, step, n, weak](int i) {
            auto self = weak.lock();
            if (!self) return;
            // Adding n keeps the index from going negative: with 4 frames, frame 0 follows (0 + 3)
            // % 4 = 3.
            int prev = (i + n - 1) % n;
            if (frames[prev]->alpha > 0) scheduler().to(frames[prev], {.alpha = 0.0}, {.time = step});
            scheduler().to(frames[i], {.alpha = 1.0}, {.time = step, .onComplete = [self, i, n] { (*self)((i + 1) % n); }});
        };
        waterCycles_.push_back(cycle);
        (*cycle)(1 % n);
        return;
    }
    *cycle = [frames, step, n, weak, onePass](int i) {
        auto self = weak.lock();
        if (!self) return;
        if (onePass) {
            // 0 to n-1 fade the frames in, n to 2n-1 fade them out from the last.
            if (i >= 2 * n) return;
            // With 3 frames, calls 0, 1, 2 bring in frames 0, 1, 2; call 3 fades out 6 - 1 - 3 =
            // 2, call 5 fades out frame 0, and call 6 ends the pass.
            auto frame = frames[i < n ? i : 2 * n - 1 - i];
            scheduler().to(frame, {.alpha = i < n ? 1.0 : 0.0}, {.time = step, .onComplete = [self, i] { (*self)(i + 1); }});
            return;
        }
        if (i < n) {
            scheduler().to(frames[i], {.alpha = 1.0}, {.time = step, .onComplete = [self, i] { (*self)(i + 1); }});
            return;
        }
        // With all frames up, the lower ones are cut at once and the last alone fades out before
        // the round starts again at 0. A round of 3 frames thus takes 4 steps.
        for (int k = 0; k < n - 1; ++k) frames[k]->alpha = 0;
        scheduler().to(frames[n - 1], {.alpha = 0.0}, {.time = step, .onComplete = [self] { (*self)(0); }});
    };
    waterCycles_.push_back(cycle);
    (*cycle)(0);
}

void GameScene::startAmbient(bool onceShown) {
    // Called twice for each showing. Water, birds and the chirp begin before the scene appears,
    // the clouds once it is there, and each ambience entry chooses its moment through its own
    // onceShown.
    if (!onceShown) {
        for (size_t w = 0; w < def_.water.size(); ++w) startWater(w);
        if (def_.birds) {
            birdsFlown_ = false;
            // 1 leaves all birds perched, 2 keeps one or two, 3 none. Two birds are drawn
            // independently for 2, so both draws may hit the same one. The draw needs at least one
            // slot in the definition.
            int choice = def_.birds->allPerch ? 1 : engine::randomInt(1, 3);
            if (choice == 2) {
                for (auto& b : birds_) b.perched->isVisible = false;
                birds_[engine::randomInt(0, static_cast<int>(birds_.size()) - 1)].perched->isVisible = true;
                birds_[engine::randomInt(0, static_cast<int>(birds_.size()) - 1)].perched->isVisible = true;
            } else if (choice == 3) {
                for (auto& b : birds_) b.perched->isVisible = false;
            }
            if (choice != 3) after(engine::randomInt(1600, 4000), [this] { flyOff(); });
        }
        if (def_.birdChirp) {
            after(engine::randomInt(1000, 5000), [] {
                static const char* calls[] = {"ambienceBirds1", "ambienceBirds2", "ambienceBirds3"};
                core.playSoundFX(calls[engine::randomInt(0, 2)], 0, 2);
            });
        }
    } else {
        for (auto& strip : cloudStrips_) {
            scheduler().to(strip, {.alpha = 1.0}, {.time = 100});
            // From x = 0 this takes 200 seconds for 1024 units, about 5 a second. stopAmbient()
            // halts the drift wherever it has got to.
            scheduler().to(strip, {.x = 1024.0}, {.time = 200000});
        }
    }
    for (size_t i = 0; i < def_.ambience.size() && i < 4; ++i) {
        const Ambience& a = def_.ambience[i];
        if (a.onceShown != onceShown || !ambienceChannels_[i]) continue;
        // An entry whose flag is not yet set stays silent here; startAmbience() can bring it in
        // later in the visit.
        if (!a.onlyIf.empty() && !steps.isSet(a.onlyIf)) continue;
        core.playSoundOnChannel(a.sound, ambienceChannels_[i], settings.getNumber("soundVolume") * a.factor, -1, a.fadeIn);
        ambiencePlaying_[i] = true;
    }
}

void GameScene::flyOff() {
    // Both a tap and the timer can call this, and a tap on one bird sends them all, so the first
    // call wins.
    if (birdsFlown_) return;
    birdsFlown_ = true;
    core.playSoundFX("birdsChirpingFlying", 0, 0.3);
    // Staggers the take-off by slot and repeats after three: the fourth bird waits 100 ms like the
    // first. A delay of 0 flies at once, without a timer.
    static const TimeMs slotDelay[] = {100, 0, 200};
    TimeMs flight = def_.birds ? def_.birds->flightTime : 1500;
    for (size_t i = 0; i < birds_.size(); ++i) {
        if (!birds_[i].perched->isVisible) continue;
        // A copy shares the two pictures, so the delayed flight does not depend on birds_ staying
        // unchanged.
        Bird b = birds_[i];
        auto fly = [b, flight] {
            if (b.perched->removed()) return;
            b.perched->isVisible = false;
            b.flying->isVisible = true;
            b.flying->play();
            scheduler().to(b.flying, {.x = b.targetX, .y = -10.0, .xScale = 0.2, .yScale = 0.2}, {.time = flight});
        };
        if (slotDelay[i % 3] == 0) fly();
        else after(slotDelay[i % 3], fly);
    }
}

void GameScene::stopAmbient() {
    // Timers go first, so that none can start a new tween once the sweep below has run.
    scheduler().cancelTag(visitTag_);
    waterCycles_.clear();
    // The scene's own tweens stop, but for those of a step that runs on after
    // leaving; the view itself may be sliding or zooming.
    engine::forEachObject([](engine::DisplayObject& o) { scheduler().cancelTweensOf(&o, engine::Spare::Lasting); },
                          view_);
    for (auto& b : birds_) {
        b.perched->removeAllTouchListeners();
        b.flying->pause();
    }
    // Must follow the sweep, which would otherwise cancel these fades as well.
    for (auto& strip : cloudStrips_) scheduler().to(strip, {.alpha = 0.0}, {.time = 100});
    for (size_t i = 0; i < def_.ambience.size() && i < 4; ++i) {
        // Entries that did not start are left alone, as another sound may be using their channel.
        // Clearing the mark lets the next visit start the entry again.
        if (ambiencePlaying_[i]) core.fadeOutAudioChannel(ambienceChannels_[i], def_.ambience[i].fadeOut);
        ambiencePlaying_[i] = false;
    }
}

void GameScene::startAmbience(size_t index) {
    // Starts one entry in mid-visit, whatever its onlyIf flag says. A second call while it plays
    // changes nothing, so callers need not keep track.
    if (index >= def_.ambience.size() || index >= 4 || ambiencePlaying_[index] || !ambienceChannels_[index]) return;
    const Ambience& a = def_.ambience[index];
    core.playSoundOnChannel(a.sound, ambienceChannels_[index], settings.getNumber("soundVolume") * a.factor, -1, a.fadeIn);
    ambiencePlaying_[index] = true;
}

}  // namespace wh
