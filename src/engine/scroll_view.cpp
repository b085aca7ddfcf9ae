/*
 * Shows a window onto a taller group by moving the group up and clipping what it draws. Dragging,
 * wheel steps and size changes all end in setScrollY, which keeps the position between 0 and
 * maxScroll. An invisible background rectangle gives the window its touch area and bounds. Touches
 * and wheel steps are measured in canvas units, so they are divided by the view's vertical scale
 * before they become scroll distance.
 */
#include "engine/scroll_view.h"

#include "engine/input.h"
#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<ScrollView> newScrollView(Group* parent, const ScrollViewOptions& o) {
    auto view = std::make_shared<ScrollView>();
    view->x = o.left;
    view->y = o.top;
    view->background_ = newRect(view.get(), 0, 0, 0, 0);
    view->background_->name = "scrollBackground";
    view->background_->alpha = 0;
    view->background_->isHitTestable = true;
    view->content_ = newGroup(view.get());
    view->content_->name = "scrollContent";
    view->contentH_ = o.contentHeight;
    // Background and content must both exist by now, because this call sizes the one and, through
    // setScrollY, moves the other.
    view->setViewSize(o.width, o.height);
    // The view owns the background, which holds this listener; a shared pointer here would close a
    // circle and keep the view alive for ever.
    std::weak_ptr<ScrollView> weak = view;
    view->background_->addTouchListener([weak](const TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->onBackgroundTouch(e) : false;
    });
    if (parent) parent->insert(view);
    return view;
}

void ScrollView::setViewSize(double width, double height) {
    viewW_ = std::max(0.0, width);
    viewH_ = std::max(0.0, height);
    background_->w = viewW_;
    background_->h = viewH_;
    // The rectangle is placed by its middle, so half the size puts its corner at the view's
    // origin, matching the box that draw clips to.
    background_->x = viewW_ / 2;
    background_->y = viewH_ / 2;
    // A new size can lower the limit: with content 1000 and scroll 600, growing the window from
    // 400 to 700 brings the scroll back to 300.
    setScrollY(scrollY_);
}

void ScrollView::setContentHeight(double height) {
    contentH_ = std::max(0.0, height);
    setScrollY(scrollY_);
}

double ScrollView::maxScroll() const { return std::max(0.0, contentH_ - viewH_); }

void ScrollView::setScrollY(double y) {
    scrollY_ = std::clamp(y, 0.0, maxScroll());
    content_->y = -scrollY_;
}

// Canvas units per content unit, vertically (the view may be scaled).
static double verticalScale(const ScrollView& view) {
    Affine m = view.worldTransform();
    // The length of the transformed vertical unit stays right for a rotated view. A collapsed view
    // counts as 1, so callers can divide by it.
    double scale = std::hypot(m.c, m.d);
    return scale > 0 ? scale : 1;
}

void ScrollView::scrollBySteps(double steps) {
    if (maxScroll() > 0) setScrollY(scrollY_ + steps * kWheelStep / verticalScale(*this));
}

bool ScrollView::viewContains(double cx, double cy) const { return background_->containsCanvasPoint(cx, cy); }

DisplayObject::Bounds ScrollView::visibleBounds() const { return background_->canvasBounds(); }

int ScrollView::addContentTouchListener(DisplayObject& object, TouchListener listener) {
    // The view must already be held by a shared pointer, as newScrollView arranges. The weak copy
    // lets the listener outlive the view and then return false.
    std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(const_cast<ScrollView*>(this)->shared_from_this());
    return object.addTouchListener([weak, listener](const TouchEvent& e) {
        auto self = weak.lock();
        if (!self) return false;
        // Later phases of a touch that began inside may wander out; only the
        // beginning decides.
        if (!self->viewContains(e.xStart, e.yStart)) return false;
        return listener(e);
    });
}

bool ScrollView::onBackgroundTouch(const TouchEvent& e) {
    const double scale = verticalScale(*this);
    switch (e.phase) {
        case TouchPhase::Began:
            dragging_ = true;
            dragStartY_ = e.y;
            dragStartScroll_ = scrollY_;
            setFocus(background_.get(), e.id);
            break;
        case TouchPhase::Moved:
            // Position follows from where the drag began, not from the last move, so errors don't
            // build up. Starting at scroll 100 and y 300, moving to y 250 at scale 1 gives 150.
            if (dragging_ && maxScroll() > 0) setScrollY(dragStartScroll_ - (e.y - dragStartY_) / scale);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            // Focus is given up only if this view's drag took it; otherwise another object's could
            // be lost.
            if (dragging_) clearFocus();
            dragging_ = false;
            break;
    }
    return true;
}

void ScrollView::draw(Renderer& renderer, const Affine& m, double a) {
    // The visible rectangle in canvas units (the corners of the transformed box).
    double xs[4], ys[4];
    const double px[4] = {0, viewW_, 0, viewW_}, py[4] = {0, 0, viewH_, viewH_};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply({px[i], py[i]});
        xs[i] = p.x;
        ys[i] = p.y;
    }
    // The clip is an upright rectangle, so a rotated or mirrored view needs the extremes of all
    // four corners.
    double l = *std::min_element(xs, xs + 4), r = *std::max_element(xs, xs + 4);
    double t = *std::min_element(ys, ys + 4), b = *std::max_element(ys, ys + 4);
    pushCanvasClip(l, t, r - l, b - t);
    Group::draw(renderer, m, a);
    popCanvasClip();
}

}  // namespace engine
