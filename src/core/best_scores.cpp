// Every write reads first, under the lock: whatever is at the place and is not a table this game
// can read (damage, a newer game's file, a folder) is moved aside before anything is written, so
// nothing is ever overwritten unread. Each kind of fault is warned about once a run; the game goes
// on with the table in memory.
#include "core/best_scores.h"

#include <cstdio>
#include <ctime>

bool bestScoreKeeping = false;
ScoreTable bestScores = {};
KeptPlace bestScorePlace = {};
bool newBestScore = false;

namespace {

bool placeFound = false;  // false: nowhere to keep them, so this run's table is all there is

enum Warning { WARNED_DAMAGED, WARNED_ASIDE, WARNED_WRITE, WARNING_KINDS };

bool warned[WARNING_KINDS] = {};
char keptText[KEPT_TEXT_CAP];
char reasonText[160];

void warnOnce(Warning kind, const char* line, const char* detail)
{
    if (warned[kind]) return;
    warned[kind] = true;
    TraceLog(LOG_WARNING, "%s %s: %s; %s", "best scores", bestScorePlace.path, detail, line);
}

constexpr const char* THIS_RUN_ONLY = "the best scores are kept only until the game closes";

enum TableRead { TABLE_READ, TABLE_DAMAGED, TABLE_UNAVAILABLE };

// Reads what is kept: a table (none kept counts as an empty one), something there that is no
// table, or no place to read at all.
TableRead readKeptTable(ScoreTable* table, const char** why)
{
    *table = ScoreTable{};
    int size = 0;
    switch (ReadKeptText(&bestScorePlace, keptText, KEPT_TEXT_CAP, &size, why)) {
    case KEPT_TEXT_MISSING: return TABLE_READ;
    case KEPT_TEXT_REFUSED: return TABLE_DAMAGED;
    case KEPT_TEXT_UNAVAILABLE: return TABLE_UNAVAILABLE;
    case KEPT_TEXT_READ: break;
    }
    if (parseScoreTable(keptText, size, table, reasonText, int(sizeof reasonText))) return TABLE_READ;
    *why = reasonText;
    return TABLE_DAMAGED;
}

bool setDamagedAside(const char* why)
{
    char aside[KEPT_PATH_CAP + 16];
    if (const char* failure = SetKeptTextAside(&bestScorePlace, DAMAGED_SUFFIX, aside, int(sizeof aside))) {
        warnOnce(WARNED_ASIDE, THIS_RUN_ONLY, failure);
        return false;
    }
    warnOnce(WARNED_DAMAGED, "it is kept aside whole and a fresh table started", why);
    return true;
}

void writeTable()
{
    ScoreTable kept{};
    const char* why = nullptr;
    const TableRead read = readKeptTable(&kept, &why);
    if (read == TABLE_UNAVAILABLE) {
        warnOnce(WARNED_WRITE, THIS_RUN_ONLY, why);
        return;
    }
    if (read == TABLE_DAMAGED && !setDamagedAside(why)) return;
    bestScores = mergeScoreTables(bestScores, kept);
    const int size = formatScoreTable(bestScores, keptText, KEPT_TEXT_CAP);
    if (const char* failure = ReplaceKeptText(&bestScorePlace, keptText, size))
        warnOnce(WARNED_WRITE, THIS_RUN_ONLY, failure);
}

// A new best is a score above every other kept; the first game of a fresh table sets one, whatever
// it scored, and a game that only equals the best does not.
bool beatsEveryOther(const ScoreRecord& record)
{
    for (int i = 0; i < bestScores.count; ++i) {
        const ScoreRecord& other = bestScores.records[i];
        if (!sameScoreRecord(other, record) && other.score >= record.score) return false;
    }
    return true;
}

}  // namespace

void openBestScoresAt(const KeptPlace& place)
{
    bestScorePlace = place;
    placeFound = true;
    bestScoreKeeping = true;
    bestScores = ScoreTable{};
    for (bool& w : warned) w = false;
    const char* why = nullptr;
    switch (readKeptTable(&bestScores, &why)) {
    case TABLE_READ: break;
    case TABLE_DAMAGED:
        warnOnce(WARNED_DAMAGED, "a fresh table is started, and the file is kept aside whole at the next game over",
                 why);
        break;
    case TABLE_UNAVAILABLE: warnOnce(WARNED_WRITE, THIS_RUN_ONLY, why); break;
    }
}

void openBestScores()
{
    KeptPlace place{};
    if (!LocateKeptText(BEST_SCORE_FILE, &place)) {
        TraceLog(LOG_WARNING, "best scores: %s; %s", place.path, THIS_RUN_ONLY);
        bestScorePlace = place;
        placeFound = false;
        bestScoreKeeping = true;
        bestScores = ScoreTable{};
        return;
    }
    openBestScoresAt(place);
}

void closeBestScores()
{
    bestScoreKeeping = false;
    bestScores = ScoreTable{};
    newBestScore = false;
}

void recordGameScore(int score, int lightRateTenths, int heavyRateTenths, const char* when)
{
    if (!bestScoreKeeping) return;
    ScoreRecord record{};
    record.score = score < 0 ? 0 : (score > SCORE_LIMIT ? SCORE_LIMIT : score);
    std::snprintf(record.when, sizeof record.when, "%s", when);
    record.lightRateTenths = lightRateTenths;
    record.heavyRateTenths = heavyRateTenths;
    ScoreTable one{};
    one.records[0] = record;
    one.count = 1;
    bestScores = mergeScoreTables(bestScores, one);
    if (placeFound) {
        LockKeptText(&bestScorePlace);
        writeTable();
        UnlockKeptText();
    }
    newBestScore = beatsEveryOther(record);
}

void scoreTimeNow(char* when)
{
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    if (local == nullptr || std::strftime(when, SCORE_WHEN_LENGTH + 1, "%Y-%m-%dT%H:%M:%S", local) == 0) {
        std::snprintf(when, SCORE_WHEN_LENGTH + 1, "%s", "1970-01-01T00:00:00");
    }
}

void resetNewBestScore() { newBestScore = false; }
