#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <optional>

#include "database/Datenbankschema.h"
#include "exchange/Pruefsummenleser.h"
#include "platform/Binaerstrom.h"
#include "platform/Dialogs.h"

namespace merix {

// The largest value a restore or a transfer import reads: far above what a
// shop's data holds (a form's entry is at most 32 MB, a letterhead at most
// 10 MB, a stored document a few of both), yet below the memory that reading
// and storing one costs several times over. The check reads a value's count
// and refuses the file before the value itself is read.
inline constexpr qint64 kGroessterEinspielwert = qint64(128) * 1024 * 1024;

// The refusal of such a value, naming where it stands.
inline QString ZuGrosserEinspielwert(const QString& tabelle, const QString& spalte) {
    return QStringLiteral("Ein Wert der Spalte „%1“ der Tabelle „%2“ ist größer als %3 MB.")
        .arg(spalte, tabelle)
        .arg(kGroessterEinspielwert / (1024 * 1024));
}

// What a restore or an import calls its file in the messages: the kind
// ("Datensicherung", "Transferdatei") and what it does with it
// ("wiederhergestellt", "eingelesen").
struct Einspieltexte {
    QString Art;
    QString Verb;
};

// Opens the file a restore or an import reads and checks it whole before
// anything changes, telling nobody (it may run on a thread of its own): why
// the file is refused (it does not open, does not read as the kind or comes
// from a newer program version), nothing for a sound one. Then `datei` is
// open, `pruefung` holds the check and `summen` what the check read: the file
// is read in from the start through a Pruefsummenleser comparing with them,
// so that a file rewritten since is not.
template <class Pruefung>
std::optional<QString> DateiPruefen(QFile& datei, Pruefung (*pruefen)(Binaerstrom&),
                                    const Einspieltexte& texte, Pruefung& pruefung,
                                    Pruefsummenleser::Summen& summen) {
    const QString dateiname = QFileInfo(datei.fileName()).fileName();
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Datei „%1“ ließ sich nicht öffnen: %2")
            .arg(dateiname, datei.errorString());
    {
        Pruefsummenleser aufzeichnen(datei, summen, Pruefsummenleser::Art::Aufzeichnen);
        Binaerstrom strom(aufzeichnen);
        pruefung = pruefen(strom);
    }
    if (pruefung.Fehler)
        return QStringLiteral(
                   "Die Datei „%1“ ist keine vollständige %2: %3\n\nDie "
                   "Datenbank wurde nicht verändert.")
            .arg(dateiname, texte.Art, *pruefung.Fehler);
    if (pruefung.Version > Merixmodul::AktuelleDatenbankversion)
        return QStringLiteral(
                   "Die %1 „%2“ stammt aus einer neueren Programmversion "
                   "(Datenbankversion %3) und kann mit dieser Version nicht %4 "
                   "werden.\n\nDie Datenbank wurde nicht verändert.")
            .arg(texte.Art, dateiname, QString::number(pruefung.Version), texte.Verb);
    return std::nullopt;
}

// DateiPruefen, with the refusal told the user once; true for a sound file.
template <class Pruefung>
bool DateiGeprueftOeffnen(QFile& datei, Pruefung (*pruefen)(Binaerstrom&),
                          const Einspieltexte& texte, Pruefung& pruefung,
                          Pruefsummenleser::Summen& summen) {
    const std::optional<QString> abgelehnt = DateiPruefen(datei, pruefen, texte, pruefung, summen);
    if (abgelehnt) Dialogs::Current().MsgBox(*abgelehnt);
    return !abgelehnt;
}

// Tells the user that the file, found sound by its check, was not read in:
// it could not be read, or it changed since.
inline QString NichtEingelesenText(const QString& dateiname, bool veraendert) {
    const QString grund = veraendert
                              ? QStringLiteral("Die Datei „%1“ wurde nach ihrer Prüfung geändert.")
                              : QStringLiteral("Die Datei „%1“ ließ sich nicht lesen.");
    return grund.arg(dateiname) + QStringLiteral(" Die Datenbank wurde nicht verändert.");
}
inline void NichtEingelesenMelden(const QString& dateiname, const Pruefsummenleser& gelesen) {
    Dialogs::Current().MsgBox(NichtEingelesenText(dateiname, gelesen.Veraendert()));
}

}  // namespace merix
