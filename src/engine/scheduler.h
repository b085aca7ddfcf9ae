// The game clock, timers and tweens.
//
// One clock in whole milliseconds drives everything that happens over time.
// In a window it follows the wall clock; headless it is virtual and moves only
// when told. Timer callbacks and tween starts and completions run in the order
// of their due time (ties in the order they were made), exactly at their due
// time: a 400 ms tween made at t completes when the clock reaches t + 400, and
// its object then stands exactly on the target values.
//
// A tween whose object has been removed from the tree is dropped without a
// callback. Timers and tweens can carry an owner tag; cancelling the tag
// cancels them all (a scene cancels its own when it is left).
//
// A lasting step (`afterLasting`) runs on after its scene is left, for as long
// as its owner lives, and so does its whole chain: every untagged timer and
// tween made while a step of the chain runs belongs to the chain. A tween of
// the chain is spared by `cancelTweensOf(..., Spare::Lasting)` (a scene's hide)
// and, once its object has left the tree, still ends on time with its
// callback (the sound it plays is heard); the values it would set go nowhere.
// When the owner is gone, what is left of the chain is dropped.
#pragma once

#include "engine/display.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using TimeMs = long long;

enum class Easing {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
};
// Eased progress for t in [0, 1]; 0 gives 0 and 1 gives 1 exactly.
double ease(Easing easing, double t);

struct TweenProps {
    std::optional<double> x, y, xScale, yScale, rotation, alpha;
};

struct TweenOptions {
    TimeMs time = 500;
    TimeMs delay = 0;
    Easing easing = Easing::Linear;
    std::function<void()> onComplete;
    std::string tag;  // owner tag, "" for none
};

struct Handle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Which tweens `cancelTweensOf` leaves running.
enum class Spare { None, Lasting };

class Scheduler {
public:
    TimeMs now() const { return now_; }

    // Timers: `fn` runs after `delay` ms, `iterations` times (0 repeats for ever).
    Handle after(TimeMs delay, std::function<void()> fn, const std::string& tag = "");
    Handle every(TimeMs period, std::function<void()> fn, int iterations = 0, const std::string& tag = "");
    // The first step of a lasting chain, owned by `owner` (see above).
    Handle afterLasting(TimeMs delay, std::function<void()> fn, std::weak_ptr<const void> owner);

    // Tweens of an object's x, y, xScale, yScale, rotation and alpha.
    Handle to(const ObjectPtr& target, const TweenProps& props, TweenOptions options);

    void cancel(Handle handle);            // a timer or a tween
    void cancelTweensOf(const DisplayObject* target, Spare spare = Spare::None);
    void cancelTag(const std::string& tag);
    bool isPending(Handle handle) const;
    size_t tweenCount(const DisplayObject* target) const;
    size_t pendingCount() const { return timers_.size() + tweens_.size(); }

    // Moves the clock to `t`, running every due timer and tween step in order,
    // then sets running tweens to their values at `t`.
    void advanceTo(TimeMs t);
    void reset(TimeMs start = 0);  // drops everything (tests)

private:
    struct Timer {
        uint64_t id;
        TimeMs due;
        TimeMs period;
        int remaining;  // 0: for ever
        std::function<void()> fn;
        std::string tag;
        bool lasting = false;
        std::weak_ptr<const void> owner;
    };
    struct Tween {
        uint64_t id;
        std::weak_ptr<DisplayObject> target;
        TweenProps to;
        TweenProps from;
        TimeMs start;  // after the delay
        TimeMs time;
        Easing easing;
        bool started = false;
        std::function<void()> onComplete;
        std::string tag;
        bool lasting = false;
        std::weak_ptr<const void> owner;
    };
    // The lasting chain whose step runs now, if any.
    struct Chain {
        bool active = false;
        std::weak_ptr<const void> owner;
    };
    Chain chain_;
    TimeMs now_ = 0;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Timer> timers_;
    std::map<uint64_t, Tween> tweens_;

    void apply(Tween& tw, double progress);
    // Runs a callback of a timer or tween, as a step of its chain when it has one.
    void run(const std::function<void()>& fn, bool lasting, const std::weak_ptr<const void>& owner);
    void capture(Tween& tw, DisplayObject& obj);
};

Scheduler& scheduler();

}  // namespace engine
