// Cannon reload: every ship, the player's, the enemies' and sinking ones alike, loads one shot
// every 61 frames until it holds AMMO_MAX. Firing does not touch the timer.
#include "sim/reload.h"

#include "world/entity.h"

namespace {

constexpr int RELOAD_FRAMES = 60;  // a shot is loaded once the timer passes this

}  // namespace

void reloadCannons()
{
    for (Entity& e : entities) {
        if (e.inUse == 0 || e.shipSprite == -1) continue;
        if (e.ammo < AMMO_MAX) ++e.reloadTimer;
        if (e.reloadTimer > RELOAD_FRAMES) {
            e.reloadTimer = 0;
            ++e.ammo;
        }
    }
}
