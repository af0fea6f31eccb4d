/*
 * Chooses the autopilot's keys from the live game state, one mask a frame. pilotKeys taps through
 * panels or hands over to playKeys, which goes for floating candy first, then the nearest enemy
 * ship, and otherwise drifts toward x 600. notePilotFrame runs after the frame has been stepped:
 * it fills the log and restarts the counters that the next pilotKeys call reads, so the two must
 * alternate. These counters are shared at file level, and resetPilot sets the quitting time before
 * the first frame.
 */
#include "replay_pilot.h"

#include <cmath>

#include "core/assets.h"
#include "recording.h"
#include "shell/flow.h"
#include "sim/candy.h"
#include "world/entity.h"

namespace {

// Depth a light shot from mid-field covers before it comes down, roughly: hold about this far from
// the target and fire the light shot; well beyond it, the heavy one.
constexpr float LIGHT_RANGE = 150.0f;
constexpr float HEAVY_BEYOND = 260.0f;
constexpr float RANGE_SLACK = 25.0f;
constexpr float ALIGN_X = 10.0f;
constexpr int FIRE_GAP = 14;  // frames between shots, so the latch re-arms

long quitAfterFrames = 0;
long framesInPlay = 0;
int framesOnScreen = 0;
int lastShot = 0;
bool fireHeavyNext = false;
ScreenState previousScreen = SCREEN_TITLE;
// Whether each slot was sinking at the last note, so that a ship is counted once however long it
// sinks.
int sinkingSeen[MAX_ENTITIES];

bool isEnemyShip(int i)
{
    const Entity& e = entities[i];
    return e.inUse && e.shipSprite != -1 && i != playerIndex && e.crew > 0 && e.state != STATE_SINKING;
}

bool isFloatingCandy(int i)
{
    const Entity& e = entities[i];
    // The id 0 test matters when the candy texture is not loaded: otherwise each floating entity
    // with texture id 0 would pass as candy.
    return e.inUse && e.state == STATE_FLOATING && e.texture.id == candyTexture.id && candyTexture.id != 0;
}

// Measures distance as |dx| + |dz|. Equal distances go to the lower slot, and -1 means no slot
// qualifies.
int nearest(bool (*wanted)(int), const Entity& from)
{
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        if (!wanted(i)) continue;
        const float d = std::fabs(entities[i].posX - from.posX) + std::fabs(entities[i].posZ - from.posZ);
        if (best == -1 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Returns no key within slack of x: for x 600 and slack 20, nothing from 580 to 620, which stops
// the ship from swinging left and right. The pilot's masks fit an unsigned char because it uses
// bits 0 to 6 only; REC_M and REC_ENTER would be cut off.
unsigned char steerAcross(const Entity& player, float x, float slack)
{
    if (player.posX < x - slack) return REC_RIGHT;
    if (player.posX > x + slack) return REC_LEFT;
    return 0;
}

unsigned char sailToCandy(const Entity& player, const Entity& candy)
{
    unsigned char keys = steerAcross(player, candy.posX, 4.0f);
    if (player.posZ < candy.posZ - 4.0f) keys |= REC_UP;
    if (player.posZ > candy.posZ + 4.0f) keys |= REC_DOWN;
    return keys;
}

// Holds a firing distance in depth from the target and fires along the heading toward it.
unsigned char attack(const Entity& player, const Entity& target)
{
    unsigned char keys = steerAcross(player, target.posX, ALIGN_X * 0.5f);
    const float dz = target.posZ - player.posZ;
    const float distance = std::fabs(dz);
    const unsigned char toward = dz > 0.0f ? REC_UP : REC_DOWN;
    const unsigned char away = dz > 0.0f ? REC_DOWN : REC_UP;
    const bool heavy = distance > HEAVY_BEYOND;
    // From 125 to 175 and beyond 260 the last branch presses toward the target; below 125 the ship
    // backs off, and the test on away below then holds its fire.
    if (!heavy && distance > LIGHT_RANGE + RANGE_SLACK)
        keys |= toward;
    else if (!heavy && distance < LIGHT_RANGE - RANGE_SLACK)
        keys |= away;
    else
        keys |= toward;  // just sets the heading where the ship cannot move or need not
    const bool headingRight = dz > 0.0f ? player.headingUp != 0 : player.headingDown != 0;
    const bool lined = std::fabs(player.posX - target.posX) < ALIGN_X;
    if (lined && headingRight && (keys & away) == 0 && framesInPlay - lastShot > FIRE_GAP && player.ammo > 0) {
        lastShot = static_cast<int>(framesInPlay);
        // Beyond 260 the shot is always Z. Nearer, shots alternate while the distance stays above
        // 150: at 160, X is followed by Z, then X again.
        keys |= heavy || fireHeavyNext ? REC_Z : REC_X;
        fireHeavyNext = !fireHeavyNext && distance > LIGHT_RANGE;
    }
    return keys;
}

unsigned char playKeys()
{
    ++framesInPlay;
    // With quitAfter 100, G is held on counts 100, 101 and 102; then no key is pressed until a new
    // game restarts the count.
    if (quitAfterFrames > 0 && framesInPlay >= quitAfterFrames)
        return framesInPlay < quitAfterFrames + 3 ? static_cast<unsigned char>(REC_G) : 0;
    if (!hasPlayerShip()) return 0;
    const Entity& player = entities[playerIndex];
    const int candy = nearest(isFloatingCandy, player);
    if (candy != -1) return sailToCandy(player, entities[candy]);
    const int target = nearest(isEnemyShip, player);
    if (target != -1) return attack(player, entities[target]);
    return steerAcross(player, 600.0f, 20.0f);
}

}  // namespace

void resetPilot(long quitAfter)
{
    quitAfterFrames = quitAfter;
    framesInPlay = 0;
    framesOnScreen = 0;
    lastShot = 0;
    previousScreen = SCREEN_TITLE;
    for (int& seen : sinkingSeen) seen = 0;
}

unsigned char pilotKeys()
{
    // Panels: wait a little, then tap Z for a few frames, as a player reading them would.
    if (screenState != SCREEN_PLAYING || gameOverFlag != 0)
        return framesOnScreen > 60 && framesOnScreen % 40 < 4 ? static_cast<unsigned char>(REC_Z) : 0;
    return playKeys();
}

void notePilotFrame(int frame, PilotLog* log)
{
    if (screenState != previousScreen) {
        framesOnScreen = 0;
        if (screenState == SCREEN_PLAYING) {
            ++log->gamesStarted;
            framesInPlay = 0;
            lastShot = 0;
        }
        if (screenState == SCREEN_GAME_OVER) log->gameOvers += " " + std::to_string(frame);
        previousScreen = screenState;
    } else {
        ++framesOnScreen;
    }
    for (int i = 0; i < MAX_ENTITIES; ++i) {
        const bool sinking = entities[i].inUse && entities[i].shipSprite != -1 && entities[i].state == STATE_SINKING &&
                             i != playerIndex;
        // Counts only the change into sinking; a slot that stops sinking is cleared, so a later
        // ship in it counts again.
        if (sinking && !sinkingSeen[i]) ++log->enemiesSunk;
        sinkingSeen[i] = sinking;
    }
    if (shownScore > log->bestScore) log->bestScore = shownScore;
}
