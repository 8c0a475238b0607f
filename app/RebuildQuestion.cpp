// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/RebuildQuestion.hpp"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayerActions.hpp"
#include "ui/Hud.hpp"
#include "world/FilePlace.hpp"
#include "world/World.hpp"
#include "world/WorldBackup.hpp"

namespace trevalon {

namespace {

// Asks in a dialog whether the map may be rebuilt, then acts on the reply. ask fills the dialog
// from the French texts here; answer reads a click or a key, closes the dialog, backs the world up
// and only then regenerates it. The texts are UTF-8 bytes, so each passes through utf8 to become
// an SFML string.
constexpr const char* TITLE = u8"Reconstruire la carte ?";
constexpr const char* PARAGRAPHS[] = {
    u8"Toutes les modifications faites dans ce monde seront perdues, partout : blocs posés, cassés ou "
    u8"tournés, arbres abattus.",
    u8"La carte redevient celle de la graine ; le joueur garde sa place et son inventaire.",
    u8"Une copie du monde est d'abord gardée à côté de son fichier.",
};
constexpr const char* CONFIRM = u8"Reconstruire (Entrée)";
constexpr const char* REFUSE = u8"Annuler (Échap)";
constexpr const char* REBUILT = u8"Carte reconstruite ; copie : ";

sf::String utf8(const std::string& text) {
    return sf::String::fromUtf8(text.begin(), text.end());
}

} // namespace

const char* const RebuildQuestion::BACKUP_FAILED_HINT =
    u8"Copie impossible : la carte n'est pas reconstruite";

void RebuildQuestion::ask(Hud& hud) {
    std::vector<sf::String> lines;
    for (const char* line : PARAGRAPHS) {
        lines.push_back(utf8(line));
    }
    hud.dialog().ask(utf8(TITLE), lines, utf8(CONFIRM), utf8(REFUSE));
}

// False covers three cases: no reply yet with the dialog still open, a refusal, and a failed
// backup.
bool RebuildQuestion::answer(const ActionInput& input, World& world, Hud& hud, std::ostream& err) {
    ConfirmDialog::Answer answer = ConfirmDialog::Answer::None;
    if (input.leftClicked) {
        answer = hud.dialog().buttonAt(input.overlay, input.windowSize);
    }
    // Keys are read after the click and override it: a click on the confirming button with Esc in
    // the same frame refuses.
    if (input.pressed(sf::Keyboard::Escape)) {
        answer = ConfirmDialog::Answer::Refuse; // Esc wins: it never wipes anything
    } else if (input.pressed(sf::Keyboard::Enter)) {
        answer = ConfirmDialog::Answer::Confirm;
    }
    if (answer == ConfirmDialog::Answer::None) {
        return false;
    }
    // Closed before the backup is tried, so after a failure the question must be asked again to
    // retry.
    hud.dialog().close();
    if (answer == ConfirmDialog::Answer::Refuse) {
        return false;
    }
    // Nothing is lost before its backup is whole on the disk.
    if (const std::optional<std::string> problem = world.backUp()) {
        err << "trevalon: " << *problem << "; the map was not rebuilt" << std::endl;
        hud.hints().show(utf8(BACKUP_FAILED_HINT), HINT_NS);
        return false;
    }
    world.regenerate();
    // Needs a world that has a storage, since the backup's name is derived from the base name of
    // its file.
    const std::string backup = WorldBackup::nameFor(FilePlace::baseNameOf(world.storage()->name()));
    hud.hints().show(utf8(REBUILT + backup), HINT_NS);
    return true;
}

} // namespace trevalon
