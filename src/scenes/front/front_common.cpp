#include "scenes/front/front_common.h"

#include "config.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/system.h"
#include "library/build_switches.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/state.h"
#include "tables/table_links.h"

#include <string_view>
#include <unordered_map>

namespace wh::front {

namespace {

struct Size {
    double w, h;
};

// The sizes the front-end screens were laid out for.
const std::unordered_map<std::string_view, Size>& layoutSizes() {
    static const std::unordered_map<std::string_view, Size> sizes = {
        // Main menu.
        {"images/scenes/scene_main_menu.png", {1024, 768}},
        {"images/scenes/scene_launch.png", {1024, 768}},
        {"images/objects/obj_main_menu_surf_1.jpg", {1024, 240}},
        {"images/objects/obj_main_menu_surf_2.jpg", {1024, 240}},
        {"images/objects/obj_main_menu_title.png", {760, 300}},
        {"images/buttons/btn_menu_start.png", {300, 80}},
        {"images/buttons/btn_menu_continue.png", {300, 80}},
        {"images/buttons/btn_menu_settings.png", {300, 80}},
        {"images/buttons/btn_menu_how_to_play.png", {300, 80}},
        {"images/buttons/btn_banner_exit_game.png", {200, 76}},
        {"images/buttons/btn_banner_exit_game_no_text.png", {200, 76}},
        {"images/buttons/btn_banner_other_games.png", {302, 196}},
        {"images/buttons/btn_banner_other_games_click.png", {302, 196}},
        {"images/buttons/btn_banner_other_games_no_text.png", {302, 196}},
        {"images/buttons/btn_facebook.png", {120, 120}},
        {"images/buttons/btn_twitter.png", {120, 120}},
        {"images/buttons/btn_instagram.png", {120, 120}},
        {"images/buttons/btn_google_plus.png", {120, 120}},
        {"images/buttons/btn_youtube.png", {120, 120}},
        {"images/buttons/btn_minimize.png", {76, 76}},
        {"images/buttons/btn_maximize.png", {76, 76}},
        // Settings.
        {"images/scenes_core/scene_settings.jpg", {1024, 768}},
        {"images/buttons/slider_slot.png", {480, 40}},
        {"images/buttons/btn_slider_music.png", {60, 60}},
        {"images/buttons/btn_slider_sound.png", {60, 60}},
        {"images/buttons/radio_button.png", {26, 26}},
        {"images/buttons/radio_button_active.png", {26, 26}},
        // Story letters and the thank-you screen.
        {"images/scenes_story/scene_story_intro.jpg", {1024, 768}},
        {"images/scenes_story/scene_story_exit.jpg", {1024, 768}},
        {"images/objects_story/obj_story_intro_items_inside.jpg", {1024, 768}},
        {"images/objects_story/obj_story_intro_items_above.jpg", {1024, 768}},
        {"images/objects_story/obj_story_exit_items_inside.jpg", {1024, 768}},
        {"images/objects_story/obj_story_exit_items_above.jpg", {1024, 768}},
        {"images/objects_story/obj_story_intro_photo.jpg", {640, 480}},
        {"images/objects_story/obj_story_intro_letter.jpg", {640, 740}},
        {"images/objects_story/obj_story_intro_letter_widescreen.jpg", {760, 560}},
        {"images/objects_story/obj_story_exit_letter.jpg", {640, 560}},
        {"images/buttons/btn_continue_story.png", {280, 80}},
        {"images/scenes_core/scene_thank_you.jpg", {1024, 768}},
        {"images/objects_core/obj_thank_you_title.png", {600, 110}},
    };
    return sizes;
}

}  // namespace

void click() { core.playSoundFX("menuButtonClick", 0, 1); }

std::shared_ptr<engine::Image> picture(engine::Group* parent, const std::string& path, double x, double y) {
    auto image = engine::newImage(parent, path, x, y);
    if (!image->found) {
        if (auto it = layoutSizes().find(path); it != layoutSizes().end()) {
            image->w = it->second.w;
            image->h = it->second.h;
        }
    }
    return image;
}

engine::Color brownLabel() { return engine::Color::rgb255(148, 56, 4); }
engine::Color paleEmboss() { return engine::Color::rgb255(223, 213, 171); }
engine::Color paleEmbossShadow() { return engine::Color::rgb255(237, 233, 217); }
engine::Color lightBlue(double alpha) { return {0.35, 0.6, 0.9, alpha}; }

std::shared_ptr<engine::Text> menuLabel(engine::Group* parent, const std::string& key, double size, double x,
                                        double y) {
    auto t = engine::newEmbossedText(parent, {.text = core.getLangText(key), .x = x, .y = y,
                                              .font = "GeorgiaBold.ttf", .fontSize = size});
    t->color = brownLabel();
    t->embossHighlight = paleEmboss();
    t->embossShadow = paleEmbossShadow();
    return t;
}

engine::TextAlign longTextAlign() {
    return settings.getString("language") == "arabic" ? engine::TextAlign::Right : engine::TextAlign::Left;
}

// ------------------------------------------------------------ links

void openOtherGames() {
    // The first test that holds wins.
    if (device.isApple) engine::openURL(kOtherGamesLinkApple);
    else if (device.isAmazon) engine::openURL(kOtherGamesLinkAmazon);
    else if (device.isNook) engine::openURL(kOtherGamesLinkNook);
    else if (device.isAndroid) engine::openURL(kOtherGamesLinkGoogle);
    else if (device.isWindows) engine::openURL(kOtherGamesLinkWindows);
}

void openReviewPage() {
    if (device.isApple) engine::openURL(publishOnDesktop ? kReviewLinkAppleDesktop : kReviewLinkAppleMobile);
    else if (device.isAmazon) engine::openURL(kReviewLinkAmazon);
    else if (device.isNook) engine::openURL(kReviewLinkNook);
    else if (device.isAndroid) engine::openURL(kReviewLinkGoogle);
    // Windows: no review page.
}

void openWebSite() { engine::openURL(kWebSiteLink); }

const std::array<SocialNetwork, 5>& socialNetworks() {
    static const std::array<SocialNetwork, 5> list = {{
        {"btnFacebook", "images/buttons/btn_facebook.png", kFacebookLink},
        {"btnTwitter", "images/buttons/btn_twitter.png", kTwitterLink},
        {"btnInstagram", "images/buttons/btn_instagram.png", kInstagramLink},
        {"btnGooglePlus", "images/buttons/btn_google_plus.png", kGooglePlusLink},
        {"btnYouTube", "images/buttons/btn_youtube.png", kYouTubeLink},
    }};
    return list;
}

void openSocial(size_t index) {
    if (index < socialNetworks().size()) engine::openURL(socialNetworks()[index].link);
}

// ------------------------------------------------------------ arming

void Arms::onBegan(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> action) {
    listen(object, [action](const engine::TouchEvent& e) {
        if (e.phase == engine::TouchPhase::Began && action) action();
        return true;
    });
}

void Arms::listen(const std::shared_ptr<engine::DisplayObject>& object, engine::TouchListener listener) {
    if (!object) return;
    int id = object->addTouchListener(std::move(listener));
    listeners_.emplace_back(object, id);
}

void Arms::onResize(std::function<void()> action) {
    if (resize_) engine::removeResizeListener(resize_);
    resize_ = engine::addResizeListener(std::move(action));
}

void Arms::disarm() {
    for (auto& [weak, id] : listeners_)
        if (auto object = weak.lock()) object->removeTouchListener(id);
    listeners_.clear();
    if (resize_) engine::removeResizeListener(resize_);
    resize_ = 0;
}

// ------------------------------------------------------------ back button

std::shared_ptr<engine::Image> backButton(engine::Group* parent) {
    auto b = engine::newImage(parent, "images/hud/hud_btn_back.png", 0, 0);
    b->name = "btnBack";
    if (device.isWide) {
        b->x = screenLeft + 85;
        b->y = screenTop + 50;
        b->xScale = b->yScale = 0.7;
    } else {
        b->x = screenLeft + 70;
        b->y = screenTop + 70;
        b->xScale = b->yScale = 0.8;
    }
    return b;
}

void placeBackButtonAfterResize(engine::DisplayObject& button) {
    button.x = screenLeft + 70;
    button.y = device.isWide ? screenTop + 40 : screenTop + 70;
}

// ------------------------------------------------------------ sky

void CloudDrift::build(engine::Group* parent, double height) {
    sky = engine::newImage(parent, "images/objects_core/obj_clouds_blue_bg.jpg", centerX, height);
    sky->name = "cloudsSky";
    strip = engine::newImage(parent, "images/objects_core/obj_clouds_blue.jpg", 0, height);
    strip->name = "cloudStrip";
    strip->alpha = 0;
}

void CloudDrift::start(const std::string& tag) {
    if (!strip) return;
    strip->x = 0;
    engine::scheduler().to(strip, {.alpha = 1.0}, {.time = 100, .tag = tag});
    engine::scheduler().to(strip, {.x = 1024.0}, {.time = 200000, .tag = tag});
}

void CloudDrift::stop() {
    if (!strip || strip->removed()) return;
    engine::scheduler().cancelTweensOf(strip.get());
    engine::scheduler().to(strip, {.alpha = 0.0}, {.time = 100});
}

// ------------------------------------------------------------ texts and timers

void fitTextHeight(engine::Text& text, double maxHeight, double minSize) {
    double size = text.fontSize();
    while (size > minSize && text.height() > maxHeight) {
        size -= 1;
        text.setFont(text.font(), size);
    }
}

engine::Handle visitAfter(engine::TimeMs delay, std::function<void()> fn) {
    return engine::scheduler().after(delay, std::move(fn), engine::scenes().visitTag());
}

engine::TweenOptions visitTween(engine::TimeMs time, engine::Easing easing, std::function<void()> onComplete) {
    return {.time = time, .easing = easing, .onComplete = std::move(onComplete), .tag = engine::scenes().visitTag()};
}

}  // namespace wh::front
