// A save file survives the process being killed at any moment of a save: the
// file on disk is always a whole table, the old one or the new one.
#include "game_fixture.h"

#include "engine/files.h"
#include "library/state.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using testing_support::TempDir;

TEST(SaveKill, AKilledSaveLeavesAWholeFile) {
    TempDir dir;
    engine::setFolders({dir.path, dir.path / "caches", dir.path / "tmp"});
    long setBefore = -1;  // the set's marker as the round began
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves a large table over and over, each with its own marker.
            nlohmann::json table = nlohmann::json::object();
            for (int i = 0; i < 2000; ++i) table["key" + std::to_string(i)] = std::string(40, 'x');
            // The markers go on from the last round's table, so that a set
            // one save behind is one marker behind across rounds too.
            auto last = nlohmann::json::parse(testing_support::readFile(dir.path / "table_settings.json"), nullptr, false);
            const long first = last.is_object() && last.contains("marker") ? last["marker"].get<long>() + 1 : 0;
            for (long n = first;; ++n) {
                table["marker"] = n;
                wh::saveTable(table, "table_settings.json");
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + round * 3));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The table and the backup set are each whole, the set at most one
        // save of this round behind the table (killed between the two writes
        // of a save), or as the round found it (killed in the round's first
        // save, after its table: no start between the rounds wrote it anew).
        auto text = testing_support::readFile(dir.path / "table_settings.json");
        if (text.empty()) continue;  // killed before the first save landed
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "round " << round << ": a half-written table";
        EXPECT_EQ(j.size(), 2001u);
        auto setText = testing_support::readFile(dir.path / "table_backup.json");
        if (setText.empty()) continue;  // killed before the first set landed
        auto set = nlohmann::json::parse(setText, nullptr, false);
        ASSERT_FALSE(set.is_discarded()) << "round " << round << ": a half-written backup set";
        const long marker = j["marker"], setMarker = set["table_settings.json"]["marker"];
        EXPECT_TRUE(setMarker == marker || setMarker == marker - 1 || setMarker == setBefore)
            << "round " << round << ": table " << marker << ", set " << setMarker << ", set before " << setBefore;
        setBefore = setMarker;
    }
}

// What a killed save leaves beside the table is gone after the next start.
class SaveLeftovers : public testing_support::GameTest {};

TEST_F(SaveLeftovers, TheNextStartRemovesTemporaryFiles) {
    testing_support::writeFile(docs() / ".table_settings.json.tmp-123-4", "{\"half");
    testing_support::writeFile(docs() / "notes.txt", "kept");
    start();
    EXPECT_FALSE(std::filesystem::exists(docs() / ".table_settings.json.tmp-123-4"));
    EXPECT_TRUE(std::filesystem::exists(docs() / "notes.txt"));
}
