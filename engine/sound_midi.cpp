// Background music through the sequencer's command strings, always under the alias "midi".
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/mci.h"
#include "platform/messages.h"

int MidiOpen = 0;
int MidiLoop = 1;

namespace {
// Results are not looked at: a piece that cannot play leaves the program silent.
void Send(const char* command) { pf::MciSendString(command, nullptr, 0, MainWindow); }
}  // namespace

namespace elSound {

int InitMidi() {
    MidiOpen = 0;
    MidiLoop = 1;
    return 1;
}

void PlayMidi(const char* name, int loop) {
    char command[elSystem::LongTextSize];
    const int length = elSystem::FormatLongText(command, "open \"%s%s\" type sequencer alias midi",
                                                elSystem::GetProgramFolder(), name);
    if (MidiOpen) StopMidi();
    // A command cut short by the buffer would open the wrong file or alias; send none.
    if (length >= 0) Send(command);
    Send("seek midi to start");
    Send("play midi notify");
    MidiOpen = 1;
    MidiLoop = loop;
}

void LoopMidi() {
    if (MidiLoop) {
        Send("seek midi to start");
        Send("play midi notify");
    } else {
        StopMidi();
    }
}

void StopMidi() {
    if (!MidiOpen) return;
    Send("stop midi");
    Send("close midi");
    MidiOpen = 0;
}

}  // namespace elSound
