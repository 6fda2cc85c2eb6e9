// The power capsule: a single pick-up that falls through the field during the
// stages' capsule windows and, once the ship has touched it, gives power level 1.
#include <cstdlib>

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/model.h"
#include "game/player.h"

namespace {

void ParkPowerCapsule() {
    PowerCapsule.present = 0;
    PowerCapsule.x = ParkedX;
    PowerCapsule.y = ParkedY;
}

}  // namespace

void SpawnPowerCapsule() {
    if (PowerCapsule.present != 0) return;
    PowerCapsule.x = float(FieldOffsetX - 10 + std::rand() % 320);
    PowerCapsule.y = -60.0f;
    PowerCapsule.present = 1;
    PowerCapsule.taken = 0;
    PowerCapsule.fallSpeed = float(100 + std::rand() % 130);
}

void MovePowerCapsule() {
    if (PowerCapsule.present == 1) PowerCapsule.y += PowerCapsule.fallSpeed * FrameSeconds;
    if (PowerCapsule.y > float(BuildScreenHeight)) ParkPowerCapsule();
}

void DrawPowerCapsule() {
    if (PowerCapsule.taken == 0) {
        elDraw::DrawSprite(int(PowerCapsule.x), int(PowerCapsule.y), AssetSlots[Asset::SPOWER1], 0, 0, 60, 60);
        return;
    }
    // Touched in the last collision pass: the power-up takes effect now, and
    // the capsule is gone before the next pass could collect it again.
    PowerLevel = 1;
    PowerCapsule.taken = 0;
    ParkPowerCapsule();
}
