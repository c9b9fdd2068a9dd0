#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace merix::Merixmodul {

// What the rows of a file's table Vorgabe say of its schema version.
struct Datenbankversion {
    // -1 when no row names it.
    qint64 Nummer = -1;
    // Why the rows name no single version; nothing when they name one, or
    // none at all.
    std::optional<QString> Fehler;
};

// Reads the schema version out of the rows of the table Vorgabe, in one way
// wherever the rows come from: the client file at the start and before the
// upgrade, a backup or a transfer file before anything of it is written.
// Each row is given as the bytes of its values, as a backup carries them
// (the connection's Textbytes): key (VorKennung), content (VorInhalt) and
// user (VorUser).
//
// A version row is one whose key is "Datenbankversion" in any ASCII letter
// case, as the database's "like" compares it. A file names its version when
// it holds exactly one such row, of the user 0, whose content is a whole
// number of at least 0. A second version row is refused, not resolved: the
// start and the upgrade would each read another one.
class Versionsleser {
  public:
    void Zeile(QByteArrayView kennung, QByteArrayView inhalt, QByteArrayView benutzer);
    // The table was emptied (a transfer file's later block of it): the rows
    // given so far are gone.
    void Leeren();
    Datenbankversion Ergebnis() const;

    static bool IstVersionskennung(QByteArrayView kennung);

  private:
    qint64 mAnzahl = 0;
    // Of the first two version rows, enough to name them in a message.
    QByteArray mInhalt[2];
    QByteArray mBenutzer;
};

}  // namespace merix::Merixmodul
