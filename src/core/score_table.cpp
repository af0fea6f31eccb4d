// The table's text is read strictly: anything the game would not have written (a cut-off line, a
// stray byte, a score out of range, a version from a newer game) makes the whole text damaged, so
// that it is kept aside whole rather than half understood and written back without the rest.
#include "core/score_table.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* VERSION_PREFIX = "driftfang best scores, version ";

struct Cursor {
    const char* at;
    const char* end;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits only, at most maxDigits of them, no sign; false on anything else.
bool readNumber(Cursor* c, int maxDigits, long long* value)
{
    int digits = 0;
    *value = 0;
    while (c->at < c->end && isDigit(*c->at)) {
        if (++digits > maxDigits) return false;
        *value = *value * 10 + (*c->at++ - '0');
    }
    return digits > 0;
}

bool readChar(Cursor* c, char wanted)
{
    if (c->at >= c->end || *c->at != wanted) return false;
    ++c->at;
    return true;
}

// "YYYY-MM-DDTHH:MM:SS", each field in its calendar range.
bool readWhen(Cursor* c, char* when)
{
    if (c->end - c->at < SCORE_WHEN_LENGTH) return false;
    constexpr const char* SHAPE = "dddd-dd-ddTdd:dd:dd";
    for (int i = 0; i < SCORE_WHEN_LENGTH; ++i) {
        const char ch = c->at[i];
        if (SHAPE[i] == 'd' ? !isDigit(ch) : ch != SHAPE[i]) return false;
    }
    std::memcpy(when, c->at, SCORE_WHEN_LENGTH);
    when[SCORE_WHEN_LENGTH] = '\0';
    c->at += SCORE_WHEN_LENGTH;
    int year, month, day, hour, minute, second;
    std::sscanf(when, "%4d-%2d-%2dT%2d:%2d:%2d", &year, &month, &day, &hour, &minute, &second);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour <= 23 && minute <= 59 && second <= 60;
}

// "66.7": up to three digits, a point, one digit; 0.0 to 100.0.
bool readRate(Cursor* c, int* tenths)
{
    long long whole = 0;
    long long tenth = 0;
    if (!readNumber(c, 3, &whole) || !readChar(c, '.') || !readNumber(c, 1, &tenth)) return false;
    *tenths = int(whole * 10 + tenth);
    return *tenths <= 1000;
}

bool readRecord(Cursor* c, ScoreRecord* record)
{
    long long score = 0;
    if (!readNumber(c, 8, &score) || !readChar(c, ' ')) return false;
    record->score = int(score);
    if (!readWhen(c, record->when) || !readChar(c, ' ')) return false;
    if (!readRate(c, &record->lightRateTenths) || !readChar(c, ' ')) return false;
    return readRate(c, &record->heavyRateTenths) && c->at == c->end;
}

// Best first; an equal score ranks the earlier game first; then by rates, so the order is total.
bool ranksBefore(const ScoreRecord& a, const ScoreRecord& b)
{
    if (a.score != b.score) return a.score > b.score;
    const int when = std::strcmp(a.when, b.when);
    if (when != 0) return when < 0;
    if (a.lightRateTenths != b.lightRateTenths) return a.lightRateTenths > b.lightRateTenths;
    return a.heavyRateTenths > b.heavyRateTenths;
}

// Places record in the table by rank unless it is there already or ranks below a full table.
void insertRecord(ScoreTable* table, const ScoreRecord& record)
{
    for (int i = 0; i < table->count; ++i) {
        if (sameScoreRecord(table->records[i], record)) return;
    }
    int at = table->count;
    while (at > 0 && ranksBefore(record, table->records[at - 1])) --at;
    if (at >= BEST_SCORE_COUNT) return;
    const int last = table->count < BEST_SCORE_COUNT ? table->count : BEST_SCORE_COUNT - 1;
    for (int i = last; i > at; --i) table->records[i] = table->records[i - 1];
    table->records[at] = record;
    if (table->count < BEST_SCORE_COUNT) ++table->count;
}

bool fail(int line, const char* what, char* reason, int capacity)
{
    std::snprintf(reason, std::size_t(capacity), "line %d: %s", line, what);
    return false;
}

bool readVersion(Cursor line, char* reason, int capacity)
{
    const std::size_t prefix = std::strlen(VERSION_PREFIX);
    if (std::size_t(line.end - line.at) <= prefix || std::memcmp(line.at, VERSION_PREFIX, prefix) != 0) {
        return fail(1, "not the version line of a best-scores file", reason, capacity);
    }
    line.at += prefix;
    long long version = 0;
    if (!readNumber(&line, 6, &version) || line.at != line.end) return fail(1, "no version number", reason, capacity);
    if (version > SCORE_TABLE_VERSION) return fail(1, "written by a newer version of the game", reason, capacity);
    if (version < 1) return fail(1, "an unknown version", reason, capacity);
    return true;
}

// One line of text up to its newline, which must be there; printable ASCII only.
const char* lineProblem(const char* start, const char* end, const char** lineEnd)
{
    const char* c = start;
    while (c < end && *c != '\n') {
        if (c - start >= SCORE_LINE_CAP) return "the line is too long";
        if (*c < 0x20 || *c > 0x7E) return "a byte that is no printable character";
        ++c;
    }
    if (c >= end) return "the line is cut short (no newline)";
    *lineEnd = c;
    return nullptr;
}

}  // namespace

bool sameScoreRecord(const ScoreRecord& a, const ScoreRecord& b)
{
    return a.score == b.score && std::strcmp(a.when, b.when) == 0 && a.lightRateTenths == b.lightRateTenths &&
           a.heavyRateTenths == b.heavyRateTenths;
}

bool parseScoreTable(const char* text, int size, ScoreTable* out, char* reason, int reasonCapacity)
{
    *out = ScoreTable{};
    if (size <= 0) return fail(1, "the file is empty", reason, reasonCapacity);
    ScoreTable table{};
    const char* at = text;
    const char* end = text + size;
    for (int line = 1; at < end; ++line) {
        const char* lineEnd = nullptr;
        if (const char* problem = lineProblem(at, end, &lineEnd)) return fail(line, problem, reason, reasonCapacity);
        Cursor c{at, lineEnd};
        at = lineEnd + 1;
        if (line == 1) {
            if (!readVersion(c, reason, reasonCapacity)) return false;
            continue;
        }
        if (line > BEST_SCORE_COUNT + 1) return fail(line, "more records than the five kept", reason, reasonCapacity);
        ScoreRecord record{};
        if (!readRecord(&c, &record)) {
            return fail(line, "not \"score date rate rate\" with a score from 0 to 99999999", reason, reasonCapacity);
        }
        insertRecord(&table, record);
    }
    *out = table;
    return true;
}

int formatScoreTable(const ScoreTable& table, char* out, int capacity)
{
    int n = std::snprintf(out, std::size_t(capacity), "%s%d\n", VERSION_PREFIX, SCORE_TABLE_VERSION);
    for (int i = 0; i < table.count && n < capacity; ++i) {
        const ScoreRecord& r = table.records[i];
        n += std::snprintf(out + n, std::size_t(capacity - n), "%d %s %d.%d %d.%d\n", r.score, r.when,
                           r.lightRateTenths / 10, r.lightRateTenths % 10, r.heavyRateTenths / 10,
                           r.heavyRateTenths % 10);
    }
    return n < capacity ? n : capacity - 1;
}

ScoreTable mergeScoreTables(const ScoreTable& a, const ScoreTable& b)
{
    ScoreTable merged{};
    for (int i = 0; i < a.count; ++i) insertRecord(&merged, a.records[i]);
    for (int i = 0; i < b.count; ++i) insertRecord(&merged, b.records[i]);
    return merged;
}

int rateInTenths(double percent)
{
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", percent);
    int whole = 0;
    int tenth = 0;
    if (std::sscanf(printed, "%d.%1d", &whole, &tenth) != 2 || whole < 0) return 0;
    const int tenths = whole * 10 + tenth;
    return tenths > 1000 ? 1000 : tenths;
}
