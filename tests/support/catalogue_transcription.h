// The transcribed asset catalogue (tests/data/asset_catalogue.txt): every file
// the program loads, in load order, written out apart from game/assets.h so
// that tests can hold the program's table and its loads against it.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/assets.h"

struct TranscribedAsset {
    std::string file;
    AssetKind kind;
};

struct CatalogueTranscription {
    std::vector<TranscribedAsset> entries;
    std::string error;   // empty when the whole file was read
};

inline const char* KindName(AssetKind kind) { return kind == AssetKind::Picture ? "picture" : "sound"; }

inline CatalogueTranscription ReadCatalogueTranscription() {
    CatalogueTranscription result;
    std::ifstream in(VK_CATALOGUE_TRANSCRIPTION);
    if (!in) {
        result.error = "cannot read " VK_CATALOGUE_TRANSCRIPTION;
        return result;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind, file, extra;
        fields >> kind >> file;
        if (file.empty() || (fields >> extra) || (kind != "picture" && kind != "sound")) {
            result.error = "line " + std::to_string(number) + " is not \"picture|sound <file>\": " + line;
            return result;
        }
        result.entries.push_back({file, kind == "picture" ? AssetKind::Picture : AssetKind::Sound});
    }
    return result;
}
