// Sprite blits clipped to one rectangle, the frame clear and the snapshot.
#include "engine/elDraw.h"
#include "platform/ddraw.h"

int ClipRect[4] = {0, 0, 0, 0};

namespace {

// Drawers hand us every record of a pool, most of them parked far off the
// field, so the rejection must stay four comparisons and one test.
inline int ClippedBlit(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom, uint32_t flags) {
    if (!elDraw::ClipToRect(x, y, srcLeft, srcTop, srcRight, srcBottom)) return pf::DD_OK;
    pf::Surface* source = SurfaceTable[slot].surface;
    if (!source || !BackBuffer) return pf::DD_OK;   // a picture whose reload failed draws nothing
    const pf::Rect r{srcLeft, srcTop, srcRight, srcBottom};
    pf::HResult result = BackBuffer->BltFast(x, y, source, &r, flags);
    if (result == pf::DDERR_SURFACELOST) elDraw::RestoreObjects();
    return result;
}

}  // namespace

namespace elDraw {

int DrawSprite(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return ClippedBlit(x, y, slot, srcLeft, srcTop, srcRight, srcBottom, pf::DDBLTFAST_SRCCOLORKEY | pf::DDBLTFAST_WAIT);
}

int DrawOpaque(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return ClippedBlit(x, y, slot, srcLeft, srcTop, srcRight, srcBottom, pf::DDBLTFAST_WAIT);
}

void SetClipRect(int left, int top, int right, int bottom) {
    ClipRect[0] = left;
    ClipRect[1] = top;
    ClipRect[2] = right;
    ClipRect[3] = bottom;
}

void ClearBackBuffer() {
    if (!BackBuffer) return;
    const pf::Rect whole{0, 0, DisplayWidth, DisplayHeight};
    pf::BltFx fx{100, 0};
    BackBuffer->Blt(&whole, nullptr, nullptr, pf::DDBLT_COLORFILL | pf::DDBLT_WAIT, &fx);
}

void CopyScreenToObject(int slot, int left, int top, int right, int bottom) {
    pf::Surface* target = SurfaceTable[slot].surface;
    if (!target || !BackBuffer) return;
    const pf::Rect r{left, top, right, bottom};
    if (target->BltFast(0, 0, BackBuffer, &r, pf::DDBLTFAST_WAIT) == pf::DDERR_SURFACELOST) RestoreObjects();
}

}  // namespace elDraw
