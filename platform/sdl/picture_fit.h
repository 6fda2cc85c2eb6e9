// Where the back buffer shows in the play window, and the way back from a
// window pixel to a back-buffer pixel for the mouse. Plain arithmetic, free
// of SDL, so that it can be checked without a display.
#pragma once

#include <cstdint>

namespace pf {

struct PictureFit {
    int windowWidth, windowHeight;   // the window's inside, in window pixels
    int clientWidth, clientHeight;   // the back buffer
    bool fullScreen;
};

struct PictureRect {
    int x, y, width, height;
};

// The whole window in window builds; in full-screen builds the largest
// rectangle of the back buffer's aspect, centred (the rest stays black).
PictureRect PictureRectOf(const PictureFit& fit);

// The lParam of a mouse message for a pointer at window pixel (wx, wy):
// always a point of the back buffer, the one nearest the pointer.
intptr_t MouseMessagePoint(const PictureFit& fit, int wx, int wy);

// The cursor position the shell reads, in back-buffer pixels: beyond the
// edges of a window build it stays outside; in full screen it is kept on the
// picture.
void CursorPoint(const PictureFit& fit, int wx, int wy, int* x, int* y);

}  // namespace pf
