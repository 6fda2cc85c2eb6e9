// elSystem state, the error box, the program folder and the text formatters.
#include "engine/elSystem.h"
#include "engine/elDraw.h"
#include "platform/ddraw.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/backend.h"
#include "platform/sjis.h"
#include "platform/system.h"

int32_t CurrentScene = 0;
int32_t PreviousScene = 0;
int32_t SceneChanged = 0;
float FrameSeconds = 0.0f;
uint32_t LastFrameTime = 0;
int32_t AppActive = 0;
int32_t FullScreen = BuildFullScreen;
int32_t WindowOptions = 0;
int32_t CursorShown = 1;
int32_t ScreenWidth = BuildScreenWidth;
int32_t ScreenHeight = BuildScreenHeight;

int32_t LastKey = 0;
int32_t MouseX = 0, MouseY = 0;
int32_t MouseLeftHeld = 0, MouseRightHeld = 0;
int32_t SysKeyMode = 0;
int32_t WindowOrigin[2] = {0, 0};

int32_t CloseState = 0;
int32_t ShutdownDone = 0;

SceneFunction SceneFunctions[5] = {};
SceneFunction StartupFunction = nullptr;
KeyCommandFunction KeyCommandHandler = nullptr;

namespace {

char ProgramFolder[256];

// "エラー発生", the title of every error box.
constexpr const char ErrorTitle[] = "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC\xE7\x99\xBA\xE7\x94\x9F";

int FormatInto(char* buffer, size_t size, const char* format, va_list args) {
    if (buffer == nullptr) return -1;
    if (format == nullptr) {
        buffer[0] = '\0';
        return -1;
    }
    const int n = std::vsnprintf(buffer, size, format, args);
    if (n < 0) {
        buffer[0] = '\0';
        return -1;
    }
    // The cut text stays in the buffer, terminated, but the caller learns that
    // it is not the whole text.
    return n < int(size) ? n : -1;
}

}  // namespace

namespace elSystem {

const char* GetProgramFolder() {
    char path[sizeof ProgramFolder];
    ProgramFolder[0] = '\0';
    // A path too long for the folder buffer leaves it empty (names then
    // resolve from the working folder) rather than cutting it to a wrong one.
    if (!pf::ExecutablePath(path, sizeof path)) return ProgramFolder;
    char* slash = std::strrchr(path, '/');
    if (slash == nullptr) return ProgramFolder;
    slash[1] = '\0';
    std::memcpy(ProgramFolder, path, size_t(slash - path) + 2);
    return ProgramFolder;
}

int FormatLongText(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = FormatInto(buffer, LongTextSize, format, args);
    va_end(args);
    return n;
}

int FormatShortText(char* buffer, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = FormatInto(buffer, ShortTextSize, format, args);
    va_end(args);
    return n;
}

void Beep() { pf::CurrentBackend().Beep(); }

int ReportError(const char* operation, const char* message) {
    char composed[256];
    std::snprintf(composed, sizeof composed, "%s : %s", operation ? operation : "", message ? message : "");
    // Shift-JIS can grow by half again in UTF-8 (and half-width kana threefold).
    char text[sizeof composed * 3];
    pf::SjisToUtf8(composed, text, sizeof text);
    std::fprintf(stderr, "%s: %s\n", ErrorTitle, text);
    std::fflush(stderr);
    // In full screen the box must come up over the game's picture.
    if (DrawDevice != nullptr) DrawDevice->FlipToGDISurface();
    Beep();
    pf::CurrentBackend().ErrorBox(ErrorTitle, text);
    return 0;
}

}  // namespace elSystem
