// Warnings: one line each on standard error, "driftfang: " first. A fault that repeats (the same
// broken file asked for again and again) would bury everything else, so a line identical to the
// one before is counted instead of printed, and the count follows as one line of its own as soon
// as a different warning comes, or when the process exits. Reports (figures asked for, such as the
// frame rate) are lines of their own and never counted: the same figure twice is two readings.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"

namespace {

constexpr std::size_t LINE_CAPACITY = 512;

char lastLine[LINE_CAPACITY] = "";
long repeats = 0;  // copies of lastLine held back since it was printed
bool flushAtExit = false;

// Library texts and file names may carry line breaks or other control characters.
void keepOnOneLine(char* line)
{
    for (unsigned char* c = reinterpret_cast<unsigned char*>(line); *c != '\0'; ++c) {
        if (*c < 0x20 || *c == 0x7F) *c = ' ';
    }
}

void flushAtExitHandler() { backend::flushWarnings(); }

void formatLine(char* line, const char* format, va_list args)
{
    std::vsnprintf(line, LINE_CAPACITY, format, args);
    keepOnOneLine(line);
}

void warnLine(const char* format, va_list args)
{
    char line[LINE_CAPACITY];
    formatLine(line, format, args);
    if (std::strcmp(line, lastLine) == 0) {
        ++repeats;
        if (!flushAtExit) flushAtExit = std::atexit(flushAtExitHandler) == 0;
        return;
    }
    backend::flushWarnings();
    std::fprintf(stderr, "driftfang: %s\n", line);
    std::memcpy(lastLine, line, sizeof line);
}

}  // namespace

namespace backend {

void warn(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    warnLine(format, args);
    va_end(args);
}

void report(const char* format, ...)
{
    char line[LINE_CAPACITY];
    va_list args;
    va_start(args, format);
    formatLine(line, format, args);
    va_end(args);
    backend::flushWarnings();
    std::fprintf(stderr, "driftfang: %s\n", line);
    lastLine[0] = '\0';  // a warning after it is news again
}

void flushWarnings()
{
    if (repeats > 0) {
        std::fprintf(stderr, "driftfang: the warning above came %ld more time%s\n", repeats, repeats == 1 ? "" : "s");
    }
    repeats = 0;
    std::fflush(stderr);
}

}  // namespace backend

void TraceLog(int logLevel, const char* text, ...)
{
    if (logLevel < LOG_WARNING || logLevel >= LOG_NONE || text == nullptr) return;
    va_list args;
    va_start(args, text);
    warnLine(text, args);
    va_end(args);
}
