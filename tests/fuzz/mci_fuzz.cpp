// The MCI command strings and the MIDI file check under libFuzzer: any bytes,
// no crash, no overread, no leak.
//
// An input is a MIDI file, a NUL byte, then command lines. The file is written
// to a scratch file whose path stands for "m.mid" in the commands (so that
// "open m.mid ..." reads it), and the lines are sent in order, as the program
// would send them; whatever is still open is closed after each input. The mixer below the sequencer is stood in
// for, so the target needs no audio device: it only says which rate to use.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "platform/messages.h"
#include "platform/mci.h"
#include "platform/mixer.h"

namespace pf {
namespace mixer {
int Acquire() { return 22050; }
void Leave() {}
int DeviceRate() { return 22050; }
void Lock() {}
void Unlock() {}
void SetMusicLocked(MusicRender, void*) {}
void Mix(int16_t* out, int frames) { std::memset(out, 0, sizeof(int16_t) * 2 * size_t(frames)); }
}  // namespace mixer

// A notify at the end of a piece goes nowhere here.
bool PostMessage(WindowHandle, uint32_t, uintptr_t, intptr_t) { return true; }
}  // namespace pf

namespace {

std::string ScratchPath() {
    // Memory-backed when the machine has it: the parser is the target, not the disk.
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(dir) + "/vk_mci_fuzz_" + std::to_string(getpid()) + ".mid";
}

struct Scratch {
    std::string path = ScratchPath();
    ~Scratch() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;

    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t fileSize = split ? size_t(split - data) : size;
    if (std::FILE* f = std::fopen(scratch.path.c_str(), "wb")) {
        std::fwrite(data, 1, fileSize, f);
        std::fclose(f);
    }
    if (split == nullptr) return 0;

    // Commands, one a line; the reply buffer is as small as the program's.
    const char* p = reinterpret_cast<const char*>(split + 1);
    const char* end = reinterpret_cast<const char*>(data + size);
    for (int n = 0; p < end && n < 32; ++n) {
        const char* eol = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        const size_t len = size_t((eol ? eol : end) - p);
        std::string line(p, len);   // stops at an embedded NUL, as a C string would
        for (size_t at = line.find("m.mid"); at != std::string::npos; at = line.find("m.mid", at + 1))
            line.replace(at, 5, scratch.path);
        char reply[16];
        pf::MciSendString(line.c_str(), reply, sizeof reply, nullptr);
        if (std::memchr(reply, 0, sizeof reply) == nullptr) std::abort();   // reply always ends
        p += len + 1;
    }
    pf::MciCloseAll();
    return 0;
}
