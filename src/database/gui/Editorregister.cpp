/*
 * Maps each Editorart to the functions its editor class supplied: Registrieren fills or clears an
 * entry, Klasse hands out a pointer into the map, and Gleich compares record keys.
 */
#include "database/gui/Editorregister.h"

#include <map>
#include <utility>

namespace merix::Merixmodul {

namespace {

// Built on first use, so registrations that run during static initialisation find it constructed.
std::map<Editorart, Editorregister::Editorklasse>& Klassen() {
    static std::map<Editorart, Editorregister::Editorklasse> klassen;
    return klassen;
}

}  // namespace

void Editorregister::Registrieren(Editorart art, Editorklasse klasse) {
    if (klasse.SchluesselVon || klasse.Erzeugen || klasse.AusAngebot)
        Klassen()[art] = std::move(klasse);
    else
        Klassen().erase(art);
}

const Editorregister::Editorklasse* Editorregister::Klasse(Editorart art) {
    const auto gefunden = Klassen().find(art);
    return gefunden == Klassen().end() ? nullptr : &gefunden->second;
}

bool Editorregister::Gleich(const Schluessel& a, const Schluessel& b) {
    // Keys of different alternatives are unequal; past this check std::get cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* id = std::get_if<qint64>(&a)) return *id == std::get<qint64>(b);
    return std::get<QString>(a).compare(std::get<QString>(b), Qt::CaseInsensitive) == 0;
}

}  // namespace merix::Merixmodul
