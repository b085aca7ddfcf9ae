// The retained display tree.
//
// Everything on screen is a DisplayObject in one tree under the stage. Groups
// hold children; the leaves are pictures, shapes, texts and sprite sheets.
// Objects are shared: the tree, the game and running tweens may hold them, and
// an object taken out of the tree is marked removed, so that no tween, timer
// or touch ever acts on it again.
//
// Positions are in canvas units (1024 x 768). A leaf's position is where its
// anchor point lies; anchors default to the centre (0.5, 0.5). Rotation is in
// degrees, clockwise. Alpha multiplies down the tree.
#pragma once

#include "engine/geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Group;
class DisplayObject;
class Renderer;
using ObjectPtr = std::shared_ptr<DisplayObject>;

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* touchPhaseName(TouchPhase phase);

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;            // canvas units
    double xStart = 0, yStart = 0;  // where the touch began
    int id = 0;                     // which finger (the mouse is 0)
    DisplayObject* target = nullptr;

    bool began() const { return phase == TouchPhase::Began; }
};

// A touch listener answers whether it handled the touch; a handled touch goes
// no further down the tree.
using TouchListener = std::function<bool(const TouchEvent&)>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    virtual ~DisplayObject();

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0;
    double alpha = 1;
    double anchorX = 0.5, anchorY = 0.5;
    bool isVisible = true;
    // Takes touches while fully transparent (an invisible hot spot).
    bool isHitTestable = false;
    // Where set, the object's place among its siblings for a touch at a
    // canvas point on it: before all of them that the touch also hits (> 0),
    // after all of them (< 0), or by the drawing order (0). Groups of the
    // siblings count as one each.
    std::function<int(double cx, double cy)> touchOrderAt;

    std::string name;      // for tests and the state dump
    std::string itemName;  // item pictures: the id of the item they give
    std::string itemType;  // "clue" for clue cards

    Group* parent() const { return parent_; }
    bool removed() const { return removed_; }
    // Takes the object out of its parent and marks it (and its subtree) removed.
    void removeSelf();
    void toFront();
    void toBack();

    // Touch listeners; several may be added (a hub adds one to the map button).
    int addTouchListener(TouchListener listener);
    void removeTouchListener(int id);
    void removeAllTouchListeners();
    bool hasTouchListeners() const { return !listeners_.empty(); }
    // Calls every listener; true when any handled the touch.
    bool dispatchTouch(const TouchEvent& event);

    // Content size in its own units (before scaling).
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    virtual bool isGroup() const { return false; }

    Affine localTransform() const;
    Affine worldTransform() const;  // canvas units
    double worldAlpha() const;
    bool visibleInTree() const;  // itself and every ancestor visible, and in the stage
    bool inStage() const;
    // The canvas rectangle of the object's bounds (axis aligned around the transformed box).
    struct Bounds { double xMin = 0, yMin = 0, xMax = 0, yMax = 0; };
    Bounds canvasBounds() const;

    // Whether a canvas point lies on the object's shape.
    bool containsCanvasPoint(double cx, double cy) const;

    virtual void draw(Renderer& renderer, const Affine& m, double alpha) {}

protected:
    // The object's shape test in local units, origin at the anchor point.
    virtual bool hitLocal(double lx, double ly) const;
    // Local top-left of the content box.
    double left() const { return -anchorX * width(); }
    double top() const { return -anchorY * height(); }

private:
    friend class Group;
    Group* parent_ = nullptr;
    bool removed_ = false;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, TouchListener>> listeners_;
    void markRemoved();
    void moveInParent(bool front);
};

class Group : public DisplayObject {
public:
    Group() { anchorX = 0; anchorY = 0; }
    std::vector<ObjectPtr> children;

    void insert(const ObjectPtr& child);                 // on top
    void insertAt(size_t index, const ObjectPtr& child);  // 0 is the bottom
    void remove(DisplayObject* child);                   // removes and marks removed
    void clear();
    size_t numChildren() const { return children.size(); }

    // False: nothing in the group takes touches, while it still draws (an
    // overlay fading out that must not be tapped meanwhile).
    bool takesTouches = true;

    bool isGroup() const override { return true; }
    double width() const override;
    double height() const override;
    void draw(Renderer& renderer, const Affine& m, double alpha) override;

protected:
    bool hitLocal(double, double) const override { return false; }

private:
    friend class DisplayObject;
    void detach(DisplayObject* child);
};

// A picture from the asset folder. A missing file draws a muted placeholder of
// the picture's intended size with its file's base name; the size drives hit
// testing either way.
class Image : public DisplayObject {
public:
    std::string path;   // relative to the asset folder, e.g. "images/hud/hud_map.png"
    double w = 0, h = 0;
    bool found = false;  // the file was loaded
    double width() const override { return w; }
    double height() const override { return h; }
    void draw(Renderer& renderer, const Affine& m, double alpha) override;
};

struct Gradient {
    Color top, bottom;  // vertical gradient from top to bottom
};

class Shape : public DisplayObject {
public:
    Color fill{1, 1, 1, 1};
    std::optional<Gradient> gradient;
    Color stroke{1, 1, 1, 1};
    double strokeWidth = 0;
};

class RectShape : public Shape {
public:
    double w = 0, h = 0;
    double cornerRadius = 0;
    double width() const override { return w; }
    double height() const override { return h; }
    void draw(Renderer& renderer, const Affine& m, double alpha) override;
};

class CircleShape : public Shape {
public:
    double radius = 0;
    double width() const override { return radius * 2; }
    double height() const override { return radius * 2; }
    void draw(Renderer& renderer, const Affine& m, double alpha) override;

protected:
    bool hitLocal(double lx, double ly) const override;
};

// A polygon; its points are relative to the centre of their bounding box.
class PolygonShape : public Shape {
public:
    std::vector<Vec2> points;
    double width() const override;
    double height() const override;
    void draw(Renderer& renderer, const Affine& m, double alpha) override;

protected:
    bool hitLocal(double lx, double ly) const override;
};

enum class TextAlign { Left, Center, Right };

class Text : public DisplayObject {
public:
    ~Text() override;
    void setText(std::string text);
    const std::string& text() const { return text_; }
    void setFont(std::string font, double size);
    const std::string& font() const { return font_; }
    double fontSize() const { return size_; }
    void setWrapWidth(double width);  // 0: one line
    void setAlign(TextAlign align);
    TextAlign align() const { return align_; }
    double wrapWidth() const { return wrap_; }

    Color color{1, 1, 1, 1};
    std::optional<Gradient> gradient;
    // Embossed text: a highlight below right and a shadow above left.
    bool embossed = false;
    Color embossHighlight{1, 1, 1, 1};
    Color embossShadow{0, 0, 0, 1};
    bool rightToLeft = false;

    // The box the text has to fit, in its own units: where the text at its
    // size would be wider or taller than the box, or (wrapped) would have to
    // split a word between its characters, it is set at the largest smaller
    // size that fits, but not below `minSize`. A side of 0 sets no bound;
    // fitInto(0, 0) takes the box away. The box stays through later texts
    // and sizes, so a label keeps fitting its control whatever it is given.
    void fitInto(double maxWidth, double maxHeight, double minSize = kMinFitSize);
    double fitWidth() const { return fitW_; }
    double fitHeight() const { return fitH_; }
    static constexpr double kMinFitSize = 8;
    // The size the text is laid out and drawn at: fontSize(), or smaller to
    // fit its box.
    double drawnSize() const;

    // The box: the wrap width (the widest line when not wrapped) by the
    // height of the lines.
    double width() const override;
    double height() const override;
    // The widest line as laid out.
    double linesWidth() const;
    // The canvas rectangle of the lines as drawn (their alignment in the box
    // applied), for checking that a text lies inside its control.
    Bounds inkBounds() const;
    void draw(Renderer& renderer, const Affine& m, double alpha) override;

    // Renderer-side cache key; changes whenever what is drawn changes.
    unsigned version() const { return version_; }

private:
    std::string text_;
    std::string font_ = "Georgia.ttf";
    double size_ = 20;
    double wrap_ = 0;
    double fitW_ = 0, fitH_ = 0, fitMin_ = kMinFitSize;
    TextAlign align_ = TextAlign::Center;
    unsigned version_ = 1;
    mutable double measuredW_ = -1, measuredH_ = -1, linesW_ = 0, drawnSize_ = 0;
    void changed();
    void measure() const;
};

// A sprite sheet of equal frames played as a looping sequence.
class Sprite : public DisplayObject {
public:
    std::string path;
    double frameW = 0, frameH = 0;
    int frameCount = 1;
    double sequenceTime = 1000;  // ms for the whole sequence
    bool loop = true;
    bool found = false;
    void play();   // starts at the first frame, now
    void pause();
    bool isPlaying() const { return playing_; }
    int currentFrame() const;
    double width() const override { return frameW; }
    double height() const override { return frameH; }
    void draw(Renderer& renderer, const Affine& m, double alpha) override;

private:
    bool playing_ = false;
    long long startTime_ = 0;
    int pausedFrame_ = 0;
};

// Factories: each makes an object and inserts it into `parent` when given.
std::shared_ptr<Group> newGroup(Group* parent = nullptr);
std::shared_ptr<Image> newImage(Group* parent, const std::string& path, double x, double y);
// A picture with a given size (stretched to it).
std::shared_ptr<Image> newImageRect(Group* parent, const std::string& path, double w, double h,
                                    double x, double y);
std::shared_ptr<RectShape> newRect(Group* parent, double x, double y, double w, double h);
std::shared_ptr<RectShape> newRoundedRect(Group* parent, double x, double y, double w, double h,
                                          double radius);
std::shared_ptr<CircleShape> newCircle(Group* parent, double x, double y, double radius);
std::shared_ptr<PolygonShape> newPolygon(Group* parent, double x, double y, std::vector<Vec2> points);
struct TextOptions {
    std::string text;
    double x = 0, y = 0;
    double width = 0;  // wrap width, 0 for one line
    std::string font = "Georgia.ttf";
    double fontSize = 20;
    TextAlign align = TextAlign::Center;
};
std::shared_ptr<Text> newText(Group* parent, const TextOptions& options);
std::shared_ptr<Text> newEmbossedText(Group* parent, const TextOptions& options);
std::shared_ptr<Sprite> newSprite(Group* parent, const std::string& path, double frameW,
                                  double frameH, int frameCount, double sequenceTime);

// The stage: the root of the tree. Its first child is the scene layer (where
// the scene manager puts scene views); fixed layers added later lie above.
Group& stage();
Group& sceneLayer();
void resetStage();  // empties the whole tree (tests)

// Intended sizes of pictures whose files are missing; the game installs its
// table. Returns false when it has no size for the path.
using IntendedSizeLookup = std::function<bool(const std::string& path, double& w, double& h)>;
void setIntendedSizeLookup(IntendedSizeLookup lookup);

// Walks the tree top-down (front to back) and returns the objects under a
// canvas point that can take touches, frontmost first.
std::vector<DisplayObject*> hitTest(double x, double y);
// True when the object would take a touch now (visible or hit-testable, in the
// stage, no hidden or fully transparent ancestor).
bool canTakeTouches(const DisplayObject& object);

// Visits every object of the tree in drawing order (bottom first).
void forEachObject(const std::function<void(DisplayObject&)>& visit, Group* root = nullptr);

}  // namespace engine
