// Timed input for the program run without a window (VK_BACKEND=headless), so
// that a test can drive the real process: keys go down and up and the last
// frame is written out at set times, counted from the first frame presented
// (start-up takes as long as it takes, the script waits for it).
//
// One event a line: "<ms> down <key>", "<ms> up <key>" or "<ms> shot <file>";
// '#' starts a comment. A key is a name (Enter, Escape, Space, Left, Up, Right,
// Down, Shift, Control) or one letter or digit, or a virtual-key number.
// "shot" writes the frame as a binary PPM.
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_video.h"
#include "platform/messages.h"

namespace pf {

namespace {

enum class Action { Down, Up, Shot };

struct Event {
    uint32_t ms;
    Action action;
    int key;
    char file[128];
};

constexpr int MaxEvents = 64;
Event events[MaxEvents];
int eventCount = 0;
int nextEvent = 0;
bool started = false;
std::chrono::steady_clock::time_point startTime;

struct KeyName {
    const char* name;
    int key;
};
constexpr KeyName KeyNames[] = {
    {"Enter", VkReturn}, {"Return", VkReturn}, {"Escape", VkEscape}, {"Space", VkSpace},
    {"Left", VkLeft},    {"Up", VkUp},         {"Right", VkRight},   {"Down", VkDown},
    {"Shift", VkShift},  {"Control", VkControl},
};

int ParseKey(const char* word) {
    for (const KeyName& k : KeyNames)
        if (std::strcmp(word, k.name) == 0) return k.key;
    if (word[0] != '\0' && word[1] == '\0' && std::isalnum(static_cast<unsigned char>(word[0])))
        return std::toupper(static_cast<unsigned char>(word[0]));
    char* end = nullptr;
    const long n = std::strtol(word, &end, 10);
    if (end != word && *end == '\0' && n > 0 && n < VkCount) return int(n);
    return -1;
}

void WriteShot(const char* path) {
    const int w = headless::LastFrameWidth(), h = headless::LastFrameHeight();
    std::FILE* f = std::fopen(path, "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "headless script: cannot write %s\n", path);
        return;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = headless::LastFramePixel(x, y);
            const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
            std::fwrite(rgb, 1, 3, f);
        }
    std::fclose(f);
}

}  // namespace

void RunInputScript() {
    if (nextEvent >= eventCount) return;
    if (!started) {
        if (headless::PresentCount() == 0) return;
        started = true;
        startTime = std::chrono::steady_clock::now();
    }
    const auto elapsed = std::chrono::steady_clock::now() - startTime;
    const uint32_t nowMs = uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    // One event a pump, so that a key-down and its key-up due together still
    // reach the program as two messages with a frame between them.
    if (events[nextEvent].ms > nowMs) return;
    const Event& e = events[nextEvent++];
    switch (e.action) {
        case Action::Down: headless::PressKey(e.key); break;
        case Action::Up: headless::ReleaseKey(e.key); break;
        case Action::Shot: WriteShot(e.file); break;
    }
}

namespace headless {

bool LoadInputScript(const char* path) {
    eventCount = nextEvent = 0;
    started = false;
    std::FILE* f = std::fopen(path, "r");
    if (f == nullptr) {
        std::fprintf(stderr, "headless script: cannot open %s\n", path);
        return false;
    }
    char line[256];
    int lineNumber = 0;
    bool ok = true;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        ++lineNumber;
        if (char* hash = std::strchr(line, '#')) *hash = '\0';
        unsigned ms = 0;
        char action[16] = {}, argument[128] = {};
        const int fields = std::sscanf(line, "%u %15s %127s", &ms, action, argument);
        if (fields <= 0) continue;  // blank or comment
        Event e{};
        e.ms = ms;
        bool valid = fields == 3 && eventCount < MaxEvents && (eventCount == 0 || ms >= events[eventCount - 1].ms);
        if (valid && std::strcmp(action, "shot") == 0) {
            e.action = Action::Shot;
            std::snprintf(e.file, sizeof e.file, "%s", argument);
        } else if (valid && (std::strcmp(action, "down") == 0 || std::strcmp(action, "up") == 0)) {
            e.action = action[0] == 'd' ? Action::Down : Action::Up;
            e.key = ParseKey(argument);
            valid = e.key > 0;
        } else {
            valid = false;
        }
        if (!valid) {
            std::fprintf(stderr, "headless script: %s:%d: not understood (or out of order, or too many)\n", path,
                         lineNumber);
            ok = false;
            break;
        }
        events[eventCount++] = e;
    }
    std::fclose(f);
    if (!ok) eventCount = 0;
    return ok;
}

}  // namespace headless
}  // namespace pf
