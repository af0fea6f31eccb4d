/*
 * Reads and writes a text recording: a seed, the keys held in each frame, then hashes and section
 * tags by frame. readRecording feeds the file line by line to Reader, which tracks the current
 * section and appends to the Recording; writeRecording produces the same format, folding equal
 * frames into runs. Parsing, writing and holdRecordedKeys share one key table, so names, mask bits
 * and key codes stay in step.
 */
#include "recording.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"

namespace {

struct KeyName {
    const char* name;
    unsigned bit;
    int key;
};

// Row order is also the order keyText writes names in. Each bit has to fit in 16, as keysLine
// stores masks as std::uint16_t.
constexpr KeyName KEY_NAMES[] = {
    {"Z", REC_Z, KEY_Z},
    {"X", REC_X, KEY_X},
    {"G", REC_G, KEY_G},
    {"UP", REC_UP, KEY_UP},
    {"DOWN", REC_DOWN, KEY_DOWN},
    {"LEFT", REC_LEFT, KEY_LEFT},
    {"RIGHT", REC_RIGHT, KEY_RIGHT},
    {"P", REC_P, KEY_P},
    {"M", REC_M, KEY_M},
    {"ENTER", REC_ENTER, KEY_ENTER},
};

// A recording long enough for several whole games; anything longer is a broken file.
constexpr long MAX_FRAMES = 200000;

// Turns "Z,LEFT" into REC_Z | REC_LEFT and "-" into 0. Repeated names do no harm, since bits are
// or-ed, and strtok skips empty ones. On false the mask may hold part of the names, so the caller
// must drop it.
bool parseKeys(const char* text, unsigned* mask)
{
    *mask = 0;
    if (std::strcmp(text, "-") == 0) return true;
    char buffer[128];
    if (std::strlen(text) >= sizeof buffer) return false;
    std::strcpy(buffer, text);
    for (char* name = std::strtok(buffer, ","); name != nullptr; name = std::strtok(nullptr, ",")) {
        bool known = false;
        for (const KeyName& key : KEY_NAMES) {
            if (std::strcmp(name, key.name) != 0) continue;
            *mask |= key.bit;
            known = true;
        }
        if (!known) return false;
    }
    return true;
}

std::string keyText(unsigned mask)
{
    if (mask == 0) return "-";
    std::string text;
    for (const KeyName& key : KEY_NAMES) {
        if ((mask & key.bit) == 0) continue;
        if (!text.empty()) text += ',';
        text += key.name;
    }
    return text;
}

enum Part { PART_HEADER, PART_KEYS, PART_HASHES, PART_TAGS };

// State kept between lines. Entries are appended in order, so the sizes of hashes and tags tell
// which frame the next row must start at.
struct Reader {
    Recording* recording;
    Part part = PART_HEADER;
    bool sawSeed = false;

    // Returns an empty string when the line was understood, otherwise what was wrong with it.
    std::string line(char* text)
    {
        // Cuts at a carriage return too, so Windows line ends read alike, and a last line without
        // a newline stays whole.
        text[std::strcspn(text, "\r\n")] = '\0';
        if (text[0] == '#') {
            if (part == PART_HEADER) recording->comment += std::string(text) + "\n";
            return "";
        }
        if (text[0] == '\0') return "";
        if (std::strcmp(text, "keys") == 0) return enter(PART_KEYS, PART_HEADER);
        if (std::strcmp(text, "hashes") == 0) return enter(PART_HASHES, PART_KEYS);
        if (std::strcmp(text, "tags") == 0) return enter(PART_TAGS, PART_HASHES);
        switch (part) {
        case PART_HEADER: return seedLine(text);
        case PART_KEYS: return keysLine(text);
        case PART_HASHES: return hashesLine(text);
        case PART_TAGS: return tagsLine(text);
        }
        return "unreadable line";
    }

    // A section can be entered just from the one before it, so none can repeat or be skipped; a
    // file may still end after its keys.
    std::string enter(Part next, Part required)
    {
        if (part != required || (next == PART_KEYS && !sawSeed)) return "section out of order";
        part = next;
        return "";
    }

    std::string seedLine(const char* text)
    {
        unsigned long seed = 0;
        char tail = 0;
        // The trailing %c matches only if something other than blanks follows, so a result of 1
        // means a number with nothing after it.
        if (std::sscanf(text, "seed %lu %c", &seed, &tail) != 1 || seed > 0xffffffffUL) return "expected 'seed N'";
        recording->seed = static_cast<unsigned>(seed);
        sawSeed = true;
        return "";
    }

    std::string keysLine(const char* text)
    {
        long frames = 0;
        char keys[128];
        char tail = 0;
        if (std::sscanf(text, "%ld %127s %c", &frames, keys, &tail) != 2 || frames <= 0)
            return "expected 'FRAMES KEYS'";
        unsigned mask = 0;
        if (!parseKeys(keys, &mask)) return "unknown key in '" + std::string(keys) + "'";
        if (static_cast<long>(recording->keys.size()) + frames > MAX_FRAMES) return "recording too long";
        // Expands the run to one mask per frame: "3 Z" appends REC_Z three times.
        recording->keys.insert(recording->keys.end(), static_cast<std::size_t>(frames),
                               static_cast<std::uint16_t>(mask));
        return "";
    }

    std::string hashesLine(char* text)
    {
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it, so an old error would spoil the test
        // below. That test also catches lost or repeated rows: after ten hashes the next row must
        // begin with 10.
        errno = 0;
        const long first = std::strtol(text, &end, 10);
        if (end == text || errno != 0 || first != static_cast<long>(recording->hashes.size()))
            return "hash line does not start at the next frame";
        for (char* p = end; *p != '\0';) {
            while (*p == ' ') ++p;
            if (*p == '\0') break;
            const unsigned long hash = std::strtoul(p, &end, 16);
            // The characters consumed give the width, so a shorter, longer or unreadable group is
            // refused here.
            if (end - p != 8) return "a hash is eight hex digits";
            recording->hashes.push_back(static_cast<std::uint32_t>(hash));
            p = end;
        }
        return "";
    }

    std::string tagsLine(char* text)
    {
        char* end = nullptr;
        errno = 0;
        const long first = std::strtol(text, &end, 10);
        if (end == text || errno != 0 || first != static_cast<long>(recording->tags.size()))
            return "tag line does not start at the next frame";
        for (char* p = end; *p != '\0';) {
            while (*p == ' ') ++p;
            if (*p == '\0') break;
            SectionTags tags{};
            for (int i = 0; i < STATE_SECTION_COUNT; ++i) {
                // Steps over the dot, leaving p at the next tag; blanks separate whole frames.
                if (i > 0 && *p++ != '.') return "a frame's tags are joined by dots";
                const unsigned long tag = std::strtoul(p, &end, 16);
                if (end - p != 4) return "a tag is four hex digits";
                tags[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(tag);
                p = end;
            }
            recording->tags.push_back(tags);
        }
        return "";
    }
};

}  // namespace

// Reading stops at the first fault; recording then holds what was read before it, and error gives
// the path and, for a bad line, its number. Fewer hashes or tags than frames are accepted, even
// none.
bool readRecording(const char* path, Recording* recording, std::string* error)
{
    *recording = Recording{};
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        *error = std::string(path) + ": cannot open: " + std::strerror(errno);
        return false;
    }
    Reader reader{recording};
    char text[512];
    int lineNumber = 0;
    bool ok = true;
    while (ok && std::fgets(text, sizeof text, file) != nullptr) {
        ++lineNumber;
        const std::string fault = reader.line(text);
        if (fault.empty()) continue;
        *error = std::string(path) + ":" + std::to_string(lineNumber) + ": " + fault;
        ok = false;
    }
    std::fclose(file);
    if (ok && recording->keys.empty()) {
        *error = std::string(path) + ": no frames recorded";
        ok = false;
    }
    if (ok && recording->hashes.size() > recording->keys.size()) {
        *error = std::string(path) + ": more hashes than frames";
        ok = false;
    }
    if (ok && recording->tags.size() > recording->keys.size()) {
        *error = std::string(path) + ": more tags than frames";
        ok = false;
    }
    return ok;
}

// The comment goes out unchanged ahead of the seed, so its lines must start with '#' and end in a
// newline for readRecording to take them.
bool writeRecording(const char* path, const Recording& recording, std::string* error)
{
    std::FILE* file = std::fopen(path, "w");
    if (file == nullptr) {
        *error = std::string(path) + ": cannot write: " + std::strerror(errno);
        return false;
    }
    std::fputs(recording.comment.c_str(), file);
    std::fprintf(file, "seed %u\nkeys\n", recording.seed);
    for (std::size_t i = 0; i < recording.keys.size();) {
        // Masks Z, Z, X become "2 Z" and "1 X".
        std::size_t run = 1;
        while (i + run < recording.keys.size() && recording.keys[i + run] == recording.keys[i]) ++run;
        std::fprintf(file, "%zu %s\n", run, keyText(recording.keys[i]).c_str());
        i += run;
    }
    std::fputs("hashes\n", file);
    for (std::size_t i = 0; i < recording.hashes.size(); ++i) {
        // Every tenth entry opens a row with its own index, so 12 hashes make rows starting 0 and
        // 10, as hashesLine expects.
        if (i % 10 == 0) std::fprintf(file, "%s%zu", i == 0 ? "" : "\n", i);
        std::fprintf(file, " %08x", static_cast<unsigned>(recording.hashes[i]));
    }
    if (!recording.hashes.empty()) std::fputs("\n", file);
    std::fputs("tags\n", file);
    for (std::size_t i = 0; i < recording.tags.size(); ++i) {
        if (i % 10 == 0) std::fprintf(file, "%s%zu", i == 0 ? "" : "\n", i);
        for (int s = 0; s < STATE_SECTION_COUNT; ++s)
            std::fprintf(file, "%s%04x", s == 0 ? " " : ".", static_cast<unsigned>(recording.tags[i][s]));
    }
    if (!recording.tags.empty()) std::fputs("\n", file);
    // Buffered text may reach the disk only at fclose, so its result counts as part of the write.
    const bool ok = std::fclose(file) == 0;
    if (!ok) *error = std::string(path) + ": write failed";
    return ok;
}

// Sets every key of the table, not just the held ones, so a key down in the previous frame is
// released once its bit is clear.
void holdRecordedKeys(unsigned mask)
{
    for (const KeyName& key : KEY_NAMES) headless::setKeyDown(key.key, (mask & key.bit) != 0);
}
