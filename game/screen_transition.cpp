// Starting the dissolve from one scene into the next. The title and the ending
// start it after their present, a destroyed boss in the middle of its frame;
// all of them go through here so the transition's state is set in one way.
#include "engine/elDraw.h"
#include "game/scenes.h"

void StartScreenTransition(int steps) {
    TransitionStyle = 3;
    TransitionBands = steps;
    elDraw::CopyScreenToObject(SnapshotSlot, 0, 0, DisplayWidth, DisplayHeight);
    TransitionStep = steps;
    TransitionDirection = -1;
}
