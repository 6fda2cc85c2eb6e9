#include "platform/sdl/picture_fit.h"

#include "platform/messages.h"

namespace pf {

namespace {

int KeepWithin(int v, int size) {
    if (size <= 0) return v;
    if (v < 0) return 0;
    if (v >= size) return size - 1;
    return v;
}

void WindowToPicture(const PictureFit& fit, int wx, int wy, bool keepOnPicture, int* x, int* y) {
    const PictureRect r = PictureRectOf(fit);
    if (r.width <= 0 || r.height <= 0) {
        *x = wx;
        *y = wy;
    } else {
        *x = int((int64_t(wx - r.x) * fit.clientWidth) / r.width);
        *y = int((int64_t(wy - r.y) * fit.clientHeight) / r.height);
    }
    if (keepOnPicture) {
        *x = KeepWithin(*x, fit.clientWidth);
        *y = KeepWithin(*y, fit.clientHeight);
    }
}

}  // namespace

PictureRect PictureRectOf(const PictureFit& fit) {
    const int ww = fit.windowWidth, wh = fit.windowHeight;
    const int cw = fit.clientWidth, ch = fit.clientHeight;
    if (!fit.fullScreen || cw <= 0 || ch <= 0) return {0, 0, ww, wh};
    int w, h;
    if (int64_t(ww) * ch <= int64_t(wh) * cw) {
        w = ww;
        h = int(int64_t(ch) * ww / cw);
    } else {
        h = wh;
        w = int(int64_t(cw) * wh / ch);
    }
    return {(ww - w) / 2, (wh - h) / 2, w, h};
}

intptr_t MouseMessagePoint(const PictureFit& fit, int wx, int wy) {
    // While a button is held the pointer is captured and reported beyond the
    // window's edges too. A message carries its point as two unsigned 16-bit
    // words, where -1 reads as 65535: a pointer off the left edge would reach
    // the game as one far beyond the right. So every message keeps its point
    // on the picture, as the confined cursor of a full-screen build does, and
    // the ship stops at the edge nearest the pointer.
    int x, y;
    WindowToPicture(fit, wx, wy, true, &x, &y);
    return PackPoint(x, y);
}

void CursorPoint(const PictureFit& fit, int wx, int wy, int* x, int* y) {
    // A window build shows the cursor again once it leaves the client area,
    // so the true position counts there. In full screen the cursor is
    // confined to the picture, and the black margins count as its edge.
    WindowToPicture(fit, wx, wy, fit.fullScreen, x, y);
}

}  // namespace pf
