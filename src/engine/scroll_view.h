// A scrolling view: a group that shows its content through a visible
// rectangle and scrolls it vertically by dragging.
//
// The view's position is the top-left corner of its visible rectangle. What
// lies outside the rectangle is not drawn, and a touch outside it never
// reaches the content. A drag that begins on the view, anywhere no content
// object takes the touch, holds the touch focus and scrolls the content while
// the content is taller than the view; content objects with their own touch
// listeners (rows of a list) keep their touches. The mouse wheel scrolls it
// by the same rules (engine::injectWheel). The content never scrolls past
// its top or its bottom.
#pragma once

#include "engine/display.h"

#include <memory>

namespace engine {

struct ScrollViewOptions {
    double left = 0, top = 0;           // the visible rectangle, in the parent's units
    double width = 100, height = 100;
    double contentWidth = 100, contentHeight = 100;
};

class ScrollView : public Group {
public:
    // The content; its (0, 0) is the top-left of the content area.
    Group& content() { return *content_; }
    const std::shared_ptr<Group>& contentGroup() const { return content_; }

    double viewWidth() const { return viewW_; }
    double viewHeight() const { return viewH_; }
    double contentHeight() const { return contentH_; }
    void setViewSize(double width, double height);
    void setContentHeight(double height);

    // How far the content is scrolled up, from 0 to maxScroll().
    double scrollY() const { return scrollY_; }
    double maxScroll() const;
    void setScrollY(double y);  // clamped
    // A turn of the mouse wheel over the view, in notches (positive: the
    // content moves up); as a drag, only while the content is taller.
    void scrollBySteps(double steps);

    // Whether a canvas point lies inside the visible rectangle.
    bool viewContains(double canvasX, double canvasY) const;
    // The visible rectangle in canvas units: where a drag or the wheel scrolls it.
    Bounds visibleBounds() const;
    // Adds a listener to a content object that hears only touches that
    // begin inside the visible rectangle; others pass on as if it were not there.
    int addContentTouchListener(DisplayObject& object, TouchListener listener);

    void draw(Renderer& renderer, const Affine& m, double alpha) override;

private:
    friend std::shared_ptr<ScrollView> newScrollView(Group* parent, const ScrollViewOptions& options);
    std::shared_ptr<RectShape> background_;  // takes the drags
    std::shared_ptr<Group> content_;
    double viewW_ = 0, viewH_ = 0, contentH_ = 0;
    double scrollY_ = 0;
    // The drag in progress.
    bool dragging_ = false;
    double dragStartY_ = 0, dragStartScroll_ = 0;
    bool onBackgroundTouch(const TouchEvent& event);
};

std::shared_ptr<ScrollView> newScrollView(Group* parent, const ScrollViewOptions& options);

}  // namespace engine
