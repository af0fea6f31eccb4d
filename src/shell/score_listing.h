// driftfang --scores: the kept best scores on standard output, for a player at a terminal.
#pragma once

// Prints the table and where it is kept; 0, or 1 when the file cannot be read (with one line on
// standard error saying why).
int printBestScores();
