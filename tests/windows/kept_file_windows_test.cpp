// The kept text on Windows: its place under APPDATA, the Windows steps behind the shared write
// path failing one at a time on a real folder, and the lock other games wait on. Built into the
// Windows unit tests only, and run under wine.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/kept_file_ops.h"
#include "platform/platform.h"
#include "temp_folder.h"

// After the layer's headers: GDI's function Rectangle would hide the layer's record.
#include <windows.h>

namespace {

namespace fs = std::filesystem;

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// APPDATA as the C runtime's wide environment holds it; nullptr removes it.
void setAppData(const wchar_t* value) { _wputenv_s(L"APPDATA", value != nullptr ? value : L""); }

TEST(KeptFileWindowsPlace, FollowsAnAbsoluteAppDataElseTheShellsFolder)
{
    struct Case {
        const wchar_t* appData;
        const char* path;  // whole, or (leading "...") its end
    };
    const Case cases[] = {
        {L"D:\\Games\\Data", "D:\\Games\\Data\\driftfang\\scores"},
        {L"\\\\server\\profiles\\p", "\\\\server\\profiles\\p\\driftfang\\scores"},
        {L"C:\\Users\\Zo\u00eb\\AppData\\Roaming", "C:\\Users\\Zo\xc3\xab\\AppData\\Roaming\\driftfang\\scores"},
        {L"relative\\ignored", "...\\AppData\\Roaming\\driftfang\\scores"},
        {nullptr, "...\\AppData\\Roaming\\driftfang\\scores"},
    };
    const wchar_t* saved = _wgetenv(L"APPDATA");
    const std::wstring before = saved != nullptr ? saved : L"";
    for (const Case& c : cases) {
        setAppData(c.appData);
        KeptPlace place{};
        ASSERT_TRUE(LocateKeptText("scores", &place)) << place.path;
        const std::string found = place.path;
        const std::string expected = c.path;
        if (expected.rfind("...", 0) == 0) {
            const std::string end = expected.substr(3);
            EXPECT_TRUE(found.size() > end.size() && found.compare(found.size() - end.size(), end.size(), end) == 0)
                << found;
            EXPECT_EQ(found.find("relative"), std::string::npos) << found;
        } else {
            EXPECT_EQ(found, expected);
        }
        EXPECT_EQ(std::string(place.folder) + "\\scores", found);
    }
    setAppData(saved != nullptr ? before.c_str() : nullptr);
}

const std::string OLD_TEXT = "driftfang best scores, version 1\n40 2026-12-24T20:00:00 50.0 25.0\n";
const std::string NEW_TEXT = "driftfang best scores, version 1\n95 2026-12-25T05:00:00 12.5 0.0\n";

// Each fails as a full disk or a refused file would; a close that fails has still closed.
int failFolder(const char*) { return errno = ENOSPC, -1; }
int failOpen(const char*) { return errno = EACCES, -1; }
int failWrite(int, const char*, std::size_t, std::size_t*) { return errno = ENOSPC, -1; }
int failSync(int) { return errno = EIO, -1; }
int failClose(int fd)
{
    DESKTOP_FILE_OPS.closeFile(fd);
    return errno = EIO, -1;
}
int failRename(const char*, const char*) { return errno = EACCES, -1; }

struct FailingStep {
    const char* name;
    void (*fail)(KeptFileOps* ops);
};
const FailingStep FAILING_STEPS[] = {
    {"makeFolder", [](KeptFileOps* ops) { ops->makeFolder = failFolder; }},
    {"openNew", [](KeptFileOps* ops) { ops->openNew = failOpen; }},
    {"writeSome", [](KeptFileOps* ops) { ops->writeSome = failWrite; }},
    {"syncFile", [](KeptFileOps* ops) { ops->syncFile = failSync; }},
    {"closeFile", [](KeptFileOps* ops) { ops->closeFile = failClose; }},
    {"renameOver", [](KeptFileOps* ops) { ops->renameOver = failRename; }},
};

class KeptFileWindowsSteps : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(temp.dir.empty());
        PlaceKeptTextIn((temp.dir + "\\driftfang").c_str(), "scores", &place);
        fs::create_directory(place.folder);
        spit(place.path, OLD_TEXT);
    }
    // Everything in the folder but the scores file and its lock.
    std::string strays() const
    {
        std::string found;
        for (const auto& entry : fs::directory_iterator(place.folder)) {
            const std::string name = entry.path().filename().string();
            if (name != "scores" && name != "scores.lock") found += name + " ";
        }
        return found;
    }

    TempFolder temp;
    KeptPlace place{};
};

TEST_F(KeptFileWindowsSteps, EachFailedStepLeavesTheOldFileAndNoCopy)
{
    for (const FailingStep& step : FAILING_STEPS) {
        KeptFileOps ops = DESKTOP_FILE_OPS;
        step.fail(&ops);
        EXPECT_NE(ReplaceKeptTextWith(ops, &place, NEW_TEXT.data(), int(NEW_TEXT.size())), nullptr) << step.name;
        EXPECT_EQ(slurp(place.path), OLD_TEXT) << step.name;
        EXPECT_EQ(strays(), "") << step.name << ": left behind";
    }
    ASSERT_EQ(ReplaceKeptText(&place, NEW_TEXT.data(), int(NEW_TEXT.size())), nullptr);
    EXPECT_EQ(slurp(place.path), NEW_TEXT);
    EXPECT_EQ(strays(), "");
}

// The lock's file opened and locked as another running game would.
HANDLE otherGamesLock(const KeptPlace& place, bool* locked)
{
    const std::wstring name = fs::path(std::string(place.path) + ".lock").wstring();
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    OVERLAPPED start{};
    *locked = file != INVALID_HANDLE_VALUE &&
              LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start) != 0;
    return file;
}

TEST_F(KeptFileWindowsSteps, TheLockHoldsOtherGamesOffUntilItIsDropped)
{
    LockKeptText(&place);
    bool locked = true;
    HANDLE other = otherGamesLock(place, &locked);
    EXPECT_FALSE(locked) << "another game got the lock while this one held it";
    CloseHandle(other);
    UnlockKeptText();
    other = otherGamesLock(place, &locked);
    EXPECT_TRUE(locked) << "the lock was not dropped";
    CloseHandle(other);
}

// Held by a game that hangs: this one waits about a second, then goes on without it.
TEST_F(KeptFileWindowsSteps, AHeldLockIsWaitedOnForAboutASecond)
{
    bool locked = false;
    const HANDLE other = otherGamesLock(place, &locked);
    ASSERT_TRUE(locked);
    const auto start = std::chrono::steady_clock::now();
    LockKeptText(&place);
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    UnlockKeptText();
    CloseHandle(other);
    EXPECT_GE(waited, 0.5);
    EXPECT_LE(waited, 5.0);
    EXPECT_EQ(ReplaceKeptText(&place, NEW_TEXT.data(), int(NEW_TEXT.size())), nullptr);
    EXPECT_EQ(slurp(place.path), NEW_TEXT);
}

}  // namespace
