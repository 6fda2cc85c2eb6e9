// What the shell calls into the game: start-up, one scene function per scene
// number, and the key commands of the window procedure.
#include "engine/elSystem.h"
#include "game/assets.h"
#include "game/ending.h"
#include "game/scenes.h"
#include "stages/scenery.h"

void ConnectGameToShell() {
    StartupFunction = &LoadAssets;
    SceneFunctions[0] = nullptr;
    SceneFunctions[Scene::Title] = &UpdateTitleScene;
    SceneFunctions[Scene::StageOne] = &UpdateStageOneScene;
    SceneFunctions[Scene::StageTwo] = &UpdateStageTwoScene;
    SceneFunctions[Scene::Ending] = &UpdateEndingScene;
    KeyCommandHandler = &HandleKeyCommand;
}
