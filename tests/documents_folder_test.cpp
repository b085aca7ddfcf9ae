// The folder for the saves: the per-user data folder by the base-directory
// rules, and no shared fallback. Without one nothing is touched on disk (the
// game binary's run without one is in save_safety_test.cpp).
#include "game_fixture.h"

#include "engine/files.h"
#include "engine/platform.h"
#include "library/state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeFile;

// Sets or unsets an environment variable while the object lives.
struct EnvVar {
    std::string name;
    std::optional<std::string> old;
    EnvVar(std::string n, const std::optional<std::string>& value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;
    ~EnvVar() {
        if (old) ::setenv(name.c_str(), old->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

// The working directory while the object lives.
struct InFolder {
    fs::path old = fs::current_path();
    explicit InFolder(const fs::path& dir) { fs::current_path(dir); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() { fs::current_path(old); }
};

// Everything under a folder, as paths relative to it.
std::vector<std::string> contentsOf(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
    return out;
}

const std::string kTooLong(300, 'x');  // longer than any one name a file system allows

TEST(DocumentsFolder, TheBaseDirectoryRulesChooseItAndThereIsNoSharedFallback) {
    using Value = std::optional<std::string>;
    const Value unset;
    struct Case {
        const char* what;
        Value home, xdgDataHome;  // "@" stands for the test's folder
        std::string folder;       // under the test's folder; "" for none
        std::string problem;      // what the reason for none says ("@" as above)
    };
    const Case cases[] = {
        {"HOME", "@/home", unset, "home/.local/share/Wrackholm/Wrackholm", ""},
        {"XDG_DATA_HOME", "@/home", "@/data", "data/Wrackholm/Wrackholm", ""},
        {"XDG_DATA_HOME alone", unset, "@/data/", "data/Wrackholm/Wrackholm", ""},
        {"XDG_DATA_HOME empty", "@/home", "", "home/.local/share/Wrackholm/Wrackholm", ""},
        {"XDG_DATA_HOME relative", "@/home", "data", "home/.local/share/Wrackholm/Wrackholm", ""},
        {"both unset", unset, unset, "", "HOME and XDG_DATA_HOME are unset"},
        {"HOME empty", "", unset, "", "HOME and XDG_DATA_HOME are unset"},
        {"HOME relative, XDG_DATA_HOME relative", "home", "data", "", "HOME and XDG_DATA_HOME are unset"},
        {"a name too long", "@/" + kTooLong, unset, "",
         "@/" + kTooLong + "/.local/share/Wrackholm/Wrackholm: File name too long"},
        {"a file in the way", "@/file", unset, "", "@/file/.local/share/Wrackholm/Wrackholm: Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path cwd = dir.path / "cwd";
        fs::create_directories(cwd);
        writeFile(dir.path / "file", "not a folder");
        auto resolve = [&](std::string s) {
            if (s.rfind("@", 0) == 0) s = dir.path.string() + s.substr(1);
            return s;
        };
        auto resolved = [&](const Value& v) { return v ? Value(resolve(*v)) : unset; };
        engine::DocumentsFolder found;
        {
            InFolder in(cwd);
            EnvVar home("HOME", resolved(c.home)), xdg("XDG_DATA_HOME", resolved(c.xdgDataHome));
            found = engine::userDocumentsFolder();
        }
        if (!c.folder.empty()) {
            EXPECT_EQ(found.path, dir.path / c.folder);
            EXPECT_EQ(found.problem, "");
            EXPECT_TRUE(fs::is_directory(found.path));
            EXPECT_EQ(fs::status(found.path).permissions() & fs::perms::all, fs::perms::owner_all);
        } else {
            EXPECT_EQ(found.path, fs::path());
            EXPECT_NE(found.problem.find(resolve(c.problem)), std::string::npos) << found.problem;
        }
        // A relative variable made nothing under the current directory.
        EXPECT_EQ(contentsOf(cwd), std::vector<std::string>{});
    }
}

// With no documents folder, an empty path never turns into files under the
// current directory: nothing is written, moved, locked or removed there, and
// the saves fail as into a folder that cannot be written.
TEST(DocumentsFolder, WithoutOneNothingIsTouchedInTheCurrentDirectory) {
    TempDir dir;
    const engine::Folders saved = engine::folders();
    InFolder in(dir.path);
    writeFile(dir.path / wh::kStepsFile, "{\"damaged");
    writeFile(dir.path / wh::kItemsFile, R"(["hatchet"])");
    const auto before = contentsOf(dir.path);
    engine::setFolders({});
    EXPECT_EQ(engine::lockDocumentsFolder(), engine::FolderLock::Unavailable);
    std::optional<wh::SaveProblem> told;
    wh::resetSaveFailureReports();
    wh::setSaveFailureListener([&](const wh::SaveFailure& f) { told = f.problem; });
    testing::internal::CaptureStderr();
    wh::loadAllSaveFiles();
    EXPECT_TRUE(wh::items.empty());  // the file in the current directory is not the game's
    EXPECT_FALSE(wh::saveSteps());
    EXPECT_FALSE(wh::saveItems());
    EXPECT_TRUE(wh::deleteTable(wh::kItemsFile));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the start says it, once
    EXPECT_EQ(told, wh::SaveProblem::NotWritable);
    // The steps and the backup set kept pending, as any failed save (the
    // items' went with their deletion).
    EXPECT_EQ(wh::unsavedFileCount(), 2u);
    EXPECT_EQ(contentsOf(dir.path), before);
    wh::setSaveFailureListener(nullptr);
    wh::resetSaveFailureReports();
    wh::dropUnsavedFiles();
    wh::resetTablesToDefaults();
    engine::setFolders(saved);
}

}  // namespace
