/*
 * Builds the pieces that the front-end screens share and runs two whole kinds of screen from
 * layout records: a scrolling text page and a story letter. In both, create() builds the objects
 * and ends in place(), which sets whatever depends on the window. show() arms the touches through
 * Arms and has place() run again after a resize, and hide() disarms them before the screen goes.
 * Timed steps carry the scene manager's visit tag, which ties them to one showing of the screen.
 */
#include "scenes/front/front_common.h"

#include "config.h"
#include "engine/controls.h"
#include "engine/input.h"
#include "engine/scroll_view.h"
#include "engine/renderer.h"
#include "engine/system.h"
#include "library/build_switches.h"
#include "library/library_core.h"
#include "library/library_device.h"
#include "library/library_message.h"
#include "library/scene_frame.h"
#include "library/state.h"
#include "library/touch_targets.h"
#include "tables/table_links.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace wh::front {

namespace {
// Half of kTitleHeight hangs below the title's centre, which is how place() works out where the
// title's box ends.
constexpr double kTitleWidth = 800, kTitleHeight = 80;  // a text page's title
// In the tall form the title's centre is 70 below the window's top, so its box ends at 110 and the
// panel's border may start no higher than 116.
constexpr double kTitleClearance = 6;                     // between its box and the panel's border
}  // namespace

// The lambda captures nothing and reaches core only when it is called, so setting up this variable
// does not depend on core being ready.
std::function<bool(const std::string&)> deleteSaveFile = [](const std::string& fileName) {
    return core.deleteTable(fileName);
};

void click() { core.playSoundFX("menuButtonClick", 0, 1); }

std::shared_ptr<engine::Image> picture(engine::Group* parent, const std::string& path, double x, double y) {
    return engine::newImage(parent, path, x, y);
}

engine::Color brownLabel() { return engine::Color::rgb255(148, 56, 4); }
engine::Color paleEmboss() { return engine::Color::rgb255(223, 213, 171); }
engine::Color paleEmbossShadow() { return engine::Color::rgb255(237, 233, 217); }
engine::Color lightBlue(double alpha) { return {0.35, 0.6, 0.9, alpha}; }

std::shared_ptr<engine::Text> menuLabel(engine::Group* parent, const std::string& key, double size, double x,
                                        double y) {
    // The key is looked up once, when the label is built. Nothing here looks it up again if the
    // language setting changes later.
    auto t = engine::newEmbossedText(parent, {.text = core.getLangText(key), .x = x, .y = y,
                                              .font = "GeorgiaBold.ttf", .fontSize = size});
    t->color = brownLabel();
    t->embossHighlight = paleEmboss();
    t->embossShadow = paleEmbossShadow();
    return t;
}

// The setting must be exactly "arabic" in lower case; any other value gives Left.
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

// Uses the first-match order of openOtherGames(), so a device that reports both Amazon and Android
// gets the Amazon page.
void openReviewPage() {
    if (device.isApple) engine::openURL(publishOnDesktop ? kReviewLinkAppleDesktop : kReviewLinkAppleMobile);
    else if (device.isAmazon) engine::openURL(kReviewLinkAmazon);
    else if (device.isNook) engine::openURL(kReviewLinkNook);
    else if (device.isAndroid) engine::openURL(kReviewLinkGoogle);
    // Windows: no review page.
}

void openWebSite() { engine::openURL(kWebSiteLink); }

// The order is relied on elsewhere: TextPageScene takes entry i for the button at its i-th x
// position and passes the same i to openSocial().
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

// Indexes 0 to 4 open a link and larger ones do nothing. A negative number converted to size_t
// becomes huge and is ignored too.
void openSocial(size_t index) {
    if (index < socialNetworks().size()) engine::openURL(socialNetworks()[index].link);
}

// ------------------------------------------------------------ arming

void Arms::onBegan(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> action) {
    listen(object, [action](const engine::TouchEvent& e) {
        // An empty action is allowed: the touch is still swallowed, but nothing else happens.
        if (e.phase == engine::TouchPhase::Began && action) action();
        return true;
    });
}

// Keeps a weak pointer beside the listener's id, so arming an object does not keep it alive. A
// null object is ignored. The target is listed with this Arms as its owner, which lets disarm()
// drop the whole list in one call.
void Arms::listen(const std::shared_ptr<engine::DisplayObject>& object, engine::TouchListener listener) {
    if (!object) return;
    int id = object->addTouchListener(std::move(listener));
    listeners_.emplace_back(object, id);
    addArmedTarget(this, object);
}

// Adds no listener, because the control handles its own touches. Without targeted_, armed() would
// report false for a screen that has listed only such controls. For the same reason disarm()
// cannot stop the control itself, and the screen has to guard its action.
void Arms::target(const std::shared_ptr<engine::DisplayObject>& object) {
    addArmedTarget(this, object);
    targeted_ = true;
}

// Holds one resize listener at a time: a second call removes the first before adding its own. An
// id of 0 stands for none.
void Arms::onResize(std::function<void()> action) {
    if (resize_) engine::removeResizeListener(resize_);
    resize_ = engine::addResizeListener(std::move(action));
}

// May be called repeatedly, as happens when hide() is followed by the destructor: the first call
// leaves the list empty and the id at 0. Objects that have been destroyed in the meantime fail to
// lock and are skipped.
void Arms::disarm() {
    for (auto& [weak, id] : listeners_)
        if (auto object = weak.lock()) object->removeTouchListener(id);
    listeners_.clear();
    removeArmedTargets(this);
    targeted_ = false;
    if (resize_) engine::removeResizeListener(resize_);
    resize_ = 0;
}

// ------------------------------------------------------------ back button

bool wideLayout() { return screenBottom - screenTop <= 570; }

// Half the outline lies outside the panel's edge, so it counts towards the height. A panel 500
// tall with a stroke of 2, centred at 350, covers 99 to 601 and passes when screenTop is at most
// 91 and screenBottom at least 609.
bool panelOnScreen(double centreY, double height, double strokeWidth) {
    const double half = (height + strokeWidth) / 2;
    return centreY - half >= screenTop + kEdgeRoom && centreY + half <= screenBottom - kEdgeRoom;
}

// The button comes without a touch listener; the screen arms it once it is shown.
std::shared_ptr<engine::Image> backButton(engine::Group* parent) {
    auto b = engine::newImage(parent, "images/hud/hud_btn_back.png", 0, 0);
    b->name = "btnBack";
    placeBackButton(*b);
    return b;
}

// Sets absolute values rather than offsets, so calling it after every resize cannot make the
// button drift.
void placeBackButton(engine::DisplayObject& button) {
    const bool wide = wideLayout();
    button.x = screenLeft + (wide ? 85 : 70);
    button.y = screenTop + (wide ? 50 : 70);
    button.xScale = button.yScale = wide ? 0.7 : 0.8;
}

// ------------------------------------------------------------ sky

void CloudDrift::build(engine::Group* parent, double height) {
    // Sky and strip are separate pictures so that the strip can fade and move while the sky stays
    // still. The strip begins transparent and shows only after start().
    sky = engine::newImage(parent, "images/objects_core/obj_clouds_blue_bg.jpg", centerX, height);
    sky->name = "cloudsSky";
    strip = engine::newImage(parent, "images/objects_core/obj_clouds_blue.jpg", 0, height);
    strip->name = "cloudStrip";
    strip->alpha = 0;
}

// Does nothing before build(). Setting x back to 0 makes every showing begin the drift from the
// same place. The two tweens run side by side because they change different properties.
void CloudDrift::start(const std::string& tag) {
    if (!strip) return;
    strip->x = 0;
    engine::scheduler().to(strip, {.alpha = 1.0}, {.time = 100, .tag = tag});
    // 1024 units in 200 seconds is a drift of about 5 units per second.
    engine::scheduler().to(strip, {.x = 1024.0}, {.time = 200000, .tag = tag});
}

// The drift can have minutes left to run and the fade-in may be unfinished, so both are cancelled
// before the fade-out takes over alpha. The fade-out is given no tag, so cancelling the visit's
// tag does not cut it short.
void CloudDrift::stop() {
    if (!strip || strip->removed()) return;
    engine::scheduler().cancelTweensOf(strip.get());
    engine::scheduler().to(strip, {.alpha = 0.0}, {.time = 100});
}

// ------------------------------------------------------------ texts and timers

engine::Handle visitAfter(engine::TimeMs delay, std::function<void()> fn) {
    // The tag is read at the moment of the call, so a timer set from inside another timer belongs
    // to the visit that is current then.
    return engine::scheduler().after(delay, std::move(fn), engine::scenes().visitTag());
}

// Make the options at the moment the tween starts: they hold the tag of the visit in which they
// were made, so a stored copy would carry an old tag into a later visit.
engine::TweenOptions visitTween(engine::TimeMs time, engine::Easing easing, std::function<void()> onComplete) {
    return {.time = time, .easing = easing, .onComplete = std::move(onComplete), .tag = engine::scenes().visitTag()};
}

// ------------------------------------------------------------ text pages

void TextPageScene::create(engine::Group& view, const engine::Params&) {
    const TextPageLayout& l = layout_;
    // create() starts from a clean state. Buttons are appended to social_ further down, so without
    // the clear a second run on the same object would leave the old ones in the list.
    armed_ = false;
    social_.clear();
    webSite_.reset();
    picture(&view, "images/scenes_core/scene_settings.jpg", centerX, centerY)->name = "pageBackground";

    panel_ = engine::newRoundedRect(&view, centerX, centerY, l.panelW, l.panelH, 15);
    panel_->name = "pagePanel";
    panel_->fill = {0, 0, 0, 0.6};
    panel_->stroke = {1, 1, 1, 1};
    panel_->strokeWidth = 1;

    // The heights of the title, body and buttons are left to place(), which runs at the end of
    // create().
    title_ = engine::newEmbossedText(&view, {.text = core.getLangText(l.titleKey), .x = centerX, .y = 0,
                                             .font = "GeorgiaBold.ttf", .fontSize = 50});
    title_->name = "pageTitle";
    title_->gradient = engine::Gradient{{1, 1, 1, 1}, {0.78, 0.78, 0.78, 1}};
    title_->embossHighlight = {0.15, 0.15, 0.15, 1};
    title_->embossShadow = {0, 0, 0, 1};

    // The body, in a scrolling view the size of its part of the panel. The
    // visible part is a little wider than the text's box, so that a line
    // that shaping makes slightly longer than the box is not cut.
    const double viewW = std::min(l.panelW - 10, l.bodyW + 30);
    // A body 700 wide in a panel 800 wide gets a view of 730. A body of 780 would ask for 810 and
    // is held to 790, which leaves 5 clear at each side of the panel.
    body_ = engine::newScrollView(&view, {.left = centerX - viewW / 2, .top = 0, .width = viewW, .height = l.bodyH,
                                          .contentWidth = viewW, .contentHeight = l.bodyH});
    body_->name = "pageBody";
    text_ = engine::newText(&body_->content(), {.text = core.getLangText(l.bodyKey), .x = viewW / 2, .y = 0,
                                                .width = l.bodyW, .font = "Georgia.ttf", .fontSize = l.bodySize,
                                                .align = l.centred ? engine::TextAlign::Center : longTextAlign()});
    text_->name = "pageText";
    // Makes y the text's top edge, which place() counts on when it sets y to 0 for a text that
    // fills the view.
    text_->anchorY = 0;

    // On pages without links webSite_ stays null and social_ stays empty, and place() and show()
    // cope with both.
    if (l.links) {
        engine::PushButtonOptions o;
        o.x = 277;
        o.y = 0;
        o.width = 200;
        o.height = 55;
        o.cornerRadius = 3;
        o.label = kWebSiteLabel;
        o.fontSize = 18;
        o.fill = lightBlue(0.8);
        o.fillPressed = lightBlue(1);
        o.stroke = {1, 1, 1, 0.5};
        o.strokeWidth = 2;
        // The push button takes its own touches, so Arms cannot silence it. armed_ does that
        // instead, from the start of hiding and until the screen is fully shown.
        o.onRelease = [this] {
            if (!armed_) return;
            click();
            openWebSite();
        };
        webSite_ = engine::newPushButton(&view, o);
        webSite_->name = "btnWebSite";
        // One x for each entry of socialNetworks(), 90 apart. The array's size and the loop's
        // bound both repeat that list's length, so a longer or shorter list needs both changed.
        const double xs[5] = {432, 522, 612, 702, 792};
        for (size_t i = 0; i < 5; ++i) {
            auto b = picture(&view, socialNetworks()[i].picture, xs[i], 0);
            b->name = socialNetworks()[i].name;
            b->xScale = b->yScale = 0.6;
            social_.push_back(b);
        }
    }
    back_ = backButton(&view);
    // Has to come last, since place() uses the title, panel, body, text and back button without
    // checking that they exist.
    place();
}

// Works from the layout and the window, not from where things stand now, so switching between the
// two forms any number of times gives the same places.
void TextPageScene::place() {
    const TextPageLayout& l = layout_;
    // The tall form where the window shows the whole panel and the title's
    // box clear above its border; else the short one, the wide screens'
    // places, which fit even the 2:1 band.
    constexpr double kTallTitleAbove = 70, kShortTitleAbove = 35;
    // The outer top edge of the tall panel. With centerY 320, panelY 20, panelH 440 and a stroke
    // of 1 it is 340 - 220.5 = 119.5. The title needs screenTop + 116, so it fits when screenTop
    // is 0 but not when it is 10.
    const double tallBorder = centerY + l.panelY - (l.panelH + panel_->strokeWidth) / 2;
    // Here wide means the short form, which can be chosen in a window where wideLayout() is false.
    // The back button still goes by wideLayout().
    const bool wide = screenTop + kTallTitleAbove + kTitleHeight / 2 + kTitleClearance > tallBorder ||
                      !panelOnScreen(centerY + l.panelY, l.panelH, panel_->strokeWidth);
    panel_->y = centerY + (wide ? l.widePanelY : l.panelY);
    panel_->h = wide ? l.widePanelH : l.panelH;
    // The title: one line, centred, no wider than its box of 800 and kept
    // below the window's top edge.
    const double titleAbove = wide ? kShortTitleAbove : kTallTitleAbove;
    title_->y = screenTop + titleAbove;
    // The title is centred on its y, so a box twice titleAbove tall just touches the window's top.
    // The short form gives 2 * 35 = 70, less than the usual 80; the tall form would allow 140 and
    // keeps 80.
    title_->fitInto(kTitleWidth, std::min(kTitleHeight, 2 * titleAbove));

    const double viewH = wide ? l.wideBodyH : l.bodyH;
    const double viewY = centerY + (wide ? l.wideBodyY : l.bodyY);
    // The layout gives the body's centre, while the view is placed by its top edge.
    body_->y = viewY - viewH / 2;
    body_->setViewSize(body_->viewWidth(), viewH);
    const double size = wide ? l.wideBodySize : l.bodySize;
    // Must come before the height is read below, because the size changes how the lines wrap and
    // how tall the text is.
    if (text_->fontSize() != size) text_->setFont(text_->font(), size);
    // A text that fits stands in the middle of its place; a longer one starts
    // at the top and scrolls.
    const double h = text_->height();
    // In a view 400 tall, a text of 300 starts at 50 and a text of 500 starts at 0.
    text_->y = h < viewH ? (viewH - h) / 2 : 0;
    // Never less than the view, so a text that fits leaves nothing to scroll.
    body_->setContentHeight(std::max(h, viewH));

    // These are fixed canvas heights, unlike the panel and body, which are measured from centerY.
    const double rowY = wide ? 544 : 604;
    if (webSite_) webSite_->y = rowY;
    for (auto& b : social_) b->y = rowY;
    placeBackButton(*back_);
}

// Arming waits for the Did phase, so taps made while the page is still coming in have no effect.
void TextPageScene::show(engine::Phase phase, engine::Group&, const engine::Params&) {
    if (phase != engine::Phase::Did) return;
    armed_ = true;
    if (webSite_) arms_.target(webSite_);
    arms_.target(body_);
    // A copy of its own, so the listener needs neither this scene nor its layout.
    std::string target = layout_.backTo;
    arms_.onBegan(back_, [target] {
        click();
        core.fadeToScene(target);
    });
    for (size_t i = 0; i < social_.size(); ++i) {
        arms_.onBegan(social_[i], [i] {
            click();
            openSocial(i);
        });
    }
    // The listener holds this, so it must be gone before the scene is. hide() sees to that, and
    // the destructor of arms_ does so if hide() never ran.
    arms_.onResize([this] { place(); });
}

void TextPageScene::hide(engine::Phase phase, engine::Group&) {
    if (phase != engine::Phase::Will) return;
    // Silences the web-site button, which disarm() only takes off the list of targets.
    armed_ = false;
    arms_.disarm();
}

// ------------------------------------------------------------ story letters

void StoryLetterScene::create(engine::Group& view, const engine::Params&) {
    const LetterLayout& l = layout_;
    // A new visit starts with Continue unused and below the window, where place() puts it while
    // continueRisen_ is false.
    continued_ = false;
    continueRisen_ = false;
    rise_.clear();
    picture(&view, l.background, centerX, centerY)->name = "letterBackground";
    inside_ = picture(&view, l.objectsInside, centerX, centerY);
    inside_->name = "objectsInside";
    above_ = picture(&view, l.objectsAbove, centerX, centerY);
    above_->name = "objectsAbove";
    // All but the background and the Continue picture start transparent; show() brings them in one
    // by one.
    inside_->alpha = above_->alpha = 0;
    photo_.reset();
    // The layout marks a letter without a photo by an empty string, not by null, which could not
    // be read here. From then on, whether photo_ is null tells onContinue() which of the two
    // letters this is.
    if (*l.photo) {
        photo_ = picture(&view, l.photo, centerX, centerY);
        photo_->name = "storyPhoto";
        photo_->alpha = 0;
    }
    letter_ = picture(&view, l.letter, centerX, centerY);
    letter_->name = "letter";
    letter_->alpha = 0;

    continuePicture_ = picture(&view, "images/buttons/btn_continue_story.png", centerX, 0);
    continuePicture_->name = "btnContinueStory";
    continueText_ = engine::newEmbossedText(&view, {.text = core.getLangText("btnContinue"), .x = centerX,
                                                    .y = 0, .font = "GeorgiaBold.ttf", .fontSize = 50});
    continueText_->name = "btnContinueStoryLabel";
    continueText_->color = brownLabel();
    continueText_->embossHighlight = paleEmboss();
    continueText_->embossShadow = paleEmbossShadow();
    // The label is built in every language but stays transparent in English, where the picture
    // carries the word. show() swaps the two for other languages.
    continueText_->alpha = 0;
    engine::fitLabelOnto(*continueText_, *continuePicture_);

    // The translation box.
    box_ = engine::newGroup(&view);
    box_->name = "translationBox";
    // The panel and the text are children of the box, so this one alpha fades both together.
    box_->alpha = 0;
    panel_ = engine::newRect(box_.get(), centerX, centerY - 50, 800, 445);
    panel_->name = "translationPanel";
    panel_->fill = {0, 0, 0, 0.85};
    text_ = engine::newText(box_.get(), {.text = core.getLangText(l.textKey), .x = centerX, .y = centerY - 50,
                                         .width = 700, .font = "Georgia.ttf", .fontSize = 26,
                                         .align = longTextAlign()});
    text_->name = "translationText";
    text_->color = gameGold();
    place();
}

void StoryLetterScene::place() {
    const bool wide = wideLayout();
    // The painted letter of the window's shape, in the same state.
    const std::string path = wide ? layout_.wideLetter : layout_.letter;
    // The object on screen is kept and only its picture data is replaced, so its alpha, running
    // tweens and place in the drawing order survive the change. The second image has no parent; it
    // serves to find the new file's size and whether it exists, and is then dropped.
    if (letter_->path != path) {
        auto other = engine::newImage(nullptr, path, letter_->x, letter_->y);
        letter_->path = other->path;
        letter_->w = other->w;
        letter_->h = other->h;
        letter_->found = other->found;
    }
    // With screenBottom at 640, Continue rests at 570 once it has risen and waits at 680 before
    // that.
    continuePicture_->y = continueText_->y = continueRisen_ ? screenBottom - 70 : screenBottom + 40;
    const double panelH = wide ? layout_.widePanelH : 445;
    // The text is then fitted to this height less 30, which is 415 on the panel of 445.
    panel_->h = panelH;
    // A translation that runs long is set smaller to stay on its panel.
    text_->fitInto(0, panelH - 30, 14);
}

void StoryLetterScene::show(engine::Phase phase, engine::Group&, const engine::Params&) {
    auto& s = engine::scheduler();
    if (phase == engine::Phase::Will) {
        if (core.langNotEnglish()) {
            continuePicture_->isVisible = false;
            continueText_->alpha = 1;
        }
        // The letter's words come from the text table in other languages, and
        // in English too when the painted letter is missing (no art ships).
        if (core.langNotEnglish() || !letter_->found) {
            auto box = box_;
            // Counted from the Will phase, whereas the steps of the pictures below are counted
            // from Did. The lambda holds the box itself, so it needs nothing from the scene.
            visitAfter(6000, [box] { engine::scheduler().to(box, {.alpha = 1.0}, visitTween(1000)); });
        }
        return;
    }
    recordCurrentScene(layout_.scene, "story");
    // Picture and label lie over each other, so both lead to the same handler, whichever of them
    // gets the touch.
    arms_.onBegan(continuePicture_, [this] { onContinue(); });
    arms_.onBegan(continueText_, [this] { onContinue(); });
    // A rise still under way would keep pulling Continue towards the old screenBottom, so it is
    // cancelled first. continueRisen_ is already true by then, and place() puts Continue straight
    // at its resting height.
    arms_.onResize([this] {
        for (auto& h : rise_) engine::scheduler().cancel(h);
        rise_.clear();
        place();
    });

    // The steps follow one another: the first objects fade in from 800 to 2000, the next from 3000
    // to 4000, the letter from 5000 to 6000, and Continue starts to rise at 6000. The shared tag
    // ends whichever are still waiting when the visit does.
    const std::string tag = engine::scenes().visitTag();
    auto inside = inside_, above = above_, letter = letter_, photo = photo_;
    s.after(800, [inside] {
        engine::scheduler().to(inside, {.alpha = 1.0}, visitTween(1200));
        core.playSoundFX("introLetter", 0, 3);
    }, tag);
    s.after(3000, [above] {
        engine::scheduler().to(above, {.alpha = 1.0}, visitTween(1000));
        core.playSoundFX("takeItem", 0, 0.2);
    }, tag);
    s.after(5000, [letter] {
        engine::scheduler().to(letter, {.alpha = 1.0}, visitTween(1000));
        core.playSoundFX("mapOpen", 0, 0.3);
    }, tag);
    auto picture = continuePicture_;
    auto text = continueText_;
    s.after(6000, [this, picture, text, inside, above, photo] {
        // Set before the tweens start, so that a resize in the middle of the rise already counts
        // Continue as risen.
        continueRisen_ = true;
        for (auto o : {std::static_pointer_cast<engine::DisplayObject>(picture),
                       std::static_pointer_cast<engine::DisplayObject>(text)})
            rise_.push_back(
                engine::scheduler().to(o, {.y = screenBottom - 70}, visitTween(1000, engine::Easing::OutBack)));
        // The opening letter changes what lies behind it just as its own fade-in is due to end:
        // the objects go and the photo appears at once. The cancel keeps an unfinished fade from
        // raising their alpha again.
        if (photo) {
            for (auto o : {inside, above}) {
                engine::scheduler().cancelTweensOf(o.get());
                o->alpha = 0;
            }
            photo->alpha = 1;
        }
    }, tag);
}

void StoryLetterScene::hide(engine::Phase phase, engine::Group&) {
    // Only touches and the resize listener need undoing here, since the timers and tweens are
    // bound to the visit.
    if (phase == engine::Phase::Will) arms_.disarm();
}

void StoryLetterScene::onContinue() {
    // Continue starts its sequence once, however often it is tapped.
    if (continued_) return;
    continued_ = true;
    click();
    // No photo means there is nothing to zoom into, so the scene changes at once.
    if (!photo_) {
        // The closing letter: on to the thank-you screen.
        core.fadeOutAudioShip();
        core.playAudioIslandDelay();
        core.fadeToScene("scene_thank_you", 400);
        return;
    }
    if (box_->alpha >= 1) engine::scheduler().to(box_, {.alpha = 0.0}, visitTween(1000));
    core.playSoundFX("mapOpen", 0, 0.2);
    // Fading these out uncovers the photo, which was set to full alpha when Continue rose.
    for (auto o : {std::static_pointer_cast<engine::DisplayObject>(letter_),
                   std::static_pointer_cast<engine::DisplayObject>(continuePicture_),
                   std::static_pointer_cast<engine::DisplayObject>(continueText_)})
        engine::scheduler().to(o, {.alpha = 0.0}, visitTween(1000));
    // The zoom into the point 45 units left of and 75 below the photo's centre.
    auto photo = photo_;
    visitAfter(2000, [photo] {
        // At scale 4 that point lies 180 left of and 300 below the photo's centre, so moving the
        // photo by +180 and -300 brings it to the middle of the screen, apart from the slight
        // turn.
        engine::scheduler().to(photo, {.x = centerX + 180, .y = centerY - 300, .xScale = 4.0, .yScale = 4.0,
                                       .rotation = 2.0},
                               visitTween(1500));
    });
    // The zoom runs from 2000 to 3500, so the scene starts to fade 600 into it, while the picture
    // is still moving.
    visitAfter(2600, [] {
        core.fadeOutAudioShip();
        core.playAudioIslandDelay();
        core.fadeToScene("scene_beach_1", 1000);
    });
}

LetterRegistrar::LetterRegistrar(const LetterLayout& layout) {
    // The factory and each scene it makes hold the layout by reference, so a temporary passed here
    // would leave them pointing at nothing.
    engine::SceneRegistrar registered(layout.scene,
                                      [&layout] { return std::make_unique<StoryLetterScene>(layout); });
}

}  // namespace wh::front
