/*
 * Plays a standard MIDI file through FluidSynth behind a small MCI-style command-string interface
 * with a single sequencer device. MciSendString splits a command into tokens and dispatches open,
 * seek, play, status, stop and close. Open reads and checks the whole file, takes the mixer, makes
 * or reuses the synthesiser and installs Render as the mixer's music source. Render runs on the
 * audio thread under the mixer lock; when the piece ends it marks the sequencer stopped and at its
 * end and posts the notify message. The main thread changes the shared Sequencer only with the
 * mixer lock held.
 */
#include "platform/mci.h"

#include <fluidsynth.h>
#include <glib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

#include "platform/messages.h"
#include "platform/mixer.h"

namespace pf {

const char* const DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

namespace {

// Open refuses a file over 16 MiB (16 << 20 bytes) before reading it.
constexpr size_t kMaxMidiBytes = 16u << 20;
// At most eight tokens of up to 1023 characters each; a longer command fails rather than being
// cut.
constexpr int kMaxTokens = 8;
constexpr size_t kTokenSize = 1024;

enum class Mode { Stopped, Playing };

struct Sequencer {
    bool open = false;
    char alias[64] = {};
    uint8_t* midi = nullptr;      // the whole file, kept for restarts
    size_t midiSize = 0;
    fluid_player_t* player = nullptr;
    Mode mode = Mode::Stopped;    // written by the audio thread at the end of a piece
    // Set when a piece ends; a play then completes at once until seek or close clears it.
    bool atEnd = false;
    // Whether Render posts MsgMciNotify to notifyWindow when the piece ends; it is cleared once
    // posted or on stop.
    bool notify = false;
    void* notifyWindow = nullptr;
};

Sequencer seq;
fluid_settings_t* settings = nullptr;
fluid_synth_t* synth = nullptr;
// The rate and soundfont path the current synth was made with; EnsureSynth rebuilds it when either
// differs.
int synthRate = 0;
char synthFont[1024] = {};
uint32_t commandCount = 0;
char lastCommand[256] = {};

// ---- standard MIDI file check ----
// FluidSynth reads a file lazily on the audio thread; a file it cannot read
// would end at once and loop forever, so a malformed file is refused at open.

uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint16_t Be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// Seven bits a byte, with the high bit set on each byte but the last, and at most four bytes: 0x81
// 0x00 gives 1 << 7 = 128. Advances p past what it read and fails on running out or on a fifth
// byte.
bool ReadVarLen(const uint8_t*& p, const uint8_t* end, uint32_t* value) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        uint8_t b = *p++;
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            *value = v;
            return true;
        }
    }
    return false;
}

// Walks the events to check that each is complete and inside the chunk: meta and sysex lengths
// must fit and channel data bytes must have the high bit clear. Succeeds at the end-of-track meta
// event or at the chunk's end.
bool ValidTrack(const uint8_t* p, const uint8_t* end) {
    uint8_t running = 0;
    while (p < end) {
        uint32_t delta, len;
        if (!ReadVarLen(p, end, &delta) || p >= end) return false;
        uint8_t status = *p;
        // A data byte where a status should be reuses the previous channel status; meta and sysex
        // events cancel it, so it must follow a channel message.
        if (status < 0x80) {
            if (!running) return false;
            status = running;
        } else {
            ++p;
        }
        if (status == 0xFF) {
            if (p >= end) return false;
            uint8_t type = *p++;
            if (!ReadVarLen(p, end, &len) || len > size_t(end - p)) return false;
            p += len;
            if (type == 0x2F) return true;   // end of track
            running = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            if (!ReadVarLen(p, end, &len) || len > size_t(end - p)) return false;
            p += len;
            running = 0;
        } else if (status >= 0xF0) {
            return false;
        } else {
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte; the other
            // channel messages carry two.
            int data = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
            if (end - p < data) return false;
            for (int i = 0; i < data; ++i)
                if (p[i] & 0x80) return false;
            p += data;
            running = status;
        }
    }
    return true;
}

// Checks the header (MThd, length at least 6, format 0 to 2, nonzero track count and division),
// then that as many valid MTrk chunks follow as the header counts; chunks of other types are
// skipped by their length.
bool ValidMidi(const uint8_t* d, size_t n) {
    if (n < 14 || std::memcmp(d, "MThd", 4) != 0) return false;
    uint32_t headLen = Be32(d + 4);
    // n is at least 14 here, so n - 8 cannot wrap.
    if (headLen < 6 || headLen > n - 8) return false;
    uint16_t format = Be16(d + 8), tracks = Be16(d + 10), division = Be16(d + 12);
    if (format > 2 || tracks == 0 || division == 0) return false;
    size_t p = 8 + size_t(headLen);
    int found = 0;
    while (found < tracks) {
        if (n - p < 8) return false;
        uint32_t len = Be32(d + p + 4);
        // Comparing against what is left, instead of adding len to p, keeps a length near 4 GiB
        // from wrapping the sum.
        if (len > n - p - 8) return false;
        if (std::memcmp(d + p, "MTrk", 4) == 0) {
            if (!ValidTrack(d + p + 8, d + p + 8 + len)) return false;
            ++found;
        }
        p += 8 + size_t(len);
    }
    return true;
}

// ---- the synthesiser ----

void Quiet(int, const char*, void*) {}
void QuietGLib(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// A file that FluidSynth's own loader refuses goes on to libinstpatch's, which
// complains through GLib's default log; the caller's one line says enough.
bool LoadSoundFont(const char* font) {
    // Every level but errors goes to a handler that drops it, and the earlier handling returns as
    // soon as the load is done.
    const auto levels = GLogLevelFlags(G_LOG_LEVEL_MASK & ~G_LOG_LEVEL_ERROR);
    const guint quiet = g_log_set_handler(nullptr, levels, &QuietGLib, nullptr);
    const bool loaded = fluid_synth_sfload(synth, font, 1) != FLUID_FAILED;
    g_log_remove_handler(nullptr, quiet);
    return loaded;
}

const char* SoundFontPath() {
    const char* env = std::getenv("VK_SOUNDFONT");
    return (env && *env) ? env : DefaultSoundFont;
}

// Why a soundfont that FluidSynth would not load failed, as far as the file
// system tells; what it can read but refuses is not a soundfont.
const char* WhySoundFontFails(const char* font, char* why, size_t size) {
    struct stat st;
    // A folder is told apart before fopen, which may open one.
    if (stat(font, &st) == 0 && S_ISDIR(st.st_mode)) return "a folder, not a file";
    FILE* fp = std::fopen(font, "rb");
    if (!fp) {
        if (errno == ENOENT || errno == ENOTDIR) return "no such file";
        std::snprintf(why, size, "cannot be read (%s)", std::strerror(errno));
        return why;
    }
    std::fclose(fp);
    return "not a soundfont";
}

// The music stays silent without its soundfont, and a failed command shows no
// box, so this line is the player's only word of it. Every piece tries the
// soundfont again; a file is named once a run.
void ReportSoundFont(const char* font, const char* why) {
    constexpr int kRemembered = 8;
    constexpr size_t kNameSize = 1024;   // a longer path is told apart by its start
    static char reported[kRemembered][kNameSize];
    static int count = 0;
    // Only the last eight names are kept, in a ring written at count % 8; a ninth distinct font
    // overwrites the first, so that one can be reported again.
    for (int k = 0; k < count && k < kRemembered; ++k)
        if (std::strncmp(reported[k], font, kNameSize - 1) == 0) return;
    std::snprintf(reported[count % kRemembered], kNameSize, "%s", font);
    ++count;
    std::fprintf(stderr, "music: cannot load the soundfont %s: %s; the music stays silent\n", font, why);
    std::fflush(stderr);
}

void DeleteSynth() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
    synthRate = 0;
    synthFont[0] = 0;
}

// A synthesiser at the device rate with the soundfont loaded, made once and
// kept while neither changes.
bool EnsureSynth(int rate) {
    const char* font = SoundFontPath();
    // Reused only when rate and path match exactly, so a changed VK_SOUNDFONT or device rate makes
    // a new synthesiser.
    if (synth && synthRate == rate && std::strcmp(font, synthFont) == 0) return true;
    DeleteSynth();
    // synthFont must hold the whole path for the reuse test above to compare it.
    if (std::strlen(font) >= sizeof synthFont) {
        ReportSoundFont(font, "the path is too long");
        return false;
    }
    // Silences every FluidSynth log level, so a failure shows only through ReportSoundFont.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, &Quiet, nullptr);
    settings = new_fluid_settings();
    if (!settings) return false;
    fluid_settings_setnum(settings, "synth.sample-rate", double(rate));
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    // With sample timing, the player advances by the samples Render asks for, not by the wall
    // clock.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    synth = new_fluid_synth(settings);
    if (!synth) {
        DeleteSynth();
        return false;
    }
    if (!LoadSoundFont(font)) {
        DeleteSynth();
        char why[160];
        ReportSoundFont(font, WhySoundFontFails(font, why, sizeof why));
        return false;
    }
    synthRate = rate;
    std::snprintf(synthFont, sizeof synthFont, "%s", font);
    return true;
}

// The piece ends with its last event, as a sequencer's does. FluidSynth's own
// "done" comes only seconds later, once every voice has died away, which
// would leave a gap before each repeat; it still counts should the tick count
// be unknown.
bool PieceEnded(fluid_player_t* player) {
    if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
    const int total = fluid_player_get_total_ticks(player);
    return total > 0 && fluid_player_get_current_tick(player) >= total;
}

// Audio thread, mixer lock held.
void Render(int16_t* out, int frames, void*) {
    // Silence is written whenever there is no synth or nothing plays, so the mixer gets a full
    // buffer either way.
    if (!synth || seq.mode != Mode::Playing) {
        std::memset(out, 0, sizeof(int16_t) * 2 * size_t(frames));
        return;
    }
    // Interleaved stereo: left from offset 0 and right from offset 1, each with a stride of 2
    // samples.
    fluid_synth_write_s16(synth, frames, out, 0, 2, out, 1, 2);
    if (seq.player && PieceEnded(seq.player)) {
        // The player is kept; only a rewind removes it, so a later play without seek completes at
        // once through atEnd.
        seq.mode = Mode::Stopped;
        seq.atEnd = true;
        if (seq.notify) {
            // Cleared before posting, so one play posts at most once.
            seq.notify = false;
            PostMessage(seq.notifyWindow, MsgMciNotify, MciNotifySuccessful, MciSequencerDeviceId);
        }
    }
}

// Back to the start: no player (the next play makes a fresh one) and no sound.
void RewindLocked() {
    if (seq.player) {
        fluid_player_stop(seq.player);
        delete_fluid_player(seq.player);
        seq.player = nullptr;
    }
    // Resetting the synth silences notes left sounding by the discarded player.
    if (synth) fluid_synth_system_reset(synth);
    seq.mode = Mode::Stopped;
    seq.atEnd = false;
}

// ---- command strings ----

struct Tokens {
    int count = 0;
    char text[kMaxTokens][kTokenSize];
};

// Splits on blanks; a token in double quotes is taken as it stands.
uint32_t Tokenize(const char* s, Tokens* t) {
    t->count = 0;
    for (;;) {
        while (*s == ' ' || *s == '\t') ++s;
        // Returns 0 at the string's end with count holding the tokens found; an empty or blank
        // string gives count 0.
        if (!*s) return 0;
        if (t->count == kMaxTokens) return MCIERR_UNRECOGNIZED_KEYWORD;
        char* out = t->text[t->count];
        size_t n = 0;
        if (*s == '"') {
            ++s;
            while (*s && *s != '"') {
                // The + 1 keeps room for the terminator, so a token holds at most 1023 characters.
                if (n + 1 >= kTokenSize) return MCIERR_PARAM_OVERFLOW;
                out[n++] = *s++;
            }
            // A quote opened and never closed fails; a quote inside an unquoted token is kept as
            // an ordinary character.
            if (*s != '"') return MCIERR_NO_CLOSING_QUOTE;
            ++s;
        } else {
            while (*s && *s != ' ' && *s != '\t') {
                if (n + 1 >= kTokenSize) return MCIERR_PARAM_OVERFLOW;
                out[n++] = *s++;
            }
        }
        out[n] = 0;
        ++t->count;
    }
}

bool Is(const char* token, const char* word) { return strcasecmp(token, word) == 0; }

uint32_t Reply(char* reply, uint32_t size, const char* text) {
    // With no reply buffer, the answer is dropped and the command still succeeds; a buffer too
    // short for text and terminator gets the overflow error and stays empty.
    if (!reply || size == 0) return 0;
    if (std::strlen(text) + 1 > size) return MCIERR_PARAM_OVERFLOW;
    std::memcpy(reply, text, std::strlen(text) + 1);
    return 0;
}

bool ReadWhole(const char* path, uint8_t** data, size_t* size) {
    FILE* fp = std::fopen(path, "rb");
    if (!fp) return false;
    bool ok = false;
    long n = -1;
    if (std::fseek(fp, 0, SEEK_END) == 0) n = std::ftell(fp);
    // An empty file, a file over the limit or one whose size cannot be found is not read, and the
    // caller reports each as file not found.
    if (n > 0 && size_t(n) <= kMaxMidiBytes && std::fseek(fp, 0, SEEK_SET) == 0) {
        auto* bytes = static_cast<uint8_t*>(std::malloc(size_t(n)));
        if (bytes && std::fread(bytes, 1, size_t(n), fp) == size_t(n)) {
            *data = bytes;
            *size = size_t(n);
            ok = true;
        } else {
            std::free(bytes);
        }
    }
    std::fclose(fp);
    return ok;
}

uint32_t Open(const Tokens& t) {
    if (t.count < 2) return MCIERR_MISSING_PARAMETER;
    const char* path = t.text[1];
    const char* alias = path;
    // Options follow the path in keyword-value pairs; a keyword without its value is a missing
    // parameter. Without alias, the path itself names the device.
    for (int i = 2; i < t.count; i += 2) {
        if (i + 1 >= t.count) return MCIERR_MISSING_PARAMETER;
        if (Is(t.text[i], "type")) {
            if (!Is(t.text[i + 1], "sequencer")) return MCIERR_INVALID_DEVICE_NAME;
        } else if (Is(t.text[i], "alias")) {
            alias = t.text[i + 1];
        } else {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
    }
    if (std::strlen(alias) >= sizeof seq.alias) return MCIERR_PARAM_OVERFLOW;
    // A second open fails here, before any file is read.
    if (seq.open) return MCIERR_DEVICE_OPEN;

    uint8_t* data = nullptr;
    size_t size = 0;
    if (!ReadWhole(path, &data, &size)) return MCIERR_FILE_NOT_FOUND;
    if (!ValidMidi(data, size)) {
        std::free(data);
        return MCIERR_INVALID_FILE;
    }
    // A zero rate means the mixer could not be taken; each later failure gives it back with Leave.
    int rate = mixer::Acquire();
    if (rate == 0) {
        std::free(data);
        return MCIERR_HARDWARE;
    }
    if (!EnsureSynth(rate)) {
        mixer::Leave();
        std::free(data);
        return MCIERR_CANNOT_LOAD_DRIVER;
    }
    mixer::Lock();
    // Reset under the lock because Render reads seq on the audio thread; mode starts Stopped, so
    // Render writes silence until play.
    seq = Sequencer{};
    seq.open = true;
    std::snprintf(seq.alias, sizeof seq.alias, "%s", alias);
    seq.midi = data;
    seq.midiSize = size;
    mixer::SetMusicLocked(&Render, nullptr);
    fluid_synth_system_reset(synth);
    mixer::Unlock();
    return 0;
}

uint32_t Close() {
    mixer::Lock();
    // The player is removed and the music source unhooked under the lock; the MIDI bytes are freed
    // only after unlocking, once seq no longer points at them.
    RewindLocked();
    mixer::SetMusicLocked(nullptr, nullptr);
    uint8_t* data = seq.midi;
    seq = Sequencer{};
    mixer::Unlock();
    std::free(data);
    mixer::Leave();
    return 0;
}

uint32_t Play(bool notify, void* window) {
    uint32_t result = 0;
    bool finished = false;
    mixer::Lock();
    if (seq.atEnd) {
        finished = true;    // playing from the end completes at once
    } else {
        // A player is made only when none exists: after stop, the old one resumes from where it
        // was; after a rewind, a fresh one starts from the beginning.
        if (!seq.player) {
            seq.player = new_fluid_player(synth);
            if (!seq.player || fluid_player_add_mem(seq.player, seq.midi, seq.midiSize) != FLUID_OK ||
                fluid_player_play(seq.player) != FLUID_OK) {
                if (seq.player) delete_fluid_player(seq.player);
                seq.player = nullptr;
                // A failed start leaves mode as it was and no player, so the next play tries
                // again.
                result = MCIERR_HARDWARE;
            }
        }
        if (result == 0) {
            seq.mode = Mode::Playing;
            seq.notify = notify;
            seq.notifyWindow = window;
        }
    }
    mixer::Unlock();
    // A play from the end posts its notify here, on the calling thread, after the lock is
    // released.
    if (finished && notify) PostMessage(window, MsgMciNotify, MciNotifySuccessful, MciSequencerDeviceId);
    return result;
}

}  // namespace

// Gives back the mixer and the file only when the sequencer is open.
void MciCloseAll() {
    if (seq.open) Close();
}

uint32_t MciCommandCount() { return commandCount; }
const char* MciLastCommand() { return lastCommand; }

uint32_t MciSendString(const char* command, char* reply, uint32_t replySize, void* notifyWindow) {
    // Cleared first, so every error leaves the reply empty.
    if (reply && replySize) reply[0] = 0;
    if (!command) return MCIERR_MISSING_COMMAND_STRING;
    ++commandCount;
    std::snprintf(lastCommand, sizeof lastCommand, "%s", command);
    static Tokens t;   // main thread only; keeps the token buffers off the stack
    uint32_t err = Tokenize(command, &t);
    if (err) return err;
    if (t.count == 0) return MCIERR_MISSING_COMMAND_STRING;
    const char* verb = t.text[0];
    if (Is(verb, "open")) return Open(t);

    // Every verb other than open needs the open device's alias as its second token, matched
    // without regard to case.
    bool known = Is(verb, "seek") || Is(verb, "play") || Is(verb, "status") || Is(verb, "stop") || Is(verb, "close");
    if (!known) return MCIERR_UNRECOGNIZED_COMMAND;
    if (t.count < 2) return MCIERR_MISSING_PARAMETER;
    if (!seq.open || !Is(t.text[1], seq.alias)) return MCIERR_INVALID_DEVICE_NAME;

    if (Is(verb, "seek")) {
        if (t.count != 4 || !Is(t.text[2], "to") || !Is(t.text[3], "start")) return MCIERR_UNRECOGNIZED_KEYWORD;
        mixer::Lock();
        RewindLocked();
        mixer::Unlock();
        return 0;
    }
    if (Is(verb, "play")) {
        // play takes at most one option, notify.
        if (t.count > 3 || (t.count == 3 && !Is(t.text[2], "notify"))) return MCIERR_UNRECOGNIZED_KEYWORD;
        return Play(t.count == 3, notifyWindow);
    }
    if (Is(verb, "status")) {
        if (t.count != 3) return MCIERR_MISSING_PARAMETER;
        if (!Is(t.text[2], "mode")) return MCIERR_UNRECOGNIZED_KEYWORD;
        mixer::Lock();
        Mode mode = seq.mode;
        mixer::Unlock();
        return Reply(reply, replySize, mode == Mode::Playing ? "playing" : "stopped");
    }
    // Only stop and close remain, and they take nothing after the alias.
    if (t.count != 2) return MCIERR_UNRECOGNIZED_KEYWORD;
    if (Is(verb, "stop")) {
        mixer::Lock();
        // Stop keeps the player and its position, so a later play continues from there; the
        // pending notify is dropped, so this play posts nothing.
        if (seq.mode == Mode::Playing) {
            seq.mode = Mode::Stopped;
            seq.notify = false;
            if (synth) fluid_synth_all_sounds_off(synth, -1);
        }
        mixer::Unlock();
        return 0;
    }
    // Only close reaches this point.
    return Close();
}

}  // namespace pf
