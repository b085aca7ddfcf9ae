/*
 * Runs timers and tweens from a single clock. advanceTo repeatedly picks the earliest due event,
 * moves now_ to it and runs it, so work that a callback adds or cancels counts within the same
 * call. Timers and tweens live in two maps but share one id counter, which settles ties and lets
 * one handle type serve both. While a lasting step runs, chain_ holds its owner, and untagged work
 * made meanwhile inherits it. Tweens still under way are given their values once, after the due
 * events.
 */
#include "engine/scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

double ease(Easing e, double t) {
    // The ends are returned directly because some curves miss them: InExpo's formula gives about
    // 0.001 at 0. Between the ends a result may leave the range 0 to 1, as InBack does at 0.5 with
    // about -0.088.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const double s = 1.70158;
    switch (e) {
        case Easing::Linear: return t;
        case Easing::InQuad: return t * t;
        case Easing::OutQuad: return t * (2 - t);
        case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Easing::InCubic: return t * t * t;
        case Easing::OutCubic: { double u = t - 1; return u * u * u + 1; }
        case Easing::InOutCubic: return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Easing::InQuart: return t * t * t * t;
        case Easing::OutQuart: { double u = t - 1; return 1 - u * u * u * u; }
        case Easing::InOutQuart: { if (t < 0.5) return 8 * t * t * t * t; double u = t - 1; return 1 - 8 * u * u * u * u; }
        case Easing::InSine: return 1 - std::cos(t * M_PI / 2);
        case Easing::OutSine: return std::sin(t * M_PI / 2);
        case Easing::InOutSine: return -(std::cos(M_PI * t) - 1) / 2;
        case Easing::InExpo: return std::pow(2, 10 * (t - 1));
        case Easing::OutExpo: return 1 - std::pow(2, -10 * t);
        case Easing::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Easing::InBack: return t * t * ((s + 1) * t - s);
        case Easing::OutBack: { double u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        case Easing::InOutBack: {
            double s2 = s * 1.525;
            double u = t * 2;
            if (u < 1) return 0.5 * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
        }
    }
    return t;
}

Scheduler& scheduler() {
    static Scheduler s;
    return s;
}

Handle Scheduler::after(TimeMs delay, std::function<void()> fn, const std::string& tag) {
    return every(delay, std::move(fn), 1, tag);
}

Handle Scheduler::every(TimeMs period, std::function<void()> fn, int iterations, const std::string& tag) {
    uint64_t id = nextId_++;
    // A period of zero or less makes the timer due now, but it still waits for the next advanceTo.
    if (period < 0) period = 0;
    Timer timer{id, now_ + period, period, iterations, std::move(fn), tag};
    // A tag takes precedence over the chain: tagged work made inside a lasting step ends with its
    // tag instead of living as long as the owner.
    if (tag.empty() && chain_.active) {
        timer.lasting = true;
        timer.owner = chain_.owner;
    }
    timers_[id] = std::move(timer);
    return Handle{id};
}

Handle Scheduler::afterLasting(TimeMs delay, std::function<void()> fn, std::weak_ptr<const void> owner) {
    Handle h = every(delay, std::move(fn), 1);
    Timer& timer = timers_[h.id];
    // Called from inside another chain, `every` has already filled in that chain's owner; it is
    // replaced here, so this step starts a chain of its own.
    timer.lasting = true;
    timer.owner = std::move(owner);
    return h;
}

Handle Scheduler::to(const ObjectPtr& target, const TweenProps& props, TweenOptions o) {
    bool lasting = o.tag.empty() && chain_.active;
    // A chain's step still waits out a tween of an object already gone.
    bool gone = !target || target->removed();
    if (gone && !lasting) return Handle{};
    uint64_t id = nextId_++;
    Tween tw;
    tw.id = id;
    tw.target = target;
    tw.to = props;
    tw.start = now_ + std::max<TimeMs>(0, o.delay);
    tw.time = std::max<TimeMs>(0, o.time);
    tw.easing = o.easing;
    tw.onComplete = std::move(o.onComplete);
    tw.tag = o.tag;
    tw.lasting = lasting;
    if (lasting) tw.owner = chain_.owner;
    // Without a delay the starting values are those at the moment of the call. With one they are
    // read when the delay ends, so movement in the meantime is taken into account.
    if (o.delay <= 0) {
        if (!gone) capture(tw, *target);
        tw.started = true;
    }
    tweens_[id] = std::move(tw);
    return Handle{id};
}

void Scheduler::run(const std::function<void()>& fn, bool lasting, const std::weak_ptr<const void>& owner) {
    if (!fn) return;
    if (!lasting) {
        fn();
        return;
    }
    // The previous chain is put back afterwards, since a step may itself advance the clock and run
    // steps of another chain.
    Chain outer = chain_;
    chain_ = Chain{true, owner};
    fn();
    chain_ = outer;
}

void Scheduler::capture(Tween& tw, DisplayObject& o) {
    // Only the properties being tweened are read, so tweens of different properties can share an
    // object. apply relies on this: each value set in `to` needs its partner in `from`.
    if (tw.to.x) tw.from.x = o.x;
    if (tw.to.y) tw.from.y = o.y;
    if (tw.to.xScale) tw.from.xScale = o.xScale;
    if (tw.to.yScale) tw.from.yScale = o.yScale;
    if (tw.to.rotation) tw.from.rotation = o.rotation;
    if (tw.to.alpha) tw.from.alpha = o.alpha;
}

void Scheduler::apply(Tween& tw, double p) {
    auto obj = tw.target.lock();
    if (!obj) return;
    auto mix = [&](const std::optional<double>& a, const std::optional<double>& b, double& out) {
        // The last step copies the target value instead of computing it, which avoids rounding.
        // Before that, going from 10 to 30 at progress 0.25 gives 15.
        if (b) out = (p >= 1) ? *b : *a + (*b - *a) * p;
    };
    mix(tw.from.x, tw.to.x, obj->x);
    mix(tw.from.y, tw.to.y, obj->y);
    mix(tw.from.xScale, tw.to.xScale, obj->xScale);
    mix(tw.from.yScale, tw.to.yScale, obj->yScale);
    mix(tw.from.rotation, tw.to.rotation, obj->rotation);
    mix(tw.from.alpha, tw.to.alpha, obj->alpha);
}

void Scheduler::cancel(Handle h) {
    // An id belongs to one map at most, and an empty handle's 0 is never given out, so the erase
    // that finds nothing is harmless.
    timers_.erase(h.id);
    tweens_.erase(h.id);
}

void Scheduler::cancelTweensOf(const DisplayObject* target, Spare spare) {
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        const Tween& tw = it->second;
        auto obj = tw.target.lock();
        // A lasting tween survives if the caller spares such tweens or its object no longer
        // exists. Other tweens of vanished objects are swept out here too, whichever target was
        // asked for.
        bool spared = tw.lasting && (spare == Spare::Lasting || !obj);
        if (!spared && (!obj || obj.get() == target)) it = tweens_.erase(it);
        else ++it;
    }
}

void Scheduler::cancelTag(const std::string& tag) {
    // The empty string means untagged; without this return it would cancel every untagged timer
    // and tween.
    if (tag.empty()) return;
    std::erase_if(timers_, [&](const auto& e) { return e.second.tag == tag; });
    std::erase_if(tweens_, [&](const auto& e) { return e.second.tag == tag; });
}

bool Scheduler::isPending(Handle h) const { return timers_.count(h.id) || tweens_.count(h.id); }

size_t Scheduler::tweenCount(const DisplayObject* target) const {
    size_t n = 0;
    for (auto& [id, tw] : tweens_) {
        auto obj = tw.target.lock();
        if (obj && obj.get() == target) ++n;
    }
    return n;
}

void Scheduler::advanceTo(TimeMs t) {
    if (t < now_) t = now_;
    // Run due events one at a time, earliest first; ties by creation order.
    for (;;) {
        // The search starts afresh each round because the callback just run may have changed
        // either map.
        TimeMs best = std::numeric_limits<TimeMs>::max();
        uint64_t bestId = 0;
        int kind = 0;  // 1 timer, 2 tween start, 3 tween end
        for (auto& [id, tm] : timers_) {
            if (tm.due < best || (tm.due == best && id < bestId)) { best = tm.due; bestId = id; kind = 1; }
        }
        for (auto& [id, tw] : tweens_) {
            // A tween is an event twice. Made at 1000 with delay 100 and time 400, it is due at
            // 1100 to start and at 1500 to end.
            TimeMs due = tw.started ? tw.start + tw.time : tw.start;
            int k = tw.started ? 3 : 2;
            if (due < best || (due == best && id < bestId)) { best = due; bestId = id; kind = k; }
        }
        if (kind == 0 || best > t) break;
        // Callbacks see their own due time as now. In an advance from 0 to 1000, a timer due at
        // 300 that asks for another after 200 gets it at 500, in the same call.
        now_ = std::max(now_, best);
        if (kind == 1) {
            auto it = timers_.find(bestId);
            bool lasting = it->second.lasting;
            auto owner = it->second.owner;
            if (lasting && owner.expired()) { timers_.erase(it); continue; }
            // The callback is copied and the timer erased or rescheduled before it runs, so it may
            // cancel its own handle without destroying the function being executed.
            std::function<void()> fn = it->second.fn;
            if (it->second.remaining == 1) {
                timers_.erase(it);
            } else {
                if (it->second.remaining > 1) --it->second.remaining;
                // Stepping from the due time keeps the rhythm: period 100 advanced from 0 to 350
                // runs at 100, 200 and 300. The minimum of 1 stops a zero period from holding the
                // loop at one moment for ever.
                it->second.due += std::max<TimeMs>(1, it->second.period);
            }
            run(fn, lasting, owner);
        } else {
            auto it = tweens_.find(bestId);
            Tween& tw = it->second;
            auto obj = tw.target.lock();
            bool gone = !obj || obj->removed();
            if ((gone && !tw.lasting) || (tw.lasting && tw.owner.expired())) { tweens_.erase(it); continue; }
            if (kind == 2) {
                if (!gone) capture(tw, *obj);
                tw.started = true;
                continue;  // a tween of no time completes in the next round
            }
            if (!gone) apply(tw, 1.0);
            // Everything needed later is taken out before the erase, which ends the life of tw.
            // The callback then finds this tween no longer pending and may start a new one on the
            // same object.
            auto done = std::move(tw.onComplete);
            bool lasting = tw.lasting;
            auto owner = tw.owner;
            tweens_.erase(it);
            run(done, lasting, owner);
        }
    }
    now_ = t;
    for (auto it = tweens_.begin(); it != tweens_.end();) {
        auto obj = it->second.target.lock();
        if (!obj || obj->removed()) {
            if (it->second.lasting) ++it;  // ends on time, with its callback
            else it = tweens_.erase(it);
            continue;
        }
        Tween& tw = it->second;
        // A tween still in its delay has no starting values yet, and a time of zero would divide
        // by zero.
        if (tw.started && tw.time > 0) {
            double p = static_cast<double>(now_ - tw.start) / static_cast<double>(tw.time);
            apply(tw, ease(tw.easing, std::clamp(p, 0.0, 1.0)));
        }
        ++it;
    }
}

void Scheduler::reset(TimeMs start) {
    // nextId_ isn't wound back, so a handle kept from before the reset can't match a new timer or
    // tween.
    timers_.clear();
    tweens_.clear();
    chain_ = Chain{};
    now_ = start;
}

}  // namespace engine
