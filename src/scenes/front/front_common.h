// What the front-end screens share: the click, their pictures, the outward
// links, the back button of the text pages, touch arming and the drifting
// sky of the main menu.
#pragma once

#include "engine/display.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/scroll_view.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wh {

// True once the main menu's intro has played in this run (defined in game.cpp).
extern bool introAnimationCompleted;

namespace front {

// "menuButtonClick" at factor 1, without looping.
void click();

// A picture of the front-end screens. No art ships with the game, so a
// missing file is laid out at the size the screens were drawn for.
std::shared_ptr<engine::Image> picture(engine::Group* parent, const std::string& path, double x, double y);

// Colours.
engine::Color brownLabel();      // the menu's text labels
engine::Color paleEmboss();      // their emboss highlight
engine::Color paleEmbossShadow();
engine::Color lightBlue(double alpha);

// A label standing in for the English words of a menu picture: embossed
// "GeorgiaBold.ttf", brown with a pale emboss.
std::shared_ptr<engine::Text> menuLabel(engine::Group* parent, const std::string& key, double size, double x,
                                        double y);

// Long texts are right-aligned in Arabic and left-aligned otherwise.
engine::TextAlign longTextAlign();

// Outward links, by the build's store target.
void openOtherGames();
void openReviewPage();  // Windows builds open none
void openWebSite();

struct SocialNetwork {
    const char* name;     // object name of its button
    const char* picture;
    const char* link;
};
// Left to right as the credits and the thank-you screen show them:
// Facebook, Twitter, Instagram, Google+, YouTube.
const std::array<SocialNetwork, 5>& socialNetworks();
void openSocial(size_t index);

// Touches a screen arms once shown and disarms before it is hidden.
class Arms {
public:
    // A listener that acts when a touch begins on the object and swallows
    // every phase of that touch.
    void onBegan(const std::shared_ptr<engine::DisplayObject>& object, std::function<void()> action);
    void listen(const std::shared_ptr<engine::DisplayObject>& object, engine::TouchListener listener);
    // A control that takes its own touches (a push button), listed in the
    // state dump while armed.
    void target(const std::shared_ptr<engine::DisplayObject>& object);
    void onResize(std::function<void()> action);
    void disarm();
    bool armed() const { return !listeners_.empty() || resize_ != 0 || targeted_; }
    ~Arms() { disarm(); }

private:
    std::vector<std::pair<std::weak_ptr<engine::DisplayObject>, int>> listeners_;
    int resize_ = 0;
    bool targeted_ = false;
};

// The front-end screens lay themselves out for the window as it is now: wide
// when the visible height is 570 or less (the rule of device.isWide, which
// the game scenes take once at start-up). Each screen places its controls by
// this when it is built and again after every resize, so that a resized
// screen looks as it would when built at the new size.
bool wideLayout();

// The least room a front-end screen keeps between its panels and the top and
// bottom of the visible canvas.
inline constexpr double kEdgeRoom = 8;
// Whether a panel centred at canvas y `centreY`, `height` tall, lies on
// screen with its outline, kEdgeRoom inside the visible top and bottom. A
// screen with a tall and a short form (the text pages, the thank-you screen)
// takes the tall one where its panel is on screen: the short form fits even
// the 2:1 band, but 16:9 and 16:10 windows cut the tall one although they
// are not wide.
bool panelOnScreen(double centreY, double height, double strokeWidth);

// The back button of the settings screen and the text pages: at
// (screenLeft + 70, screenTop + 70), scale 0.8; on wide screens at
// (screenLeft + 85, screenTop + 50), scale 0.7.
std::shared_ptr<engine::Image> backButton(engine::Group* parent);
void placeBackButton(engine::DisplayObject& button);

// The sky of an outdoor screen: the sky picture and, over it, the cloud
// strip that drifts across once the screen is shown.
struct CloudDrift {
    std::shared_ptr<engine::Image> sky, strip;
    void build(engine::Group* parent, double height);
    void start(const std::string& tag);  // once shown
    void stop();                         // before hidden
};

// How the settings screen's game reset removes a save file: core.deleteTable,
// true when the file is gone. Tests put a failing one in its place.
extern std::function<bool(const std::string& fileName)> deleteSaveFile;

// A timer of the current visit: cancelled when the screen is left.
engine::Handle visitAfter(engine::TimeMs delay, std::function<void()> fn);
// Tween options of the current visit.
engine::TweenOptions visitTween(engine::TimeMs time, engine::Easing easing = engine::Easing::Linear,
                                std::function<void()> onComplete = nullptr);

// A page of text on the settings background: a panel, a title, the body in
// a scrolling view (a text that runs longer than the panel scrolls), a back
// button and, on the credits page, the web-site and social buttons.
struct TextPageLayout {
    const char* titleKey;
    const char* bodyKey;
    const char* backTo;
    double panelW, panelH, panelY, widePanelH, widePanelY;  // panel centre y from centerY
    double bodyW, bodySize, wideBodySize, bodyY, wideBodyY;  // body centre y from centerY
    double bodyH, wideBodyH;                                 // visible height of the body
    bool centred;                                            // else left (right in Arabic)
    bool links;                                              // web site and social buttons
};

class TextPageScene : public engine::Scene {
public:
    explicit TextPageScene(const TextPageLayout& layout) : layout_(layout) {}
    void create(engine::Group& view, const engine::Params& params) override;
    void show(engine::Phase phase, engine::Group& view, const engine::Params& params) override;
    void hide(engine::Phase phase, engine::Group& view) override;

private:
    const TextPageLayout& layout_;
    std::shared_ptr<engine::Image> back_;
    std::shared_ptr<engine::Text> title_, text_;
    std::shared_ptr<engine::RectShape> panel_;
    std::shared_ptr<engine::ScrollView> body_;
    std::shared_ptr<engine::Group> webSite_;
    std::vector<std::shared_ptr<engine::Image>> social_;
    Arms arms_;
    bool armed_ = false;
    void place();  // every part, for the window as it is now
};

// A story letter: two pictures of objects appear, then the letter; in any
// language but English a box with the letter's text fades in over it. The
// opening letter also holds the photo that its Continue zooms into.
struct LetterLayout {
    const char* scene;
    const char* background;
    const char* objectsInside;
    const char* objectsAbove;
    const char* photo;  // "" for none
    const char* letter;
    const char* wideLetter;
    const char* textKey;
    double widePanelH;
};

class StoryLetterScene : public engine::Scene {
public:
    explicit StoryLetterScene(const LetterLayout& layout) : layout_(layout) {}
    void create(engine::Group& view, const engine::Params& params) override;
    void show(engine::Phase phase, engine::Group& view, const engine::Params& params) override;
    void hide(engine::Phase phase, engine::Group& view) override;

private:
    const LetterLayout& layout_;
    std::shared_ptr<engine::Image> inside_, above_, photo_, letter_, continuePicture_;
    std::shared_ptr<engine::Text> continueText_, text_;
    std::shared_ptr<engine::Group> box_;
    std::shared_ptr<engine::RectShape> panel_;
    Arms arms_;
    bool continued_ = false;
    bool continueRisen_ = false;  // Continue has come up from below the screen
    std::vector<engine::Handle> rise_;
    void onContinue();
    void place();  // every part, for the window as it is now
};

// Registers the story letter of a layout under the layout's scene name (the
// layout must live for the whole run).
struct LetterRegistrar {
    explicit LetterRegistrar(const LetterLayout& layout);
};

}  // namespace front
}  // namespace wh
