/*
 * Formats printf-style text into one shared buffer, so each call overwrites the previous result.
 */
#include "render/text_buffer.h"

#include <cstdarg>
#include <cstdio>

char textBuffer[TEXT_BUFFER_SIZE];

const char* formatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(textBuffer, sizeof textBuffer, format, args);
    va_end(args);
    return textBuffer;
}
