// The buffer the HUD and the panels format numbers into just before drawing them.
#pragma once

constexpr int TEXT_BUFFER_SIZE = 128;
extern char textBuffer[TEXT_BUFFER_SIZE];

// printf-style into textBuffer, never past its end (longer output is cut). Returns textBuffer.
const char* formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
