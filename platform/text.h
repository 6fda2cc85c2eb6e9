// Text output in the shape of GDI: a font made from a LOGFONT-like block, text
// and background colours, opaque or transparent background, and text out of a
// Shift-JIS string onto a pixel target (16-bit 5-6-5 or 32-bit pixels).
// Glyphs come from FreeType; face names are resolved through fontconfig, with
// the two Japanese standard names mapped to the Mincho and Gothic faces.
#pragma once

#include <cstdint>

namespace pf {

#pragma pack(push, 1)
struct LogFont {
    int32_t lfHeight;        // < 0: character height; > 0: cell height; 0: default
    int32_t lfWidth;
    int32_t lfEscapement;    // tenths of a degree, counter-clockwise
    int32_t lfOrientation;
    int32_t lfWeight;        // 0 default, 400 normal, 700 bold
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];     // Shift-JIS, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(LogFont) == 60);

constexpr uint8_t SHIFTJIS_CHARSET = 128;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

using TextColor = uint32_t;   // 0x00BBGGRR

class Font;   // a created font (fixed pool)

Font* CreateFontIndirect(const LogFont* logFont);
bool DeleteFont(Font* font);
int LiveFonts();

// Where text goes: the pixels of a locked surface or a surface's device context.
struct PixelTarget {
    uint8_t* bits;
    int pitch;            // bytes per row
    int bitsPerPixel;     // 16 (5-6-5) or 32 (x-8-8-8)
    int width, height;
};

// The text attributes of a device context.
struct TextAttributes {
    Font* font;
    TextColor textColor;
    TextColor backColor;
    int backMode;         // TRANSPARENT or OPAQUE
};

// TextOutA: draws `length` bytes of Shift-JIS text with its cell's top-left
// corner at (x, y), clipped to the target. Returns false without a font or a
// usable target.
bool TextOut(const PixelTarget& target, const TextAttributes& attributes, int x, int y,
             const char* text, int length);

// The family of the face fontconfig chose for a font (tests and diagnostics).
const char* FontFamily(const Font* font);

}  // namespace pf
