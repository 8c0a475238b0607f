// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/FontCatalogue.hpp"

namespace trevalon {

namespace {

// Finds the font file of a family by asking fontconfig for its closest match and refusing a match
// that belongs to another family. The constructors load a configuration, which the catalogue then
// owns, and fileOf builds a pattern, completes it and matches it against that configuration. With
// a null configuration, lookups give an empty string.
struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

const FcChar8* text(const std::string& string) {
    return reinterpret_cast<const FcChar8*>(string.c_str());
}

bool hasFamily(const FcPattern& font, const std::string& family) {
    FcChar8* name = nullptr;
    // A font may carry its family under several names (localised ones): any of them will do.
    for (int index = 0; FcPatternGetString(&font, FC_FAMILY, index, &name) == FcResultMatch; ++index) {
        if (FcStrCmpIgnoreCase(name, text(family)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

FontCatalogue::FontCatalogue() : config(FcInitLoadConfigAndFonts()) {}

FontCatalogue::FontCatalogue(const std::string& configFile) : config(FcConfigCreate()) {
    if (config != nullptr && (!FcConfigParseAndLoad(config.get(), text(configFile), FcTrue) ||
                              !FcConfigBuildFonts(config.get()))) {
        config.reset(); // a configuration that cannot be read knows no font
    }
}

std::string FontCatalogue::fileOf(const std::string& family) const {
    if (config == nullptr) {
        return "";
    }
    const Pattern wanted(FcPatternCreate());
    if (wanted == nullptr || !FcPatternAddString(wanted.get(), FC_FAMILY, text(family)) ||
        !FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_REGULAR) ||
        !FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN) ||
        !FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern)) {
        return "";
    }
    // Fills in what the pattern still leaves open. fontconfig expects both this and
    // FcConfigSubstitute before FcFontMatch.
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    // The null test must stay first, because hasFamily is handed the dereferenced pattern.
    if (found == nullptr || !hasFamily(*found, family) ||
        FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return "";
    }
    // file points into found, so its text is copied into the returned string before found is
    // destroyed.
    return reinterpret_cast<const char*>(file);
}

} // namespace trevalon
