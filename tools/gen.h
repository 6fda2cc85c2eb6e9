// Asset generator: picture families, sounds and music, all made from code.
#pragma once
#include <map>
#include <string>

#include "canvas.h"

namespace gen {

// Pictures by catalogue name without "IMAGE/" and ".BMP" (e.g. "ZAKU/SZAK1").
using Pictures = std::map<std::string, Image>;

// The catalogue in load order (237 distinct picture names).
const std::vector<std::string>& catalogue();

void makeShipPictures(Pictures& p);       // gen_ship.cpp: ship, flame, player shots, beam, capsule
Image shipPicture(float scale);           // the player's ship drawn at any size, for illustrations
void makeEnemyPictures(Pictures& p);      // gen_enemy.cpp: enemies, flames, enemy shots, arms
void makeEffectPictures(Pictures& p);     // gen_fx.cpp: explosions, bursts, sparks, coins
void makeBossPictures(Pictures& p);       // gen_boss.cpp: the two bosses and their warnings
void makeBackgroundPictures(Pictures& p); // gen_back.cpp: scrolling tiles and the launch base
void makeInterfacePictures(Pictures& p);  // gen_ui.cpp: title, digits, panels, banners
void makeSparePictures(Pictures& p);      // gen_spare.cpp: pictures loaded but never drawn

bool writeSounds(const std::string& dir);  // gen_audio.cpp
bool writeMusic(const std::string& dir);   // gen_music.cpp

bool savePNG(const Image& im, const std::string& path);
bool savePNG(const std::vector<uint8_t>& rgb, int w, int h, const std::string& path);
bool writeContactSheet(const Pictures& p, const std::string& path);

// Shared palette of the art direction: cold steel hulls, cyan player light,
// magenta/orange enemy light, hot white-yellow fire.
namespace pal {
inline const Col steel = hex(0x5a6478);
inline const Col steelDark = hex(0x2a3040);
inline const Col hullBlue = hex(0x3a5a8c);
inline const Col playerGlow = hex(0x40d8ff);
inline const Col enemyRed = hex(0x8c2a34);
inline const Col enemyGlow = hex(0xff4080);
inline const Col enemyOrange = hex(0xff8030);
inline const Col gold = hex(0xe0b040);
inline const Col white = Col(1, 1, 1);
inline const Col dark = hex(0x0a0c14);
}  // namespace pal

// Fire colour by temperature 0..1 (smoke to white-hot).
Col fireColor(float t);

}  // namespace gen
