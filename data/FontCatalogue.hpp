// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <string>

#include <fontconfig/fontconfig.h>

namespace trevalon {

// The fonts fontconfig knows of, asked by family: the installed game finds DejaVu Sans Mono and Bebas
// Neue wherever the distribution's font packages put their files (they moved between Debian 12 and 13).
class FontCatalogue {
public:
    // The system's fonts, as its fontconfig configuration lists them.
    FontCatalogue();
    // The fonts that one fontconfig configuration file lists.
    explicit FontCatalogue(const std::string& configFile);

    // The file of the family's regular upright face, or "" when no font of that family (the name
    // compared without case) is known. fontconfig always offers its closest font; another family's
    // is no answer, since its texts would not fit the places laid out for this one.
    std::string fileOf(const std::string& family) const;

private:
    struct Release {
        void operator()(FcConfig* config) const { FcConfigDestroy(config); }
    };
    std::unique_ptr<FcConfig, Release> config;
};

} // namespace trevalon
