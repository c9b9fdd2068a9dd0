#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>

#include "database/Editorart.h"

namespace merix {
class Fenster;
}

namespace merix::Merixmodul {

// The record editors as the openers see them. Each editor class registers
// itself for its kind when the program starts; an opener of a kind that no
// class has registered does nothing.
//
// A key is an id (offers, articles and presses; an offer's or article's
// unsigned id travels in the same 64 bits) or a number (orders, customers,
// invoices). A new record that is not stored yet has the id 0 or the empty
// number.
class Editorregister {
  public:
    using Schluessel = std::variant<qint64, QString>;

    struct Editorklasse {
        // The key that the record of an open editor of the kind holds at this
        // moment; nothing for a window of any other class.
        std::function<std::optional<Schluessel>(Fenster* fenster)> SchluesselVon;
        // A new editor for the record of the key, or for a copy of it when
        // duplikat is set; the opener opens it.
        std::function<Fenster*(const Schluessel& schluessel, bool duplikat)> Erzeugen;
        // A new editor of a new, unsaved record made from the stored offer
        // with this id; only the order editor has one.
        std::function<Fenster*(quint64 angebotsID)> AusAngebot;
    };

    // Replaces the class of the kind; an empty class removes it.
    static void Registrieren(Editorart art, Editorklasse klasse);
    // nullptr for a kind that no class has registered.
    static const Editorklasse* Klasse(Editorart art);

    // Ids equal as integers, numbers equal apart from letter case.
    static bool Gleich(const Schluessel& a, const Schluessel& b);
};

}  // namespace merix::Merixmodul
