// The obelisk's two stone panels: a 5 x 5 grid of buttons, pressed in (lit)
// or out, with glowing links between lit neighbours of a row or a column.
// The panels themselves, the obelisk's miniatures of them and the far copies
// at trail 3 draw the same pictures at the panel's own coordinates.
#pragma once

#include "library/puzzle_mechanics.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace wh {

// Cell k (from 0, row by row) of a panel and its links, in the panel's own coordinates.
inline Point panelCell(int k) { return {314.0 + 100 * (k % 5), 184.0 + 100 * (k / 5)}; }

// The 40 links of a panel (20 in rows, then 20 in columns) and the dots of
// its lit cells, built into `group`; `link(j)` says whether link j is lit.
struct PanelPattern {
    std::vector<std::shared_ptr<engine::Image>> links;  // 40
    std::vector<std::pair<int, int>> joins;             // the two cells of each link
    std::vector<std::shared_ptr<engine::Image>> dots;   // 25, when built

    void buildLinks(engine::Group& group, const std::string& dir) {
        links.clear();
        joins.clear();
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 4; ++c) {
                links.push_back(engine::newImage(&group, dir + "glow_horz.png", 364 + 100 * c, 184 + 100 * r));
                joins.push_back({5 * r + c, 5 * r + c + 1});
            }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 5; ++c) {
                links.push_back(engine::newImage(&group, dir + "glow_vert.png", 314 + 100 * c, 234 + 100 * r));
                joins.push_back({5 * r + c, 5 * (r + 1) + c});
            }
        for (auto& l : links) l->alpha = 0;
    }
    void buildDots(engine::Group& group, const std::string& dir, const std::vector<double>& cells) {
        dots.clear();
        for (int k = 0; k < 25; ++k) {
            auto dot = engine::newImage(&group, dir + "glow_dot.png", panelCell(k).x, panelCell(k).y);
            dot->name = "dot";
            dot->alpha = cells[static_cast<size_t>(k)] == 1 ? 1 : 0;
            dots.push_back(dot);
        }
    }
    static bool lit(const std::vector<double>& cells, std::pair<int, int> j) {
        return cells[static_cast<size_t>(j.first)] == 1 && cells[static_cast<size_t>(j.second)] == 1;
    }
    // Lights the links at once from the cells (a copy or a miniature).
    void light(const std::vector<double>& cells) {
        for (size_t j = 0; j < links.size(); ++j) links[j]->alpha = lit(cells, joins[j]) ? 1 : 0;
    }
};

// A panel's saved cells: each pressed in (1) or out (0).
inline bool isPanelLayout(const json& v) { return isListOf(v, 25, {0, 1}); }

// A panel scene: the two differ only in these values.
struct PanelValues {
    const char* scene;
    const char* key;
    std::array<int, 25> target;
    const char* solvedFlag;
    const char* tablet;
    const char* dir;  // links and glow dots
};

class ObeliskPanelScene : public PuzzleScene {
public:
    explicit ObeliskPanelScene(const PanelValues& v) : PuzzleScene(v.scene), v_(v) {}

    SceneDef define() override { return {}; }

    PuzzleDef puzzle() override {
        return {.layoutKey = v_.key,
                .solvedFlag = v_.solvedFlag,
                .solveSound = "unlock2",
                .solveFactor = 0.5,
                .pause = 600,
                .returnFade = 400,
                .cardUsed = v_.tablet};
    }

    void onCreate(const Params&) override {
        pattern_.buildLinks(view(), v_.dir);
        std::vector<Point> cells;
        std::vector<bool> target;
        for (int k = 0; k < 25; ++k) {
            cells.push_back(panelCell(k));
            target.push_back(v_.target[static_cast<size_t>(k)] == 1);
        }
        std::string dir = v_.dir;
        grid_.build(*this, view(),
                    {.layoutKey = v_.key,
                     .cells = cells,
                     .picture = [dir](int) { return dir + "glow_dot.png"; },
                     .pattern = target,
                     .numeric = true,
                     .inSound = "stoneGrindIn",
                     .outSound = "stoneGrindOut",
                     .soundFactor = 0.5,
                     .testAfterFade = true,
                     .onSolved = [this] { solve(); },
                     // Both panels use the left panel's stone button.
                     .outPicture = [](int) { return std::string("images/puzzles/island_obelisk_left/button.png"); },
                     .onToggle = [this] { refreshLinks(); }});
        if (backButton) backButton->toFront();
    }

    void beforeShow(const Params&) override { refreshLinks(); }

    void onShown(const Params&) override {
        // A last tap's test dropped by leaving within its fade: the panel
        // solved as it stands is solved now.
        if (!solved() && grid_.solvedLayout()) solve();
    }

private:
    PanelValues v_;
    PanelPattern pattern_;
    ToggleGrid grid_;

    void refreshLinks() {
        std::vector<double> cells;
        for (bool b : grid_.state()) cells.push_back(b ? 1 : 0);
        for (size_t j = 0; j < pattern_.links.size(); ++j)
            engine::scheduler().to(pattern_.links[j], {.alpha = PanelPattern::lit(cells, pattern_.joins[j]) ? 1.0 : 0.0},
                                   {.time = 200});
    }
};

}  // namespace wh
