// The game's best scores on a real temporary folder: a damaged file is never overwritten unread,
// a file that cannot be written costs one warning and nothing of the old file, two games writing
// at once lose nothing, and a finished game is recorded by the flow at the game-over screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/best_scores.h"
#include "game_fixture.h"
#include "platform/headless/headless.h"
#include "shell/flow.h"
#include "sim/candy.h"
#include "temp_folder.h"

namespace {

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void spit(const std::string& path, const std::string& data) { std::ofstream(path, std::ios::binary) << data; }

// The warnings about the best scores (the layer may add a count of an earlier test's repeats).
int lineCount(const std::string& text)
{
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) n += line.find("best scores") != std::string::npos;
    return n;
}

ScoreTable tableIn(const std::string& path)
{
    const std::string text = slurp(path);
    ScoreTable table{};
    char reason[160] = "";
    EXPECT_TRUE(parseScoreTable(text.data(), int(text.size()), &table, reason, int(sizeof reason)))
        << path << ": " << reason;
    return table;
}

class BestScores : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        ASSERT_FALSE(temp.dir.empty());
        root = temp.dir;
        folder = root + "/driftfang";
        PlaceKeptTextIn(folder.c_str(), BEST_SCORE_FILE, &place);
        path = place.path;
        mkdir(folder.c_str(), 0700);
    }
    void TearDown() override { closeBestScores(); }

    // Opens the scores and records the games, and gives what the game said on stderr.
    std::string openAndRecord(std::initializer_list<int> scores)
    {
        testing::internal::CaptureStderr();
        openBestScoresAt(place);
        recordGames(scores);
        return testing::internal::GetCapturedStderr();
    }

    void recordGames(std::initializer_list<int> scores)
    {
        for (int score : scores) {
            char when[SCORE_WHEN_LENGTH + 1];
            std::snprintf(when, sizeof when, "2026-12-25T06:00:%02d", gamesRecorded++);
            recordGameScore(score, 500, 250, when);
        }
    }

    TempFolder temp;
    std::string root;
    std::string folder;
    std::string path;
    KeptPlace place{};
    int gamesRecorded = 0;  // each game its own second, as real games end at different times
};

TEST_F(BestScores, KeepsTheFiveBestAcrossRunsAndSaysWhenAGameBeatsThemAll)
{
    EXPECT_EQ(openAndRecord({0}), "");
    EXPECT_TRUE(newBestScore) << "the first game of a fresh table sets the best";
    EXPECT_EQ(openAndRecord({0}), "");
    EXPECT_FALSE(newBestScore) << "equalling the best is no new best";
    EXPECT_EQ(openAndRecord({30, 10}), "");
    EXPECT_FALSE(newBestScore) << "10 does not beat 30";
    EXPECT_EQ(openAndRecord({40}), "");
    EXPECT_TRUE(newBestScore);
    EXPECT_EQ(openAndRecord({40, 5, 20, 1}), "");
    EXPECT_FALSE(newBestScore);
    const ScoreTable kept = tableIn(path);
    const int expected[] = {40, 40, 30, 20, 10};  // the two games of 0 and the game of 5 dropped
    ASSERT_EQ(kept.count, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kept.records[i].score, expected[i]) << i;
    EXPECT_EQ(bestScores.records[0].score, 40);
}

TEST_F(BestScores, ADamagedFileWarnsOnceAndIsKeptAsideWholeAtTheNextWrite)
{
    const std::string damaged = "driftfang best scores, version 1\n120 2026-12-25T05:31:07 66.7 33";
    spit(path, damaged);
    testing::internal::CaptureStderr();
    openBestScoresAt(place);
    EXPECT_EQ(bestScores.count, 0);
    EXPECT_EQ(slurp(path), damaged) << "reading changed the file";
    recordGames({15, 25});
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("line 2: the line is cut short"), std::string::npos) << warnings;
    EXPECT_EQ(slurp(path + DAMAGED_SUFFIX), damaged);
    EXPECT_EQ(tableIn(path).count, 2);
}

TEST_F(BestScores, AFolderInPlaceOfTheFileIsMovedAsideNotLost)
{
    mkdir(path.c_str(), 0700);
    spit(path + "/keep-me", "a player's own file");
    const std::string warnings = openAndRecord({50});
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_EQ(slurp(path + DAMAGED_SUFFIX + "/keep-me"), "a player's own file");
    EXPECT_EQ(tableIn(path).records[0].score, 50);
}

// The new copy cannot be made (a folder stands where it would go, which holds even for root): one
// warning for the whole run, the old file byte for byte, and the run's best still shown.
TEST_F(BestScores, AFileThatCannotBeWrittenWarnsOnceAndKeepsTheOldOne)
{
    openAndRecord({70});
    const std::string before = slurp(path);
    mkdir((path + ".new").c_str(), 0700);
    const std::string warnings = openAndRecord({90, 80, 100});
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_NE(warnings.find("kept only until the game closes"), std::string::npos) << warnings;
    EXPECT_EQ(slurp(path), before);
    EXPECT_EQ(bestScores.records[0].score, 100);
    EXPECT_TRUE(newBestScore);
}

TEST_F(BestScores, AFolderThatCannotBeLookedIntoWarnsOnceAndTheRunGoesOn)
{
    spit(root + "/not-a-folder", "x");
    PlaceKeptTextIn((root + "/not-a-folder/driftfang").c_str(), BEST_SCORE_FILE, &place);
    const std::string warnings = openAndRecord({5, 6});
    EXPECT_EQ(lineCount(warnings), 1) << warnings;
    EXPECT_EQ(bestScores.count, 2);
    EXPECT_EQ(slurp(root + "/not-a-folder"), "x");
}

// Two games running at once, each recording twenty games as fast as it can: under the lock each
// write reads what the other wrote, so the file ends with the best five of all forty.
TEST_F(BestScores, TwoGamesWritingAtOnceLoseNothing)
{
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = fork();
        ASSERT_GE(children[c], 0);
        if (children[c] == 0) {
            openBestScoresAt(place);
            for (int i = 0; i < 20; ++i) {
                char when[SCORE_WHEN_LENGTH + 1];
                std::snprintf(when, sizeof when, "2026-12-25T06:%02d:%02d", c, i);
                recordGameScore(100 + 2 * i + c, 0, 0, when);
            }
            _exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const ScoreTable kept = tableIn(path);
    ASSERT_EQ(kept.count, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kept.records[i].score, 139 - i) << i;
}

// The flow records a game once, as the game-over screen comes, with the panel's own figures.
TEST_F(BestScores, TheFlowRecordsAGameWhenItReachesTheGameOverScreen)
{
    openBestScoresAt(place);
    restartFlow();
    headless::setKeyDown(KEY_Z, true);
    stepFlowFrames(3);
    headless::releaseAllKeys();
    stepFlowFrames(100);  // the title fade and into the instructions
    headless::setKeyDown(KEY_Z, true);
    stepFlowFrames(3);
    headless::releaseAllKeys();
    stepFlowFrames(40);  // the hold, then play
    ASSERT_EQ(screenState, SCREEN_PLAYING);
    stepFlowFrames(30);
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "written during play";
    shownScore = 35;
    headless::setKeyDown(KEY_G, true);
    stepFlowFrames(1);
    headless::releaseAllKeys();
    ASSERT_EQ(screenState, SCREEN_GAME_OVER);
    const ScoreTable kept = tableIn(path);
    ASSERT_EQ(kept.count, 1);
    EXPECT_EQ(kept.records[0].score, 35);
    EXPECT_TRUE(newBestScore);
    stepFlowFrames(20);
    EXPECT_EQ(tableIn(path).count, 1) << "recorded more than once";
}

}  // namespace
