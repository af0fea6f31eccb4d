// The desktop's kept text. The write path runs against a fake folder that can fail any one step
// or lose its power after any step: whatever happens, the file is the old text or the new one,
// byte for byte. Reading and setting aside run against a real temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kept_file_ops.h"
#include "platform/platform.h"
#include "temp_folder.h"

namespace {

enum Step { STEP_MAKE_FOLDER, STEP_OPEN, STEP_WRITE, STEP_SYNC, STEP_CLOSE, STEP_RENAME, STEP_SYNC_FOLDER, STEP_NONE };

const char* const STEP_NAMES[] = {"makeFolder", "openNew",    "writeSome",  "syncFile",
                                  "closeFile",  "renameOver", "syncFolder", "none"};

// A folder as the disk holds it: names point to files; a file's synced bytes, and the names as
// they were at the folder's last sync, are what a power cut leaves.
struct FakeFolder {
    struct File {
        std::string data;
        std::string synced;
    };
    std::vector<File> files;
    std::map<std::string, int> names;
    std::map<std::string, int> syncedNames;
    std::map<int, int> open;  // descriptor -> file
    int nextFd = 3;
    Step failing = STEP_NONE;
    int failError = EIO;
    std::vector<std::string> afterCut;  // what a power cut after each step would leave at "scores"

    void put(const std::string& name, const std::string& data)
    {
        files.push_back(File{data, data});
        names[name] = int(files.size()) - 1;
        syncedNames = names;
    }
    std::string live(const std::string& name) const
    {
        auto it = names.find(name);
        return it == names.end() ? "<none>" : files[std::size_t(it->second)].data;
    }
    std::string afterPowerCut(const std::string& name) const
    {
        auto it = syncedNames.find(name);
        return it == syncedNames.end() ? "<none>" : files[std::size_t(it->second)].synced;
    }
};

FakeFolder* fake = nullptr;
std::string scores;  // the kept file's path in the fake folder, as the desktop's separator joins it

// Every step notes what a power cut right after it would leave, and fails when asked to.
int step(Step s)
{
    if (fake->failing == s) {
        errno = fake->failError;
        return -1;
    }
    return 0;
}
int noted(int result)
{
    fake->afterCut.push_back(fake->afterPowerCut(scores));
    return result;
}

int fakeMakeFolder(const char*) { return noted(step(STEP_MAKE_FOLDER)); }
int fakeOpenNew(const char* path)
{
    if (step(STEP_OPEN) != 0) return noted(-1);
    auto it = fake->names.find(path);
    if (it != fake->names.end()) {
        fake->files[std::size_t(it->second)].data.clear();
    } else {
        fake->files.push_back(FakeFolder::File{});
        fake->names[path] = int(fake->files.size()) - 1;
    }
    const int fd = fake->nextFd++;
    fake->open[fd] = fake->names[path];
    return noted(fd);
}
// At most five bytes a call, so the writer must carry on after a short write.
int fakeWriteSome(int fd, const char* data, std::size_t size, std::size_t* written)
{
    if (step(STEP_WRITE) != 0) return noted(-1);
    *written = size < 5 ? size : 5;
    fake->files[std::size_t(fake->open.at(fd))].data.append(data, *written);
    return noted(0);
}
int fakeSyncFile(int fd)
{
    if (step(STEP_SYNC) != 0) return noted(-1);
    FakeFolder::File& f = fake->files[std::size_t(fake->open.at(fd))];
    f.synced = f.data;
    return noted(0);
}
int fakeCloseFile(int fd)
{
    fake->open.erase(fd);
    return noted(step(STEP_CLOSE));
}
int fakeRenameOver(const char* from, const char* to)
{
    if (step(STEP_RENAME) != 0) return noted(-1);
    fake->names[to] = fake->names.at(from);
    fake->names.erase(from);
    return noted(0);
}
int fakeSyncFolder(const char*)
{
    if (step(STEP_SYNC_FOLDER) != 0) return noted(-1);
    fake->syncedNames = fake->names;
    return noted(0);
}
int fakeRemoveFile(const char* path)
{
    fake->names.erase(path);
    return noted(0);
}

const KeptFileOps FAKE_OPS = {fakeMakeFolder, fakeOpenNew,    fakeWriteSome,  fakeSyncFile,
                              fakeCloseFile,  fakeRenameOver, fakeSyncFolder, fakeRemoveFile};

const std::string OLD_TEXT = "driftfang best scores, version 1\n40 2026-12-24T20:00:00 50.0 25.0\n";
const std::string NEW_TEXT =
    "driftfang best scores, version 1\n95 2026-12-25T05:00:00 12.5 0.0\n40 2026-12-24T20:00:00 50.0 25.0\n";

class KeptFileWrite : public testing::TestWithParam<Step> {
protected:
    void SetUp() override
    {
        fake = &folder;
        PlaceKeptTextIn("/fake/driftfang", "scores", &place);
        scores = place.path;
        folder.put(scores, OLD_TEXT);
    }
    void TearDown() override { fake = nullptr; }

    const char* replace() { return ReplaceKeptTextWith(FAKE_OPS, &place, NEW_TEXT.data(), int(NEW_TEXT.size())); }

    FakeFolder folder;
    KeptPlace place{};
};

TEST_P(KeptFileWrite, AFailedStepLeavesTheOldFileByteForByte)
{
    folder.failing = GetParam();
    folder.failError = GetParam() == STEP_WRITE ? ENOSPC : EIO;
    const char* reason = replace();
    ASSERT_NE(reason, nullptr);
    EXPECT_EQ(folder.live(scores), OLD_TEXT);
    EXPECT_EQ(folder.afterPowerCut(scores), OLD_TEXT);
    EXPECT_EQ(folder.live(std::string(scores) + ".new"), "<none>") << "the half-written copy is left behind";
    EXPECT_TRUE(folder.open.empty()) << "a descriptor is left open";
}

INSTANTIATE_TEST_SUITE_P(Steps, KeptFileWrite,
                         testing::Values(STEP_MAKE_FOLDER, STEP_OPEN, STEP_WRITE, STEP_SYNC, STEP_CLOSE, STEP_RENAME),
                         [](const testing::TestParamInfo<Step>& param) {
                             return std::string(STEP_NAMES[param.param]);
                         });

class KeptFileWriteWhole : public KeptFileWrite {};

// A power cut after any step leaves the old text or the new one; once the replace has returned,
// the new one. A copy renamed into place before it was synced would be empty after the cut, and a
// rename whose folder was never synced would be undone by it.
TEST_F(KeptFileWriteWhole, APowerCutAfterAnyStepLeavesOldOrNewAndAfterTheReturnNew)
{
    ASSERT_EQ(replace(), nullptr);
    EXPECT_EQ(folder.live(scores), NEW_TEXT);
    ASSERT_FALSE(folder.afterCut.empty());
    for (std::size_t i = 0; i < folder.afterCut.size(); ++i) {
        const std::string& left = folder.afterCut[i];
        EXPECT_TRUE(left == OLD_TEXT || left == NEW_TEXT)
            << "a power cut after step " << i + 1 << " leaves \"" << left << "\"";
    }
    EXPECT_EQ(folder.afterPowerCut(scores), NEW_TEXT) << "the replace returned before the new text was safe";
}

// A folder sync that fails comes after the rename: reported, and the file is the new one whole.
TEST_F(KeptFileWriteWhole, AFailedFolderSyncIsReportedWithTheNewFileWhole)
{
    folder.failing = STEP_SYNC_FOLDER;
    EXPECT_NE(replace(), nullptr);
    EXPECT_EQ(folder.live(scores), NEW_TEXT);
    EXPECT_EQ(folder.afterPowerCut(scores), OLD_TEXT);
}

// ---- the real file system ----------------------------------------------------------------------

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

class KeptFileOnDisk : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.dir.empty());
        root = temp.dir;
        PlaceKeptTextIn(root.c_str(), "scores", &place);
        path = place.path;
    }

    KeptRead read(std::string* text, const char** reason)
    {
        char buffer[KEPT_TEXT_CAP];
        int size = 0;
        const KeptRead result = ReadKeptText(&place, buffer, KEPT_TEXT_CAP, &size, reason);
        text->assign(buffer, std::size_t(size));
        return result;
    }

    struct Odd {
        const char* what;
        std::string make;  // a shell command; $F is the file's path
        const char* reason;
    };
    void expectRefused(const Odd& c)
    {
        std::filesystem::remove_all(path);
        ASSERT_EQ(std::system(("F='" + path + "'; " + c.make).c_str()), 0) << c.what;
        std::string text;
        const char* reason = nullptr;
        EXPECT_EQ(read(&text, &reason), KEPT_TEXT_REFUSED) << c.what;
        ASSERT_NE(reason, nullptr) << c.what;
        EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << c.what << ": " << reason;
    }

    TempFolder temp;
    std::string root;
    std::string path;
    KeptPlace place{};
};

TEST_F(KeptFileOnDisk, ReadsAGoodFileAndSaysWhenThereIsNone)
{
    std::string text;
    const char* reason = nullptr;
    EXPECT_EQ(read(&text, &reason), KEPT_TEXT_MISSING);
    spit(path, OLD_TEXT);
    EXPECT_EQ(read(&text, &reason), KEPT_TEXT_READ);
    EXPECT_EQ(text, OLD_TEXT);
}

// Made by the C++ library, so that the Windows edition runs the same cases.
TEST_F(KeptFileOnDisk, RefusesAFolderAHugeFileAndAnEmptyOne)
{
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a directory"},
        {"a huge file", [](const std::string& p) { spit(p, std::string(5000000, '9')); }, "larger than"},
        {"a file one byte past the cap", [](const std::string& p) { spit(p, std::string(KEPT_TEXT_CAP + 1, '9')); },
         "larger than"},
        {"an empty file", [](const std::string& p) { spit(p, ""); }, "empty"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(path);
        c.make(path);
        std::string text;
        const char* reason = nullptr;
        EXPECT_EQ(read(&text, &reason), KEPT_TEXT_REFUSED) << c.what;
        ASSERT_NE(reason, nullptr) << c.what;
        EXPECT_NE(std::string(reason).find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

// POSIX's own odd files, through the shell.
TEST_F(KeptFileOnDisk, RefusesAFifoAndALinkToADevice)
{
    expectRefused({"a FIFO", "mkfifo \"$F\"", "a FIFO"});
    expectRefused({"a link to a device", "ln -s /dev/zero \"$F\"", "a character device"});
}

TEST_F(KeptFileOnDisk, SettingAsideNeverOverwritesAnEarlierOne)
{
    spit(path + ".damaged", "the first damaged file");
    spit(path, "the second damaged file");
    char aside[KEPT_PATH_CAP + 16];
    ASSERT_EQ(SetKeptTextAside(&place, ".damaged", aside, int(sizeof aside)), nullptr);
    EXPECT_EQ(std::string(aside), path + ".damaged-2");
    EXPECT_EQ(slurp(path + ".damaged"), "the first damaged file");
    EXPECT_EQ(slurp(path + ".damaged-2"), "the second damaged file");
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(KeptFileOnDisk, ReplaceMakesTheMissingFoldersAndLeavesNoCopyBehind)
{
    PlaceKeptTextIn((root + "/share/driftfang").c_str(), "scores", &place);
    ASSERT_EQ(ReplaceKeptText(&place, NEW_TEXT.data(), int(NEW_TEXT.size())), nullptr);
    EXPECT_EQ(slurp(place.path), NEW_TEXT);
    EXPECT_NE(access((std::string(place.path) + ".new").c_str(), F_OK), 0);
    ASSERT_EQ(ReplaceKeptText(&place, OLD_TEXT.data(), int(OLD_TEXT.size())), nullptr);
    EXPECT_EQ(slurp(place.path), OLD_TEXT);
}

TEST(KeptFilePlace, FollowsXdgDataHomeThenHome)
{
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* path;  // nullptr: no place
    };
    const Case cases[] = {
        {"/data/x", "/home/p", "/data/x/driftfang/scores"},
        {nullptr, "/home/p", "/home/p/.local/share/driftfang/scores"},
        {"relative/ignored", "/home/p", "/home/p/.local/share/driftfang/scores"},
        {nullptr, nullptr, nullptr},
    };
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdgBefore = savedXdg ? savedXdg : "";
    const std::string homeBefore = savedHome ? savedHome : "";
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        KeptPlace place{};
        const bool found = LocateKeptText("scores", &place);
        EXPECT_EQ(found, c.path != nullptr) << place.path;
        if (c.path != nullptr) {
            EXPECT_STREQ(place.path, c.path);
        }
    }
    savedXdg ? setenv("XDG_DATA_HOME", xdgBefore.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", homeBefore.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
