// MIDI music through MCI-style command strings, for the one sequencer device:
//
//   open "<path>" type sequencer alias <name>
//   seek <name> to start
//   play <name> [notify]
//   status <name> mode            (reply "playing" or "stopped")
//   stop <name>
//   close <name>
//
// Standard MIDI files are played by FluidSynth with a General MIDI soundfont
// (VK_SOUNDFONT names another one) into the mixed audio stream. A soundfont
// that will not load fails every open, and is named once on stderr. When a
// "play ... notify" reaches the end of the piece, the window given to that
// command receives MsgMciNotify with MciNotifySuccessful, posted from the audio
// thread and handled on the main thread like any other message.
//
// A command that fails returns an MCI error code and changes nothing.
#pragma once

#include <cstdint>

namespace pf {

constexpr uint32_t MCIERR_UNRECOGNIZED_KEYWORD = 259;
constexpr uint32_t MCIERR_UNRECOGNIZED_COMMAND = 261;
constexpr uint32_t MCIERR_HARDWARE = 262;
constexpr uint32_t MCIERR_INVALID_DEVICE_NAME = 263;
constexpr uint32_t MCIERR_OUT_OF_MEMORY = 264;
constexpr uint32_t MCIERR_DEVICE_OPEN = 265;
constexpr uint32_t MCIERR_CANNOT_LOAD_DRIVER = 266;
constexpr uint32_t MCIERR_MISSING_COMMAND_STRING = 267;
constexpr uint32_t MCIERR_PARAM_OVERFLOW = 268;
constexpr uint32_t MCIERR_MISSING_PARAMETER = 273;
constexpr uint32_t MCIERR_FILE_NOT_FOUND = 275;
constexpr uint32_t MCIERR_INVALID_FILE = 296;
constexpr uint32_t MCIERR_NO_CLOSING_QUOTE = 320;

constexpr intptr_t MciSequencerDeviceId = 1;

uint32_t MciSendString(const char* command, char* reply, uint32_t replySize, void* notifyWindow);

// Closes the sequencer whatever its alias (tests: a clean start).
void MciCloseAll();

// Commands received so far and the last one (tests and diagnostics).
uint32_t MciCommandCount();
const char* MciLastCommand();

// The soundfont used when VK_SOUNDFONT is not set.
extern const char* const DefaultSoundFont;

}  // namespace pf
