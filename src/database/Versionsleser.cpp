/*
 * Collects the version entries from settings rows fed in one at a time and judges them at the end.
 * Ergebnis gives a number only for exactly one entry that is stored under user "0" and reads as a
 * whole number of at least 0. Other findings set an error text, and no entry leaves the result at
 * its defaults.
 */
#include "database/Versionsleser.h"

#include <QStringList>

namespace merix::Merixmodul {

namespace {

// A value from a file as a message shows it: a crafted one may be long.
QString Anzeige(const QByteArray& inhalt) {
    return QString::fromUtf8(inhalt.left(20));
}

}  // namespace

bool Versionsleser::IstVersionskennung(QByteArrayView kennung) {
    // QByteArray::toLower folds ASCII letters only, as "like" does.
    return kennung.size() == 16 && kennung.toByteArray().toLower() == "datenbankversion";
}

void Versionsleser::Zeile(QByteArrayView kennung, QByteArrayView inhalt, QByteArrayView benutzer) {
    if (!IstVersionskennung(kennung)) return;
    // Only the first two values are kept, for the message about duplicates, while the count goes
    // on.
    if (mAnzahl < 2) mInhalt[mAnzahl] = inhalt.toByteArray();
    if (mAnzahl == 0) mBenutzer = benutzer.toByteArray();
    ++mAnzahl;
}

void Versionsleser::Leeren() {
    *this = Versionsleser();
}

Datenbankversion Versionsleser::Ergebnis() const {
    Datenbankversion version;
    if (mAnzahl == 0) return version;
    if (mAnzahl > 1) {
        version.Fehler = QStringLiteral(
                             "Die Datenbankversion steht %1-mal in den Einstellungen "
                             "(%2, %3%4).")
                             .arg(mAnzahl)
                             .arg(Anzeige(mInhalt[0]), Anzeige(mInhalt[1]),
                                  mAnzahl > 2 ? QStringLiteral(", …") : QString());
        return version;
    }
    if (mBenutzer != "0") {
        version.Fehler =
            QStringLiteral("Die Datenbankversion ist als Einstellung eines Benutzers gespeichert.");
        return version;
    }
    bool zahl = false;
    // Surrounding blanks are dropped, so " 12 " gives 12. Empty text, "12a" and numbers beyond 64
    // bits leave zahl false.
    const qint64 nummer = mInhalt[0].trimmed().toLongLong(&zahl);
    if (!zahl || nummer < 0) {
        version.Fehler =
            QStringLiteral("„%1“ ist keine gültige Datenbankversion.").arg(Anzeige(mInhalt[0]));
        return version;
    }
    version.Nummer = nummer;
    return version;
}

}  // namespace merix::Merixmodul
