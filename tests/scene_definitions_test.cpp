// One test over every scene the game registers: each builds headless from a
// fresh and from a finished save, every hot spot lies inside the canvas and
// holds the point its walk or zoom goes toward, every target scene is
// registered, every text key exists in every language and every flag named
// is one the game knows.
#include "game_fixture.h"
#include "source_scan.h"

#include "library/scene_frame.h"
#include "tables/table_languages.h"
#include "tables/table_scenes.h"
#include "tables/table_steps.h"

#include <algorithm>
#include <set>

using testing_support::GameTest;

namespace {

bool knownFlag(const std::string& flag) {
    static const std::set<std::string> flags(wh::knownProgressFlags().begin(), wh::knownProgressFlags().end());
    return flags.count(flag) > 0;
}

struct Problems {
    std::vector<std::string> list;
    std::string scene;
    void add(const std::string& what) { list.push_back(scene + ": " + what); }
};

void checkText(Problems& p, const std::string& key) {
    if (key.empty()) return;
    for (const char* lang : wh::kLanguageIds)
        if (!wh::languages.text(lang, key)) p.add("text \"" + key + "\" missing in " + lang);
}

void checkFlag(Problems& p, const std::string& flag) {
    if (!flag.empty() && !knownFlag(flag)) p.add("unknown flag \"" + flag + "\"");
}

void checkTarget(Problems& p, const std::string& target) {
    if (!target.empty() && !engine::scenes().isRegistered(target)) p.add("unregistered target \"" + target + "\"");
}

void checkDefinition(Problems& p, const wh::SceneDef& d) {
    for (auto& pic : d.pictures) {
        checkFlag(p, pic.shownIf);
        checkFlag(p, pic.hiddenIf);
    }
    for (auto& it : d.items) {
        checkFlag(p, it.takenFlag);
        checkFlag(p, it.revealedBy);
        checkText(p, it.takeText);
        if (it.item.empty()) p.add("an item picture without an item id");
    }
    for (auto& hs : d.hotspots) {
        const auto& a = hs.area;
        double r = hs.radius;
        double left = r > 0 ? a.x - r : a.x - a.w / 2, right = r > 0 ? a.x + r : a.x + a.w / 2;
        double top = r > 0 ? a.y - r : a.y - a.h / 2, bottom = r > 0 ? a.y + r : a.y + a.h / 2;
        if (!hs.polygon.empty()) {
            left = right = hs.polygon[0].x;
            top = bottom = hs.polygon[0].y;
            for (auto& c : hs.polygon) {
                left = std::min(left, c.x);
                right = std::max(right, c.x);
                top = std::min(top, c.y);
                bottom = std::max(bottom, c.y);
            }
        }
        // A strip along an edge may overhang it a little (the fort's ramparts
        // place theirs so); its centre lies on the canvas.
        const double overhang = 20;
        if (left < -overhang || top < -overhang || right > 1024 + overhang || bottom > 768 + overhang ||
            a.x < 0 || a.x > 1024 || a.y < 0 || a.y > 768 || right <= left || bottom <= top)
            p.add("hot spot \"" + hs.name + "\" is not inside the canvas");
        checkFlag(p, hs.onlyIf);
        checkFlag(p, hs.offIf);
        checkText(p, hs.describe);
        if (hs.move) checkTarget(p, hs.move->to);
        if (hs.use) {
            checkFlag(p, hs.use->flag);
            checkText(p, hs.use->text);
            checkText(p, hs.use->describe);
        }
    }
    for (auto& r : d.rewards) {
        checkFlag(p, r.cause);
        checkFlag(p, r.effect);
    }
    for (auto& a : d.ambience)
        if (!a.onlyIf.empty()) checkFlag(p, a.onlyIf);
    checkTarget(p, d.backTo);
}

// A walk or zoom goes toward a point of what was tapped: its hot spot holds
// its zoom point, or, for a way of two areas (the helm's, the bow's), one of
// the hot spots of the same move does.
void checkZoomPoints(Problems& p, const wh::GameScene& scene) {
    const auto& spots = scene.definition().hotspots;
    auto sameMove = [](const wh::Move& a, const wh::Move& b) {
        return a.to == b.to && a.kind == b.kind && a.point.x == b.point.x && a.point.y == b.point.y;
    };
    for (auto& hs : spots) {
        if (!hs.move || (hs.move->kind != wh::MoveKind::Walk && hs.move->kind != wh::MoveKind::Zoom)) continue;
        const engine::Vec2 z = hs.move->point;
        bool held = std::any_of(spots.begin(), spots.end(), [&](const wh::HotSpot& other) {
            auto o = scene.spot(other.name);
            return other.move && sameMove(*other.move, *hs.move) && o && o->containsCanvasPoint(z.x, z.y);
        });
        if (!held)
            p.add("hot spot \"" + hs.name + "\" does not hold its zoom point (" + std::to_string(int(z.x)) + ", " +
                  std::to_string(int(z.y)) + ")");
    }
}

}  // namespace

class SceneDefinitions : public GameTest {};

TEST_F(SceneDefinitions, EveryGameSceneBuildsFromAFreshAndAFinishedSave) {
    start();
    std::vector<std::string> names;
    for (auto& [name, factory] : engine::registeredSceneFactories()) names.push_back(name);
    ASSERT_FALSE(names.empty());
    Problems problems;
    for (bool finished : {false, true}) {
        wh::resetTablesToDefaults();
        if (finished)
            for (auto& f : wh::knownProgressFlags()) wh::steps.set(f);
        for (auto& name : names) {
            problems.scene = name + (finished ? " (finished)" : " (fresh)");
            const wh::SceneInfo* info = wh::findSceneInfo(name);
            if (!info) {
                problems.add("not in the scene table");
                continue;
            }
            if (*info->parent) checkTarget(problems, info->parent);
            ASSERT_TRUE(engine::scenes().gotoScene(name));
            wait(100);
            auto* scene = dynamic_cast<wh::GameScene*>(engine::scenes().currentScene());
            if (!scene) continue;  // a front-end screen
            checkDefinition(problems, scene->definition());
            checkZoomPoints(problems, *scene);
            // Every armed hot spot's rectangle lies on the canvas (an edge's
            // may run past it by less than half its size). The other touch
            // targets, a board's pieces, may move away with their board.
            std::set<std::string> declared;
            for (auto& hs : scene->definition().hotspots) declared.insert(hs.name);
            for (auto& r : scene->armedHotspots()) {
                if (!declared.count(r["name"].get<std::string>())) continue;
                if (r["x"].get<double>() < -20.5 || r["y"].get<double>() < -20.5 ||
                    r["x"].get<double>() + r["w"].get<double>() > 1044.5 ||
                    r["y"].get<double>() + r["h"].get<double>() > 788.5)
                    problems.add("armed hot spot " + r["name"].get<std::string>() + " leaves the canvas");
            }
        }
    }
    std::sort(problems.list.begin(), problems.list.end());
    problems.list.erase(std::unique(problems.list.begin(), problems.list.end()), problems.list.end());
    std::string all;
    for (auto& p : problems.list) all += "  " + p + "\n";
    EXPECT_TRUE(problems.list.empty()) << problems.list.size() << " problems:\n" << all;
}

// Text keys fetched in code (not only in definitions) exist in every language.
TEST(SceneTexts, EveryKeyTheCodeFetchesExistsInEveryLanguage) {
    wh::loadLanguageTable();
    std::set<std::string> keys;
    auto isKey = [](const std::string& k) {
        return !k.empty() && std::all_of(k.begin(), k.end(), testing_support::identifierChar);
    };
    testing_support::forEachSourceFile("", [&](const std::filesystem::path&, const std::string& code) {
        std::vector<std::string> found = testing_support::literalsAfter(code, "getLangText", '(');
        for (const char* field : {".takeText", ".describe", ".text", ".textKey"})
            for (auto& k : testing_support::literalsAfter(code, field, '=')) found.push_back(k);
        for (auto& k : found)
            if (isKey(k)) keys.insert(k);
    });
    ASSERT_FALSE(keys.empty());
    std::string missing;
    for (auto& key : keys)
        for (const char* lang : wh::kLanguageIds)
            if (!wh::languages.text(lang, key)) missing += " " + key + "(" + lang + ")";
    EXPECT_TRUE(missing.empty()) << "missing texts:" << missing;
}
