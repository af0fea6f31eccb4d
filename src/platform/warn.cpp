#include <cstdarg>
#include <cstdio>

#include "platform/backend.h"

namespace backend {

void warn(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Library error texts sometimes carry line breaks; the warning stays on one line.
    for (char* c = line; *c != '\0'; ++c) {
        if (*c == '\n' || *c == '\r') *c = ' ';
    }
    std::fprintf(stderr, "driftfang: %s\n", line);
}

}  // namespace backend
