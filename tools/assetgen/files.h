// Writing the generated pictures and sounds to disk.
#pragma once

#include "platform/platform.h"

// Writes picture as PNG to folder/name; false (after a line on stderr) when it cannot.
bool writePicture(const char* folder, const char* name, const Image& picture);

// Writes 16-bit PCM mono samples as a WAV file to folder/name.
bool writeWave(const char* folder, const char* name, const short* samples, int count, int sampleRate);
