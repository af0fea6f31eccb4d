/*
 * Filters IsKeyDown through two flags per key, both indexed like GAME_KEYS: rememberKeysSeen
 * records what the game saw, holdBackKeysPressedSince compares that with the keyboard, and
 * freeReleasedKeys lifts the hold.
 */
#include "core/keys.h"

#include "platform/platform.h"

namespace {

// Every key the game reads; the pause and mute keys are read by the shell itself.
constexpr int GAME_KEYS[] = {KEY_Z, KEY_X, KEY_G, KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_ENTER};
constexpr int GAME_KEY_COUNT = sizeof GAME_KEYS / sizeof GAME_KEYS[0];

bool keySeen[GAME_KEY_COUNT] = {};
bool keyHeldBack[GAME_KEY_COUNT] = {};

int gameKeySlot(int key)
{
    for (int i = 0; i < GAME_KEY_COUNT; ++i) {
        if (GAME_KEYS[i] == key) return i;
    }
    return -1;
}

}  // namespace

bool gameKeyDown(int key)
{
    const int slot = gameKeySlot(key);
    // A key outside GAME_KEYS gets slot -1 and is never held back.
    if (slot >= 0 && keyHeldBack[slot]) return false;
    return IsKeyDown(key);
}

void rememberKeysSeen()
{
    // Asks gameKeyDown, not IsKeyDown, so a held-back key stays unseen and a second pause holds it
    // back again.
    for (int i = 0; i < GAME_KEY_COUNT; ++i) keySeen[i] = gameKeyDown(GAME_KEYS[i]);
}

void holdBackKeysPressedSince()
{
    for (int i = 0; i < GAME_KEY_COUNT; ++i) keyHeldBack[i] = IsKeyDown(GAME_KEYS[i]) && !keySeen[i];
}

void freeReleasedKeys()
{
    for (int i = 0; i < GAME_KEY_COUNT; ++i) {
        if (!IsKeyDown(GAME_KEYS[i])) keyHeldBack[i] = false;
    }
}

void resetKeyMemory()
{
    for (int i = 0; i < GAME_KEY_COUNT; ++i) {
        keySeen[i] = false;
        keyHeldBack[i] = false;
    }
}
