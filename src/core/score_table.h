// The table of best scores and its text: the five best candy scores, each with when the game
// ended and its two hit rates. Pure code: reading, writing and merging tables, no files.
//
// The text, one record a line, readable and editable by a person:
//   driftfang best scores, version 1
//   120 2026-12-25T05:31:07 66.7 33.3
// score (0..99999999), the local date and time the game ended, the light and heavy shots' hit
// rates in percent with one decimal. Best first; every line ends with a newline.
#pragma once

constexpr int BEST_SCORE_COUNT = 5;
constexpr int SCORE_TABLE_VERSION = 1;
constexpr int SCORE_LIMIT = 99999999;
constexpr int SCORE_WHEN_LENGTH = 19;  // "YYYY-MM-DDTHH:MM:SS"
constexpr int SCORE_LINE_CAP = 80;     // a longer line is damage
constexpr int SCORE_TEXT_CAP = 512;    // what formatScoreTable needs at most, with room to spare

struct ScoreRecord {
    int score;
    char when[SCORE_WHEN_LENGTH + 1];
    int lightRateTenths;  // hit rate in tenths of a percent, 0..1000
    int heavyRateTenths;
};

struct ScoreTable {
    ScoreRecord records[BEST_SCORE_COUNT];  // best first; ties: the earlier game first
    int count;
};

// True with the table in *out; false with *out empty and the reason ("line 3: ...") in reason.
bool parseScoreTable(const char* text, int size, ScoreTable* out, char* reason, int reasonCapacity);
// The text of the table; its length (always below SCORE_TEXT_CAP).
int formatScoreTable(const ScoreTable& table, char* out, int capacity);
// The best five of both, each record once: the same game found in both tables counts once.
ScoreTable mergeScoreTables(const ScoreTable& a, const ScoreTable& b);
bool sameScoreRecord(const ScoreRecord& a, const ScoreRecord& b);
// A rate as the game-over panel prints it (one decimal, rounded as printf rounds), in tenths.
int rateInTenths(double percent);
