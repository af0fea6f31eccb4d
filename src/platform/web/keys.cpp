// Every key the game reads in the browser, whoever holds it: the keyboard, the page's own
// controls (touch buttons, the mute button) and game pads. Each holds a key on its own, so a
// finger lifted does not release an arrow the keyboard still holds. The game only asks whether a
// key is held, and cannot tell who holds it.
#include <emscripten.h>

#include <cstring>

#include "platform/gamepad.h"
#include "platform/platform.h"
#include "platform/web/web_backend.h"

namespace {

enum KeySource : unsigned char {
    FROM_KEYBOARD = 1,
    FROM_PAGE = 2,
    FROM_PAD = 4,
};

// A tap on a touch screen can be shorter than a frame; a page control holds its key for at least
// this many frames, so the game sees every tap, as it sees a key pressed for a moment.
constexpr int MIN_PAGE_HOLD_FRAMES = 2;

struct KeyMapping {
    const char* code;  // KeyboardEvent.code: the key's place on the keyboard
    int key;
};

// Keys known by their place: what is printed on them does not depend on the layout.
constexpr KeyMapping PLACED_KEYS[] = {
    {"Space", KEY_SPACE},    {"Escape", KEY_ESCAPE},  {"Enter", KEY_ENTER}, {"ArrowRight", KEY_RIGHT},
    {"ArrowLeft", KEY_LEFT}, {"ArrowDown", KEY_DOWN}, {"ArrowUp", KEY_UP},
};

unsigned char heldBy[MAX_KEYBOARD_KEYS];
int pagePressedAt[MAX_KEYBOARD_KEYS];    // inputFrames when the page's control pressed the key
bool pageReleaseDue[MAX_KEYBOARD_KEYS];  // released by the page before its shortest hold ran out
int inputFrames = 0;                     // frames that have read the keys so far

int letterKey(char letter)
{
    if (letter >= 'a' && letter <= 'z') return KEY_A + (letter - 'a');
    if (letter >= 'A' && letter <= 'Z') return KEY_A + (letter - 'A');
    return KEY_NULL;
}

void setHeld(int key, KeySource source, bool down)
{
    if (down) {
        heldBy[key] = static_cast<unsigned char>(heldBy[key] | source);
    } else {
        heldBy[key] = static_cast<unsigned char>(heldBy[key] & ~source);
    }
}

void releasePageKeysDue()
{
    for (int key = 0; key < MAX_KEYBOARD_KEYS; ++key) {
        if (pageReleaseDue[key] && inputFrames - pagePressedAt[key] >= MIN_PAGE_HOLD_FRAMES) {
            pageReleaseDue[key] = false;
            setHeld(key, FROM_PAGE, false);
        }
    }
}

void readPadKeys()
{
    static bool padHeld[MAX_KEYBOARD_KEYS];
    std::memset(padHeld, 0, sizeof padHeld);
    web::readPads(padHeld);
    for (int key = 0; key < MAX_KEYBOARD_KEYS; ++key) setHeld(key, FROM_PAD, padHeld[key]);
}

}  // namespace

namespace web {

// A letter by the character printed on the key in the player's layout (the German key printed Z
// is the heavy shot); a key that types no Latin letter (a Cyrillic layout) by its place.
int keyFromEvent(const char* key, const char* code)
{
    if (key[0] != '\0' && key[1] == '\0' && letterKey(key[0]) != KEY_NULL) return letterKey(key[0]);
    if (std::strncmp(code, "Key", 3) == 0 && code[4] == '\0' && letterKey(code[3]) != KEY_NULL) {
        const bool typesText = key[0] != '\0' && std::strcmp(key, "Unidentified") != 0 && std::strcmp(key, "Dead") != 0;
        if (!typesText || static_cast<unsigned char>(key[0]) >= 0x80) return letterKey(code[3]);
        return KEY_NULL;
    }
    for (const KeyMapping& mapping : PLACED_KEYS) {
        if (std::strcmp(mapping.code, code) == 0) return mapping.key;
    }
    return KEY_NULL;
}

void holdKeyboardKey(int key, bool down) { setHeld(key, FROM_KEYBOARD, down); }

void releaseAllKeys()
{
    for (int key = 0; key < MAX_KEYBOARD_KEYS; ++key) {
        heldBy[key] = static_cast<unsigned char>(heldBy[key] & FROM_PAD);
        pageReleaseDue[key] = false;
    }
}

void readInputs()
{
    releasePageKeysDue();
    readPadKeys();
    ++inputFrames;
}

}  // namespace web

bool IsKeyDown(int key) { return key > KEY_NULL && key < MAX_KEYBOARD_KEYS && heldBy[key] != 0; }

namespace {

// The page's controls press keys by the names a keyboard event gives them, written here by the
// page: the key, a zero byte, the code, a zero byte. (A call from the page cannot pass strings on
// the stack the sleeping game's frame loop holds.)
char pageKeyName[64];

int pageNamedKey()
{
    pageKeyName[sizeof pageKeyName - 1] = '\0';
    const char* code = pageKeyName + std::strlen(pageKeyName) + 1;
    if (code >= pageKeyName + sizeof pageKeyName) return KEY_NULL;
    return web::keyFromEvent(pageKeyName, code);
}

}  // namespace

char* driftfangKeyName() { return pageKeyName; }

void driftfangPageKey(int down)
{
    const int pressed = pageNamedKey();
    if (pressed == KEY_NULL) return;
    if (down) {
        pagePressedAt[pressed] = inputFrames;
        pageReleaseDue[pressed] = false;
        setHeld(pressed, FROM_PAGE, true);
    } else if (inputFrames - pagePressedAt[pressed] >= MIN_PAGE_HOLD_FRAMES) {
        setHeld(pressed, FROM_PAGE, false);
    } else {
        pageReleaseDue[pressed] = true;
    }
}

int driftfangKeyHeld() { return IsKeyDown(pageNamedKey()) ? 1 : 0; }
