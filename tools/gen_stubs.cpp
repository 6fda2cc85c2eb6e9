/*
 * Empty versions of the spare-picture, sound and music steps; both writers return true without
 * writing anything.
 */
#include "gen.h"
namespace gen {
void makeSparePictures(Pictures&) {}
bool writeSounds(const std::string&) { return true; }
bool writeMusic(const std::string&) { return true; }
}
