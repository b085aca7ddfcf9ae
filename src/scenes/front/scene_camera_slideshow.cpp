// The photo album: the clue photos still of use, one at a time, paged in a
// ring with a counter; the photo on view is remembered in the settings.
#include "config.h"
#include "engine/input.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/state.h"
#include "scenes/front/front_common.h"
#include "scenes/front/map_common.h"

#include <cmath>
#include <memory>

namespace wh {

namespace {

using engine::scheduler;
using engine::TouchEvent;
using engine::TouchPhase;

// Where the photos lie on the background, and the controls near its lower right corner.
constexpr double kPhotoX = 512, kPhotoY = 374;
// The two hot spots are 100 wide and their centres lie 100 apart, so they meet edge to edge
// without overlapping and a touch belongs to one of them alone.
constexpr double kPreviousX = 850, kNextX = 950, kHotSpotY = 630, kHotSpotSize = 100;
constexpr double kCounterX = 810, kCounterY = 560;
constexpr double kFadeTime = 500;

// All photos lie stacked at one place, the later ones above the earlier. Photos 1 to k_ are opaque
// and the rest transparent, so the topmost opaque one is the photo on view. With five photos and
// k_ = 3 the alphas are 1, 1, 1, 0, 0. Paging by one step therefore fades a single picture, and
// every change of k_ has to keep this rule.
class SceneCameraSlideshow : public ToolScreen {
public:
    // With no photos k_ still stands at 1, so the dump reports 0 as the photo on view instead. The
    // counter is null until build has run.
    json describe() const override {
        return {{"counter", counter_ ? counter_->text() : ""}, {"photoOnView", count() ? k_ : 0},
                {"photoCount", count()}, {"photos", photos_}};
    }

protected:
    // On wide windows the album lies 30 units higher, its close button with it.
    void place() override {
        album_->y = front::wideLayout() ? -30 : 0;
        ToolScreen::place();
    }

    void build(engine::Group& view, const engine::Params&) override {
        pictures_.clear();

        // Only known photos reach a picture path; a damaged list may hold
        // other names, or one name twice.
        photos_.clear();
        for (const std::string& id : slideshow)
            if (isKnownPhotoId(id) && !contains(photos_, id)) photos_.push_back(id);

        album_ = engine::newGroup(&view);
        album_->name = "groupAlbum";
        engine::newImage(album_.get(), "images/scenes/scene_camera_slideshow.jpg", centerX, centerY);

        // The order of creation is the stacking order that paging relies on. Names count from 1,
        // as k_ does, while the vectors count from 0.
        for (size_t i = 0; i < photos_.size(); ++i) {
            auto pic = engine::newImage(album_.get(), "images/camera/slideshow/" + photos_[i] + ".jpg", kPhotoX, kPhotoY);
            pic->name = "albumPhoto" + std::to_string(i + 1);
            pic->itemName = photos_[i];
            // Photo 1 is the bottom of the stack and keeps alpha 1 for good: the fades in next and
            // previous only touch photos 2 and up.
            pic->alpha = i == 0 ? 1 : 0;
            pictures_.push_back(pic);
        }

        notice_ = engine::newImage(album_.get(), "images/camera/obj_camera_no_images.png", kPhotoX, kPhotoY);
        notice_->name = "albumNotice";
        notice_->alpha = 0;
        counter_ = engine::newText(album_.get(), {.text = "", .x = kCounterX, .y = kCounterY,
                                                  .font = "native.systemFontBold", .fontSize = 20,
                                                  .align = engine::TextAlign::Left});
        counter_->anchorX = 0;
        counter_->name = "albumCounter";

        previous_ = hotSpot("albumPrevious", kPreviousX, [this] { previous(); });
        next_ = hotSpot("albumNext", kNextX, [this] { next(); });

        closeButton(album_.get(), "images/hud/hud_btn_close.png", "albumClose");

        // The photo on view: the saved one when it is one of photos 2 to N.
        k_ = 1;
        int n = count();
        if (n >= 1) {
            const json* saved = settings.raw("cameraSlideNumber");
            if (saved && saved->is_number()) {
                double v = saved->get<double>();
                // A fraction such as 2.5, or a 7 left from a longer list when only five photos
                // remain, fails here and photo 1 stays on view. The cast comes after the range
                // check, so it cannot overflow.
                if (v == std::floor(v) && v >= 2 && v <= n) k_ = static_cast<int>(v);
            }
            // Sets the stack to match k_ at once, without a fade: a saved 3 makes photos 2 and 3
            // opaque above photo 1.
            for (int i = 2; i <= k_; ++i) pictures_[i - 1]->alpha = 1;
            showCounter();
        }
    }

    void addTouchTargets(json& list) const override {
        for (auto* spot : {previous_.get(), next_.get()})
            if (spot && engine::canTakeTouches(*spot)) list.push_back(touchTarget(spot->name, *spot));
    }

private:
    std::vector<std::string> photos_;
    std::vector<std::shared_ptr<engine::Image>> pictures_;
    std::shared_ptr<engine::Group> album_;
    std::shared_ptr<engine::Image> notice_;
    std::shared_ptr<engine::Text> counter_;
    std::shared_ptr<engine::RectShape> previous_, next_;
    int k_ = 1;

    int count() const { return static_cast<int>(photos_.size()); }

    std::shared_ptr<engine::RectShape> hotSpot(const char* name, double x, std::function<void()> action) {
        auto r = engine::newRect(album_.get(), x, kHotSpotY, kHotSpotSize, kHotSpotSize);
        r->name = name;
        r->alpha = 0;
        // At alpha 0 the rectangle is invisible; this flag keeps it open to touches all the same.
        r->isHitTestable = true;
        r->addTouchListener([this, action](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && takesTaps()) action();
            return true;
        });
        return r;
    }

    void showCounter() { counter_->setText(std::to_string(k_) + " / " + std::to_string(count())); }

    void fade(int photo, double alpha) {
        auto& pic = pictures_[photo - 1];
        // Quick paging can reach a picture that is still fading. The old tween has to go first, or
        // two of them would pull its alpha in different directions.
        scheduler().cancelTweensOf(pic.get());
        scheduler().to(pic, {.alpha = alpha}, {.time = static_cast<engine::TimeMs>(kFadeTime)});
    }

    // Call it after k_ has its new value: the counter and the saved number are both read from it.
    void turned() {
        showCounter();
        settings.set("cameraSlideNumber", k_);
        core.saveSettings();
    }

    void next() {
        core.playSoundFX("selectItem", 0, 0.5);
        int n = count();
        if (n == 1) {
            flashNotice();
        } else if (n > 1 && k_ == n) {
            // From the last photo on to the first: all pictures above photo 1 fade out together
            // and uncover it. With four photos the counter goes from "4 / 4" to "1 / 4".
            for (int i = 2; i <= n; ++i) fade(i, 0);
            k_ = 1;
            turned();
        } else if (n > 0 && k_ < n) {
            fade(k_ + 1, 1);
            ++k_;
            turned();
        }
    }

    void previous() {
        core.playSoundFX("selectItem", 0, 0.5);
        int n = count();
        if (n == 1) {
            flashNotice();
        } else if (n > 1 && k_ == 1) {
            // From the first photo back to the last: the whole stack has to turn opaque, not just
            // photo n, so that later steps back find each lower photo already in place.
            for (int i = 2; i <= n; ++i) fade(i, 1);
            k_ = n;
            turned();
        } else if (n > 0 && k_ > 1) {
            // Photo k_ - 1 is already opaque underneath, so fading out the top one is enough. The
            // fade needs the old k_ and so comes before the decrement.
            fade(k_, 0);
            --k_;
            turned();
        }
    }

    // In over 200 ms; 3000 ms after the touch out over 1500 ms. Every flash
    // starts both steps anew; an earlier touch's fade-out still comes.
    void flashNotice() {
        scheduler().cancelTweensOf(notice_.get());
        scheduler().to(notice_, {.alpha = 1.0}, {.time = 200});
        // The timer holds its own pointer to the notice, so it does not reach through the screen
        // object when it fires.
        auto notice = notice_;
        scheduler().after(3000, [notice] {
            scheduler().cancelTweensOf(notice.get());
            scheduler().to(notice, {.alpha = 0.0}, {.time = 1500});
        }, engine::scenes().visitTag());
    }
};

[[maybe_unused]] const bool stateKey = addToolStateKey("scene_camera_slideshow", "album");

}  // namespace

static engine::SceneRegistrar registrar("scene_camera_slideshow",
                                        [] { return std::make_unique<SceneCameraSlideshow>(); });

}  // namespace wh
