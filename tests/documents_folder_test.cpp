// The folder for the saves: the per-user data folder by the base-directory
// rules, and no shared fallback. Without one the game keeps nothing on disk,
// says so once, and plays on.
#include "game_fixture.h"

#include "engine/files.h"
#include "engine/platform.h"
#include "library/state.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testing_support::readJson;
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
    // The steps kept pending, as any failed save (the items' went with their deletion).
    EXPECT_EQ(wh::unsavedFileCount(), 1u);
    EXPECT_EQ(contentsOf(dir.path), before);
    wh::setSaveFailureListener(nullptr);
    wh::resetSaveFailureReports();
    wh::dropUnsavedFiles();
    wh::resetTablesToDefaults();
    engine::setFolders(saved);
}

struct GameRun {
    int exitCode = -1;
    std::string err;
};

// The game binary in an environment of `env` alone, in the folder `cwd`.
GameRun runIn(const fs::path& cwd, const std::vector<std::string>& env, const std::vector<std::string>& args) {
    int errPipe[2];
    if (::pipe(errPipe) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(errPipe[1], 2);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        if (::chdir(cwd.c_str()) != 0) ::_exit(121);
        std::string binary = WRACKHOLM_BINARY;
        std::vector<std::string> strings = args, vars = env;
        std::vector<char*> argv{binary.data()}, envp;
        for (auto& a : strings) argv.push_back(a.data());
        for (auto& v : vars) envp.push_back(v.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        ::execve(binary.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    GameRun r;
    std::array<char, 512> buf{};
    ssize_t n;
    while ((n = ::read(errPipe[0], buf.data(), buf.size())) > 0) r.err.append(buf.data(), static_cast<size_t>(n));
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The game with no folder for its saves: one line on standard error names the
// folder it tried, the first screen shows the failed-save notice, the game
// plays on, and no file appears under TMPDIR or the current directory.
TEST(DocumentsFolderRun, WithoutOneTheGameSaysSoOncePlaysOnAndWritesNothing) {
    struct Case {
        const char* what;
        std::string home;  // "" for unset; "@" stands for the test's folder
        std::string said;
    };
    const Case cases[] = {
        {"HOME and XDG_DATA_HOME unset", "", "HOME and XDG_DATA_HOME are unset"},
        {"a folder name too long", "@/" + kTooLong, "@/" + kTooLong + "/.local/share/Wrackholm/Wrackholm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path tmp = dir.path / "tmp", cwd = dir.path / "cwd", out = dir.path / "out";
        for (const fs::path& p : {tmp, cwd, out}) fs::create_directories(p);
        auto resolve = [&](std::string s) { return s.rfind("@", 0) == 0 ? dir.path.string() + s.substr(1) : s; };
        const fs::path first = out / "first.json", last = out / "last.json";
        // A tap on the splash, into the menu, and once its intro is over its
        // start button: the story begins.
        writeFile(dir.path / "script.txt", "wait 500\nstate " + first.string() + "\ntap 512 384\nwait 11500\n"
                                           "tap 512 410\nwait 2000\n"
                                           "tap 512 384\nwait 1000\nstate " + last.string() + "\n");
        std::vector<std::string> env = {"TMPDIR=" + tmp.string(), "PATH=/usr/bin:/bin"};
        if (!c.home.empty()) env.push_back("HOME=" + resolve(c.home));
        const GameRun r = runIn(cwd, env,
                            {"--headless", "--assets", (dir.path / "a").string(), "--locale", "en-US", "--script",
                             (dir.path / "script.txt").string()});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(resolve(c.said)), std::string::npos) << r.err;
        EXPECT_EQ(readJson(first)["banner"], "Your progress could not be saved: folder not writable");
        EXPECT_EQ(readJson(last)["scene"], "scene_story_intro");
        EXPECT_EQ(contentsOf(tmp), std::vector<std::string>{});
        EXPECT_EQ(contentsOf(cwd), std::vector<std::string>{});
    }
}

}  // namespace
