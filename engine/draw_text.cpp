// Text output onto the back buffer: one font per piece of text, made from the
// engine's LOGFONT block and deleted right after.
#include <cstdlib>
#include <cstring>

#include "engine/elDraw.h"
#include "platform/bitmap.h"
#include "platform/ddraw.h"
#include "platform/text.h"

pf::LogFont* FontBlock = nullptr;

namespace {

// Held from BeginText to EndText.
pf::Dc* TextDc = nullptr;
pf::Font* TextFont = nullptr;
pf::Font* PreviousFont = nullptr;
pf::TextAttributes TextState{};

constexpr char kMinchoFace[] = "\x95\x57\x8f\x80\x96\xbe\x92\xa9";                  // 標準明朝
constexpr char kGothicFace[] = "\x95\x57\x8f\x80\x83\x53\x83\x56\x83\x62\x83\x4e";  // 標準ゴシック

// A device context's text state when it is handed out: black on white, opaque.
constexpr pf::TextAttributes kFreshDc{nullptr, 0x000000, 0xFFFFFF, pf::OPAQUE};

}  // namespace

namespace elDraw {

void InitFonts() {
    // A second display set-up finds the block already there and starts it afresh.
    if (FontBlock) {
        std::memset(FontBlock, 0, sizeof(pf::LogFont));
        return;
    }
    FontBlock = static_cast<pf::LogFont*>(std::calloc(1, sizeof(pf::LogFont)));
}

void FreeFontBlock() {
    std::free(FontBlock);
    FontBlock = nullptr;
}

void BeginText(int faceKind, int height, int angle, int weightKind, int italic, int underline) {
    // Without the block (never set up, or already freed) there is no font to make.
    if (!FontBlock) return;
    pf::LogFont& lf = *FontBlock;
    if (faceKind == 0) {
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::memcpy(lf.lfFaceName, kMinchoFace, sizeof kMinchoFace);
    } else if (faceKind == 1) {
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::memcpy(lf.lfFaceName, kGothicFace, sizeof kGothicFace);
    }
    lf.lfHeight = height;
    lf.lfWidth = 0;
    lf.lfEscapement = angle * 10;
    lf.lfWeight = weightKind == 1 ? 700 : (weightKind == 0 ? 400 : 0);
    lf.lfItalic = uint8_t(italic);
    lf.lfUnderline = uint8_t(underline);
    lf.lfCharSet = pf::SHIFTJIS_CHARSET;
    TextFont = pf::CreateFontIndirect(FontBlock);
    TextDc = nullptr;
    if (BackBuffer) BackBuffer->GetDC(&TextDc);
    TextState = kFreshDc;
    PreviousFont = TextState.font;
    TextState.font = TextFont;
}

void SetTextColors(ColorRef text, ColorRef background, int transparent) {
    TextState.textColor = text;
    TextState.backColor = background;
    TextState.backMode = transparent ? pf::TRANSPARENT : pf::OPAQUE;
}

void PutText(int x, int y, const char* text) {
    if (!TextDc || !text) return;
    const pf::PixelTarget target{TextDc->bits, TextDc->pitch, TextDc->bitsPerPixel, TextDc->width, TextDc->height};
    pf::TextOut(target, TextState, x, y, text, int(std::strlen(text)));
}

void EndText() {
    TextState.font = PreviousFont;
    if (TextFont) pf::DeleteFont(TextFont);
    TextFont = nullptr;
    if (TextDc && BackBuffer) BackBuffer->ReleaseDC(TextDc);
    TextDc = nullptr;
}

}  // namespace elDraw
