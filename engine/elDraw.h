// elDraw: display set-up, surface table, sprite blits, present with screen
// transitions, and text output.
#pragma once

#include <cstdint>

namespace pf { class Surface; class DrawDevice; class Clipper; class Bitmap; struct DeviceGuid; struct LogFont; }

using ColorRef = uint32_t;   // 0x00BBGGRR, as GDI spells colours
constexpr ColorRef Rgb(int r, int g, int b) { return uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16); }

struct SurfaceEntry {
    pf::Surface* surface;
    char name[31];
    int32_t memoryMode;
    int32_t colorKey;
    uint16_t width;
    uint16_t height;
};

constexpr int SurfaceTableSize = 500;
extern SurfaceEntry SurfaceTable[SurfaceTableSize];

extern pf::DrawDevice* DrawDevice;
extern pf::Surface* PrimarySurface;
extern pf::Surface* BackBuffer;
extern pf::Clipper* ScreenClipper;       // window builds only
extern int PresentSourceRect[4];         // left, top, right, bottom of the end-of-frame copy
extern int PresentDestRect[4];           // rewritten by the window procedure when the window moves
extern int DisplayWidth, DisplayHeight;
extern int ClipRect[4];          // left, top, right, bottom (right and bottom exclusive)
extern int LoadColorKey;

// Screen transition state.
extern int TransitionStyle;
extern int TransitionBands;
extern int TransitionStep;
extern int TransitionDirection;
extern int VSyncFlag;
constexpr int SnapshotSlot = 1;

// The font description every piece of text is made from; held from the
// display set-up (InitFonts) to shutdown (FreeFontBlock).
extern pf::LogFont* FontBlock;

namespace elDraw {

int Screen(int width, int height, int mode);
void Release();
int GetDisplayDepth();
int EnumDeviceCallback(pf::DeviceGuid* device, char* description, char* driverName, void* context);

int LoadObject(const char* name, int mode);
int SwapObject(const char* name, int slot, int mode);
pf::Surface* LoadBitmapSurface(pf::DrawDevice* device, const char* path, uint16_t* width, uint16_t* height, int mode);
int32_t CopyBitmapToSurface(pf::Surface* surface, pf::Bitmap* bitmap, int srcX, int srcY, int srcWidth, int srcHeight);
void SetColorKey(pf::Surface* surface, ColorRef color);
uint32_t MatchColor(pf::Surface* surface, ColorRef color);
void SetLoadColorKey(ColorRef color);
int RestoreObjects();

// Clips a sprite at (x, y) to ClipRect: the position moves inside it and the
// source rectangle shrinks to match. Right and bottom are cut first, from the
// position before the move, so a sprite overhanging both sides comes out as
// wide as the clip. False when the sprite lies wholly outside the clip; an
// empty remainder on its edge is not outside and still goes to the blit.
inline bool ClipToRect(int& x, int& y, int& srcLeft, int& srcTop, int& srcRight, int& srcBottom) {
    if (x - srcLeft + srcRight > ClipRect[2]) srcRight = ClipRect[2] - x + srcLeft;
    if (y - srcTop + srcBottom > ClipRect[3]) srcBottom = ClipRect[3] - y + srcTop;
    if (x < ClipRect[0]) {
        srcLeft += ClipRect[0] - x;
        x = ClipRect[0];
    }
    if (y < ClipRect[1]) {
        srcTop += ClipRect[1] - y;
        y = ClipRect[1];
    }
    return srcRight >= srcLeft && srcBottom >= srcTop;
}

// What DrawSprite would reject without a blit. Drawers that go through large
// pools can test this inline and spare the call for the records off the field.
inline bool WhollyOutsideClip(int x, int y, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    return !ClipToRect(x, y, srcLeft, srcTop, srcRight, srcBottom);
}

int DrawSprite(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom);
int DrawOpaque(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom);
void SetClipRect(int left, int top, int right, int bottom);
void ClearBackBuffer();
void CopyScreenToObject(int slot, int left, int top, int right, int bottom);

int Present();
void SetVSync(int on);

void InitFonts();
void FreeFontBlock();
void BeginText(int faceKind, int height, int angle, int weightKind, int italic, int underline);
void SetTextColors(ColorRef text, ColorRef background, int transparent);
void PutText(int x, int y, const char* text);   // Shift-JIS
void EndText();

}  // namespace elDraw
