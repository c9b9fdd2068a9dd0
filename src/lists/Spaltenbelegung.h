#pragma once

#include <QList>
#include <QString>

// The column configuration of a list as one text: entries "key|width|format|
// alignment" joined by ";". The list, its stored preference and the column
// chooser read and write it only through here.
//
// A number pattern may itself hold ";" (its sections) or "|": inside a field
// those two are written "%3B" and "%7C", and a "%" that would otherwise read
// as one of the three codes is written "%25". Every other text stays as it
// is, so that configurations stored before, which never hold these codes,
// read unchanged.
namespace merix::Spaltenbelegung {

struct Eintrag {
    QString Feldname;
    QString Breite;
    QString Format;
    QString Ausrichtung;
};

QString Feldtext(const QString& wert);
QString Feldwert(const QString& text);

// One entry per ";"-separated part, the empty text included; a missing field
// reads as empty, and text after a fourth "|" is dropped.
QList<Eintrag> Lesen(const QString& belegung);
QString Schreiben(const QList<Eintrag>& eintraege);

}  // namespace merix::Spaltenbelegung
