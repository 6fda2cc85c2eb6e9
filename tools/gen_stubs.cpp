#include "gen.h"
namespace gen {
void makeBackgroundPictures(Pictures&) {}
void makeInterfacePictures(Pictures&) {}
void makeSparePictures(Pictures&) {}
bool writeSounds(const std::string&) { return true; }
bool writeMusic(const std::string&) { return true; }
}
