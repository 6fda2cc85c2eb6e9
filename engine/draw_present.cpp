// End of frame: the screen transition over the back buffer, then the copy to the screen.
#include <cstdlib>

#include "engine/elDraw.h"
#include "platform/ddraw.h"

int TransitionStyle = 0;
int TransitionBands = 0;
int TransitionStep = 0;
int TransitionDirection = 0;
int VSyncFlag = 1;

namespace {

// Rows of the old picture, shaken sideways more with every step; every s-th
// row (the new frame) is left alone.
void RowDissolve(int s, int b) {
    const int base = s - 1 - b;
    const int spread = 2 * (b - s) + 2;
    for (int y = 0; y < DisplayHeight; ++y) {
        if (y % s == 0) continue;
        const int shift = base + std::rand() % spread;
        elDraw::DrawOpaque(shift, y, SnapshotSlot, 0, y, DisplayWidth, y + 1);
    }
}

}  // namespace

namespace elDraw {

int Present() {
    if (TransitionStep != 0) {
        if (TransitionStyle == 3) RowDissolve(TransitionStep, TransitionBands);
        TransitionStep += TransitionDirection;
        if (TransitionStep < 1) {
            TransitionStep = 0;
            TransitionDirection = 0;
        }
    }
    if (VSyncFlag && DrawDevice) DrawDevice->WaitForVerticalBlank(pf::DDWAITVB_BLOCKBEGIN, nullptr);
    if (!PrimarySurface || !BackBuffer) return pf::DDERR_GENERIC;
    const pf::Rect source{PresentSourceRect[0], PresentSourceRect[1], PresentSourceRect[2], PresentSourceRect[3]};
    const pf::Rect dest{PresentDestRect[0], PresentDestRect[1], PresentDestRect[2], PresentDestRect[3]};
    pf::HResult result = PrimarySurface->Blt(&dest, BackBuffer, &source, pf::DDBLT_WAIT, nullptr);
    if (result == pf::DDERR_SURFACELOST) RestoreObjects();
    return result;
}

void SetVSync(int on) { VSyncFlag = on; }

}  // namespace elDraw
