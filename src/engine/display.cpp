/*
 * Keeps the tree of drawn objects and answers the questions asked of it: where an object lies,
 * whether it is visible, and which objects a touch reaches. Transforms and alpha are not stored
 * for the canvas but worked out on demand by climbing the parent pointers, while drawing and hit
 * testing carry them down from the stage. Groups own their children through shared pointers and
 * children point back with a plain pointer, so the two must change together, which insertAt and
 * detach see to. Removal is final: a removed object loses its listeners and cannot be inserted
 * again. Texts measure themselves only when a size is asked for, and keep the result until a
 * setter discards it.
 */
#include "engine/display.h"

#include "engine/renderer.h"
#include "engine/scheduler.h"
#include "engine/text_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// ---------------------------------------------------------------- objects

DisplayObject::~DisplayObject() = default;

// Descendants are marked too but stay in their group's list, so a removed group keeps its contents
// for whoever still holds it.
void DisplayObject::markRemoved() {
    removed_ = true;
    listeners_.clear();
    if (isGroup()) {
        for (auto& child : static_cast<Group*>(this)->children) child->markRemoved();
    }
}

void DisplayObject::removeSelf() {
    // Keep ourselves alive while the parent lets go of us.
    ObjectPtr keep = shared_from_this();
    // A root or an object already detached has no parent; it is then only marked.
    if (parent_) parent_->detach(this);
    markRemoved();
}

// Reorders the list directly instead of detaching and inserting again, so parent_ stays valid
// throughout. The front is the end of the list, because children are drawn in list order.
void DisplayObject::moveInParent(bool front) {
    if (!parent_) return;
    auto& list = parent_->children;
    auto it = std::find_if(list.begin(), list.end(), [&](const ObjectPtr& p) { return p.get() == this; });
    if (it == list.end()) return;
    ObjectPtr keep = *it;
    list.erase(it);
    if (front) list.push_back(keep);
    else list.insert(list.begin(), keep);
}

void DisplayObject::toFront() { moveInParent(true); }
void DisplayObject::toBack() { moveInParent(false); }

// Ids count from 1 for each object, so the 0 returned for a removed object never names a listener.
int DisplayObject::addTouchListener(TouchListener listener) {
    if (removed_) return 0;
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void DisplayObject::removeTouchListener(int id) {
    std::erase_if(listeners_, [&](const auto& entry) { return entry.first == id; });
}

void DisplayObject::removeAllTouchListeners() { listeners_.clear(); }

// Every listener gets the event even after one has handled it; the answers are only combined. The
// object must be owned by a shared pointer.
bool DisplayObject::dispatchTouch(const TouchEvent& event) {
    // Listeners may remove themselves or the object: walk a copy.
    auto copy = listeners_;
    ObjectPtr keep = shared_from_this();
    bool handled = false;
    for (auto& [id, listener] : copy) {
        if (removed_) break;
        // A listener taken off by an earlier one in this same dispatch is skipped. One added
        // during the dispatch is not in the copy and first hears the next event.
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                      [&](const auto& e) { return e.first == id; });
        if (!stillThere) continue;
        TouchEvent e = event;
        e.target = this;
        if (listener(e)) handled = true;
    }
    return handled;
}

// The rightmost factor acts first: scale, then rotation, then the move. With no rotation, a local
// x of 10 at xScale 2 and x 100 lands on 120 in the parent.
Affine DisplayObject::localTransform() const {
    return Affine::translate(x, y) * Affine::rotate(rotation) * Affine::scale(xScale, yScale);
}

Affine DisplayObject::worldTransform() const {
    Affine m = localTransform();
    for (const Group* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

double DisplayObject::worldAlpha() const {
    double a = alpha;
    for (const Group* p = parent_; p; p = p->parent_) a *= p->alpha;
    return a;
}

bool DisplayObject::inStage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The removed flag is checked as well, since reaching the stage through the parents does not
    // tell whether the object was marked.
    return o == &stage() && !removed_;
}

// Only the isVisible flags count here; an object with alpha 0 still passes.
bool DisplayObject::visibleInTree() const {
    if (!inStage()) return false;
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (!o->isVisible) return false;
    return true;
}

// The axis-aligned canvas rectangle around a local box taken through `m`.
static DisplayObject::Bounds transformedBox(const Affine& m, double l, double t, double r, double b) {
    // All four corners are needed because rotation can make any of them the outermost: a 100 by
    // 100 square turned by 45 degrees gets a box about 141 wide.
    Vec2 c[4] = {m.apply({l, t}), m.apply({r, t}), m.apply({r, b}), m.apply({l, b})};
    DisplayObject::Bounds out{c[0].x, c[0].y, c[0].x, c[0].y};
    for (auto& p : c) {
        out.xMin = std::min(out.xMin, p.x);
        out.yMin = std::min(out.yMin, p.y);
        out.xMax = std::max(out.xMax, p.x);
        out.yMax = std::max(out.yMax, p.y);
    }
    return out;
}

// A group's bounds are the union of its children's, each already in canvas units, so the group's
// own transform is not applied again. Hidden children count too.
DisplayObject::Bounds DisplayObject::canvasBounds() const {
    Affine m = worldTransform();
    if (isGroup()) {
        auto* g = static_cast<const Group*>(this);
        bool any = false;
        Bounds out;
        for (auto& child : g->children) {
            Bounds cb = child->canvasBounds();
            if (!any) { out = cb; any = true; }
            out.xMin = std::min(out.xMin, cb.xMin);
            out.yMin = std::min(out.yMin, cb.yMin);
            out.xMax = std::max(out.xMax, cb.xMax);
            out.yMax = std::max(out.yMax, cb.yMax);
        }
        // An empty group shrinks to the single point where its origin lies, and that point widens
        // the bounds of a group around it.
        if (!any) { Vec2 p = m.apply({0, 0}); return {p.x, p.y, p.x, p.y}; }
        return out;
    }
    double l = left(), t = top();
    return transformedBox(m, l, t, l + width(), t + height());
}

// The edges belong to the box: a width of 100 with the anchor at 0.5 accepts x from -50 to 50.
bool DisplayObject::hitLocal(double lx, double ly) const {
    double l = left(), t = top();
    return lx >= l && lx <= l + width() && ly >= t && ly <= t + height();
}

// Takes the point back into local units, so that the shape tests need not know about rotation or
// scale. An object scaled to nothing has no inverse and is never hit.
bool DisplayObject::containsCanvasPoint(double cx, double cy) const {
    Affine m = worldTransform();
    if (!m.invertible()) return false;
    Vec2 p = m.inverse().apply({cx, cy});
    return hitLocal(p.x, p.y);
}

// ---------------------------------------------------------------- groups

void Group::insert(const ObjectPtr& child) { insertAt(children.size(), child); }

// Moves a child that already has a parent, without marking it removed. Null, the group itself and
// removed objects are ignored.
void Group::insertAt(size_t index, const ObjectPtr& child) {
    if (!child || child.get() == this || child->removed()) return;
    if (child->parent_) child->parent_->detach(child.get());
    // The limit is applied after the detach, which may have shortened this very list: with three
    // children, moving one of them to index 3 finds two left and puts it at 2.
    index = std::min(index, children.size());
    children.insert(children.begin() + static_cast<long>(index), child);
    child->parent_ = this;
}

void Group::detach(DisplayObject* child) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const ObjectPtr& p) { return p.get() == child; });
    // The parent pointer is cleared before the erase, because the erase may drop the last
    // reference and destroy the child. The child is not marked removed, so that insertAt can use
    // this for moves.
    if (it != children.end()) {
        (*it)->parent_ = nullptr;
        children.erase(it);
    }
}

void Group::remove(DisplayObject* child) {
    if (child && child->parent_ == this) child->removeSelf();
}

void Group::clear() {
    // Each removeSelf erases from children, so the loop needs its own copy.
    auto copy = children;
    for (auto& c : copy) c->removeSelf();
}

double Group::width() const {
    auto b = canvasBounds();
    return b.xMax - b.xMin;
}

double Group::height() const {
    auto b = canvasBounds();
    return b.yMax - b.yMin;
}

// The transform and alpha passed in already include this group's own; only the child's are added
// at each step. A hidden or fully transparent child group is skipped with everything below it.
void Group::draw(Renderer& renderer, const Affine& m, double a) {
    for (size_t i = 0; i < children.size(); ++i) {
        DisplayObject* c = children[i].get();
        if (!c->isVisible || c->alpha <= 0) continue;
        c->draw(renderer, m * c->localTransform(), a * c->alpha);
    }
}

// ---------------------------------------------------------------- leaves

void Image::draw(Renderer& renderer, const Affine& m, double a) { renderer.drawImage(*this, m, a); }
void RectShape::draw(Renderer& renderer, const Affine& m, double a) { renderer.drawRect(*this, m, a); }
void CircleShape::draw(Renderer& renderer, const Affine& m, double a) { renderer.drawCircle(*this, m, a); }
void PolygonShape::draw(Renderer& renderer, const Affine& m, double a) { renderer.drawPolygon(*this, m, a); }
void Text::draw(Renderer& renderer, const Affine& m, double a) { renderer.drawText(*this, m, a); }
void Sprite::draw(Renderer& renderer, const Affine& m, double a) { renderer.drawSprite(*this, m, a); }

bool CircleShape::hitLocal(double lx, double ly) const {
    // The centre follows the anchor: it is the local origin at 0.5, but lies at (30, 30) for a
    // radius of 30 with both anchors 0.
    double cx = left() + radius, cy = top() + radius;
    return (lx - cx) * (lx - cx) + (ly - cy) * (ly - cy) <= radius * radius;
}

// Starts from an inside-out box so that the first point sets all four sides. Without points the
// box is all zeros.
static void polygonBox(const std::vector<Vec2>& pts, double& xMin, double& yMin, double& xMax, double& yMax) {
    xMin = yMin = 1e18;
    xMax = yMax = -1e18;
    for (auto& p : pts) {
        xMin = std::min(xMin, p.x); yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x); yMax = std::max(yMax, p.y);
    }
    if (pts.empty()) xMin = yMin = xMax = yMax = 0;
}

double PolygonShape::width() const {
    double a, b, c, d;
    polygonBox(points, a, b, c, d);
    return c - a;
}

double PolygonShape::height() const {
    double a, b, c, d;
    polygonBox(points, a, b, c, d);
    return d - b;
}

bool PolygonShape::hitLocal(double lx, double ly) const {
    // Points are relative to their box centre; the box sits at the anchor.
    double xMin, yMin, xMax, yMax;
    polygonBox(points, xMin, yMin, xMax, yMax);
    // The centre of the box as placed by the anchor. The tested point is shifted by the difference
    // between it and the centre of the points, so the edges can be used as stored.
    double ox = left() + (xMax - xMin) / 2, oy = top() + (yMax - yMin) / 2;
    double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2;
    double px = lx - ox + cx, py = ly - oy + cy;
    // Counts the edges crossed by a ray towards larger x; an odd count means inside. For a square
    // from -10 to 10 and the point (0, 0), only the edge at x = 10 lies ahead, so one flip gives
    // true.
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        // The first test holds only when the ends lie on different sides of py, so b.y - a.y is
        // never zero in the division.
        if (((a.y > py) != (b.y > py)) && (px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside;
}

Text::~Text() { forgetTextTexture(this); }

// The version tells the renderer that its cached drawing is stale; the negative width makes the
// next measure() lay the text out again.
void Text::changed() {
    ++version_;
    measuredW_ = -1;
}

void Text::setText(std::string text) {
    // Setting the same text again keeps both the layout and the version.
    if (text == text_) return;
    text_ = std::move(text);
    changed();
}

void Text::setFont(std::string font, double size) {
    font_ = std::move(font);
    size_ = size;
    changed();
}

void Text::setWrapWidth(double width) {
    wrap_ = width;
    changed();
}

void Text::setAlign(TextAlign align) {
    align_ = align;
    // Alignment moves the lines within the box but not their measure, so the layout is kept and
    // only the version changes.
    ++version_;
}

// Negative sides become 0, which sets no bound. Repeating the same box returns early and so costs
// no new layout.
void Text::fitInto(double maxWidth, double maxHeight, double minSize) {
    maxWidth = std::max(0.0, maxWidth);
    maxHeight = std::max(0.0, maxHeight);
    if (maxWidth == fitW_ && maxHeight == fitH_ && minSize == fitMin_) return;
    fitW_ = maxWidth;
    fitH_ = maxHeight;
    fitMin_ = minSize;
    changed();
}

// Lays the text out at its full size first and searches for a smaller one only if that does not
// fit the box. The results are mutable so that const getters can fill them on demand.
void Text::measure() const {
    if (measuredW_ >= 0) return;
    // Half a unit of slack: shaped widths are whole pixels of a size that
    // itself is rounded.
    auto fits = [&](const TextLayout& l) {
        return (fitW_ <= 0 || l.width <= fitW_ + 0.5) && (fitH_ <= 0 || l.height <= fitH_ + 0.5) && !l.splitWords;
    };
    double size = size_;
    TextLayout layout = layoutText(font_, size, text_, wrap_);
    const bool bounded = fitW_ > 0 || fitH_ > 0;
    const int smallest = static_cast<int>(std::ceil(std::max(1.0, fitMin_)));
    // The full size has just failed, so the search stops one below it: size 20 with a minimum of 8
    // tries 8 to 19.
    const int largest = static_cast<int>(std::lround(size_)) - 1;
    if (bounded && !text_.empty() && !fits(layout) && largest >= smallest) {
        // The largest whole size that fits (texts grow with their size), or
        // the smallest allowed when none does.
        int lo = smallest, hi = largest, best = smallest;
        std::optional<TextLayout> bestLayout;
        // Halves the range each time. If 15 is the largest size that fits in 8 to 19, it tries 13
        // (fits), 16 (too big), 14 and 15 (both fit), and ends with 15.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            TextLayout trial = layoutText(font_, mid, text_, wrap_);
            if (fits(trial)) {
                best = mid;
                bestLayout = std::move(trial);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
        // When no size fitted, the text is laid out at the smallest one and may run past its box.
        layout = bestLayout ? std::move(*bestLayout) : layoutText(font_, size, text_, wrap_);
    }
    drawnSize_ = size;
    linesW_ = layout.width;
    // A wrapped text reports its wrap width even when its lines are shorter; linesW_ keeps the
    // real extent for inkBounds().
    measuredW_ = wrap_ > 0 ? wrap_ : layout.width;
    measuredH_ = layout.height;
}

double Text::drawnSize() const { measure(); return drawnSize_; }
double Text::width() const { measure(); return measuredW_; }
double Text::height() const { measure(); return measuredH_; }
double Text::linesWidth() const { measure(); return linesW_; }

DisplayObject::Bounds Text::inkBounds() const {
    measure();
    double l = left(), t = top();
    if (wrap_ > 0) {
        if (align_ == TextAlign::Center) l += (measuredW_ - linesW_) / 2;
        else if (align_ == TextAlign::Right) l += measuredW_ - linesW_;
    }
    return transformedBox(worldTransform(), l, t, l + linesW_, t + measuredH_);
}

void Sprite::play() {
    playing_ = true;
    startTime_ = scheduler().now();
}

void Sprite::pause() {
    // Must come before playing_ is cleared, since currentFrame() answers with the old paused frame
    // once the sprite is not playing.
    pausedFrame_ = currentFrame();
    playing_ = false;
}

// The frame follows from the time since play(), with no state to advance. Eight frames in 1000 ms
// last 125 ms each, so after 1300 ms the count is 10: frame 2 when looping, otherwise the last
// frame, 7.
int Sprite::currentFrame() const {
    if (!playing_ || frameCount <= 1 || sequenceTime <= 0) return pausedFrame_;
    double per = sequenceTime / frameCount;
    long long frame = static_cast<long long>((scheduler().now() - startTime_) / per);
    if (!loop) return static_cast<int>(std::min<long long>(frame, frameCount - 1));
    return static_cast<int>(frame % frameCount);
}

// ---------------------------------------------------------------- factories

static IntendedSizeLookup& sizeLookup() {
    static IntendedSizeLookup lookup;
    return lookup;
}

void setIntendedSizeLookup(IntendedSizeLookup lookup) { sizeLookup() = std::move(lookup); }

std::shared_ptr<Group> newGroup(Group* parent) {
    auto g = std::make_shared<Group>();
    if (parent) parent->insert(g);
    return g;
}

std::shared_ptr<Image> newImage(Group* parent, const std::string& path, double x, double y) {
    auto img = std::make_shared<Image>();
    img->path = path;
    img->x = x;
    img->y = y;
    double w = 0, h = 0;
    img->found = imageSize(path, w, h);
    if (!img->found) {
        // Without the file the size comes from the installed table, and is 100 by 100 if there is
        // no table or it does not know the path.
        if (!sizeLookup() || !sizeLookup()(path, w, h)) { w = 100; h = 100; }
    }
    img->w = w;
    img->h = h;
    if (parent) parent->insert(img);
    return img;
}

std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h,
                                    double x, double y) {
    auto img = std::make_shared<Image>();
    img->path = path;
    double iw, ih;
    // Only whether the file exists matters here; the size read from it is not used.
    img->found = imageSize(path, iw, ih);
    img->w = w;
    img->h = h;
    img->x = x;
    img->y = y;
    if (parent) parent->insert(img);
    return img;
}

std::shared_ptr<RectShape> newRect(Group* parent, double x, double y, double w, double h) {
    auto r = std::make_shared<RectShape>();
    r->x = x; r->y = y; r->w = w; r->h = h;
    if (parent) parent->insert(r);
    return r;
}

std::shared_ptr<RectShape> newRoundedRect(Group* parent, double x, double y, double w, double h, double radius) {
    auto r = newRect(parent, x, y, w, h);
    r->cornerRadius = radius;
    return r;
}

std::shared_ptr<CircleShape> newCircle(Group* parent, double x, double y, double radius) {
    auto c = std::make_shared<CircleShape>();
    c->x = x; c->y = y; c->radius = radius;
    if (parent) parent->insert(c);
    return c;
}

std::shared_ptr<PolygonShape> newPolygon(Group* parent, double x, double y, std::vector<Vec2> points) {
    auto p = std::make_shared<PolygonShape>();
    // Points are kept relative to the centre of their box.
    double xMin, yMin, xMax, yMax;
    polygonBox(points, xMin, yMin, xMax, yMax);
    // Points (0, 0), (40, 0) and (40, 20) have their box centre at (20, 10) and become (-20, -10),
    // (20, -10) and (20, 10). The given x and y therefore place the box centre, not the origin the
    // points were written in.
    double cx = (xMin + xMax) / 2, cy = (yMin + yMax) / 2;
    for (auto& pt : points) { pt.x -= cx; pt.y -= cy; }
    p->points = std::move(points);
    p->x = x; p->y = y;
    if (parent) parent->insert(p);
    return p;
}

std::shared_ptr<Text> newText(Group* parent, const TextOptions& o) {
    auto t = std::make_shared<Text>();
    t->setFont(o.font, o.fontSize);
    t->setWrapWidth(o.width);
    t->setAlign(o.align);
    t->setText(o.text);
    t->x = o.x; t->y = o.y;
    if (parent) parent->insert(t);
    return t;
}

std::shared_ptr<Text> newEmbossedText(Group* parent, const TextOptions& o) {
    auto t = newText(parent, o);
    t->embossed = true;
    return t;
}

// The sprite is not started: it shows frame 0 until play() is called.
std::shared_ptr<Sprite> newSprite(Group* parent, const std::string& path, double frameW, double frameH,
                                  int frameCount, double sequenceTime) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->frameW = frameW; s->frameH = frameH;
    s->frameCount = frameCount; s->sequenceTime = sequenceTime;
    double w, h;
    s->found = imageSize(path, w, h);
    if (parent) parent->insert(s);
    return s;
}

// ---------------------------------------------------------------- stage

namespace {
struct StageHolder {
    std::shared_ptr<Group> root;
    std::shared_ptr<Group> scenes;
    StageHolder() { reset(); }
    // Clearing the old root marks its objects removed, so pointers held elsewhere can tell. Both
    // groups are then replaced, so references from stage() or sceneLayer() must not be kept across
    // a reset.
    void reset() {
        if (root) root->clear();
        root = std::make_shared<Group>();
        scenes = std::make_shared<Group>();
        scenes->name = "sceneLayer";
        root->insert(scenes);
    }
};
StageHolder& holder() {
    static StageHolder h;
    return h;
}
}  // namespace

Group& stage() { return *holder().root; }
Group& sceneLayer() { return *holder().scenes; }
void resetStage() { holder().reset(); }

// Transparency is judged separately: isHitTestable excuses the object's own zero alpha, but never
// that of an ancestor. Listeners are not looked at.
bool canTakeTouches(const DisplayObject& object) {
    if (object.removed() || !object.inStage()) return false;
    if (!object.isVisible) return false;
    double ancestors = 1;
    for (const Group* p = object.parent(); p; p = p->parent()) {
        if (!p->isVisible || !p->takesTouches) return false;
        ancestors *= p->alpha;
    }
    if (ancestors <= 0) return false;
    return object.alpha > 0 || object.isHitTestable;
}

static void hitWalk(Group& g, double x, double y, double parentAlpha, std::vector<DisplayObject*>& out) {
    // The group's hits frontmost first, but for those that ask to come
    // before or after their siblings.
    std::vector<DisplayObject*> before, after;
    // Hits before this index belong to groups walked earlier, so objects that ask to come first
    // are put in here and pass only this group's own hits.
    const size_t start = out.size();
    for (auto it = g.children.rbegin(); it != g.children.rend(); ++it) {
        DisplayObject* c = it->get();
        if (!c->isVisible) continue;
        if (c->isGroup()) {
            if (!static_cast<Group*>(c)->takesTouches) continue;
            double a = parentAlpha * c->alpha;
            if (a <= 0) continue;
            // A child group's hits go straight into the result as one block, and the group itself
            // is never listed, even if it has listeners.
            hitWalk(*static_cast<Group*>(c), x, y, a, out);
            continue;
        }
        if (!c->hasTouchListeners()) continue;
        if (c->alpha <= 0 && !c->isHitTestable) continue;
        if (!c->containsCanvasPoint(x, y)) continue;
        // With A, B and C drawn in that order and all hit, the usual result is C, B, A. If A
        // answers 1 and C answers -1, it becomes A, B, C.
        int order = c->touchOrderAt ? c->touchOrderAt(x, y) : 0;
        (order > 0 ? before : order < 0 ? after : out).push_back(c);
    }
    out.insert(out.begin() + static_cast<long>(start), before.begin(), before.end());
    out.insert(out.end(), after.begin(), after.end());
}

std::vector<DisplayObject*> hitTest(double x, double y) {
    // The pointers do not own their objects, so a caller that runs listeners while going through
    // them must expect objects to be removed.
    std::vector<DisplayObject*> out;
    if (stage().alpha > 0 && stage().isVisible) hitWalk(stage(), x, y, stage().alpha, out);
    return out;
}

static void walkAll(Group& g, const std::function<void(DisplayObject&)>& visit) {
    // The copy lets the visitor change the tree. Children removed during the walk are still
    // visited, so the visitor may meet objects already marked removed.
    auto copy = g.children;
    for (auto& c : copy) {
        visit(*c);
        if (c->isGroup()) walkAll(*static_cast<Group*>(c.get()), visit);
    }
}

// The starting group itself is not visited, only what lies below it.
void forEachObject(const std::function<void(DisplayObject&)>& visit, Group* root) {
    walkAll(root ? *root : stage(), visit);
}

}  // namespace engine
