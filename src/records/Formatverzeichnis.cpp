/*
 * Keeps the client's sheet formats in one program-wide dictionary and names paper sizes from it.
 * FormateLaden() replaces the content as a whole, and the other functions only read it, so they
 * find no format before the first load.
 */
#include "records/Formatverzeichnis.h"

#include "database/Datenbankhilfen.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"

namespace merix::Merixmodul {

namespace {

Dictionary<std::shared_ptr<const Formatklasse>>& Formate() {
    static Dictionary<std::shared_ptr<const Formatklasse>> formate;
    return formate;
}

}  // namespace

void FormateLaden() {
    // Filled aside and moved in at the end, so an exception while reading rows leaves the former
    // directory in place. Without an open database the empty one replaces it.
    Dictionary<std::shared_ptr<const Formatklasse>> formate;
    SQLiteDatabase* datenbank = Datenbank();
    // Read without letting the event loop run in between, so that no handler
    // changes the connection under the open query; a query that fails is
    // reported, not taken for an empty table.
    const auto zeilen =
        datenbank ? datenbank->SQLSelect(QStringLiteral("Select * from Formate order by ForName"))
                  : nullptr;
    if (datenbank && !zeilen) DatenbankFehlerMelden();
    for (; zeilen && !zeilen->AtEnd(); zeilen->MoveNext()) {
        auto format = std::make_shared<const Formatklasse>(*zeilen);
        if (format->ID != 0) {
            // Copied first, because the format is moved from in the next call and its name must
            // not be read through it there.
            const QString name = format->Name;
            formate.SetValue(name, std::move(format));
        }
    }
    Formate() = std::move(formate);
}

const Dictionary<std::shared_ptr<const Formatklasse>>& Formatverzeichnis() {
    return Formate();
}

QString Formatbeschreibung(double breite, double hoehe) {
    QString name;
    QString gedreht;
    for (const auto& [schluessel, format] : Formate()) {
        const Rechteck& masse = *format->Masse;
        // An exact match ends the search, while a turned one is only remembered: 297 x 210 takes
        // the name of a 210 x 297 format unless a later entry fits exactly.
        if (masse.Breite == breite && masse.Hoehe == hoehe) {
            name = format->Name;
            break;
        }
        if (masse.Breite == hoehe && masse.Hoehe == breite) gedreht = format->Name;
    }
    if (name.isEmpty()) name = gedreht;
    if (!name.isEmpty()) return name;
    return Format(breite, QStringLiteral("###,##0.0\\ \\x\\ ")) +
           Format(hoehe, QStringLiteral("###,##0.0\\ \\m\\m"));
}

}  // namespace merix::Merixmodul
