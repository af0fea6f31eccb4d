// Test hooks into the one random stream behind GetRandomValue. Tests queue exact values where the
// order of draws is the rule, and read back which ranges were drawn in which order.
#pragma once

struct RandomDraw {
    int min;
    int max;
    int value;
};

namespace randomControl {

// Queued values are returned, in order, by the next GetRandomValue calls (as given, whatever the
// bounds); once the queue is empty the seeded generator answers again.
void queueValues(const int* values, int count);
void queueValue(int value);
void clearQueue();

// Every draw is counted; the last MAX_LOGGED_DRAWS are kept in order.
constexpr int MAX_LOGGED_DRAWS = 4096;
void clearLog();
int drawCount();                // draws since the last clearLog
const RandomDraw& draw(int i);  // i-th draw since clearLog, i < min(drawCount, MAX_LOGGED_DRAWS)

}  // namespace randomControl
