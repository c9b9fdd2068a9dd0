/*
 * Packs the column entries of a list into one text and reads them back. Schreiben encodes each
 * field with Feldtext before joining, and Lesen splits first and decodes each field with Feldwert
 * afterwards, so an encoded separator never splits a field. Both directions recognise a code
 * through the same function, which keeps them exact inverses for a field.
 */
#include "lists/Spaltenbelegung.h"

#include <QStringList>

namespace merix::Spaltenbelegung {

namespace {

// The code at that place, or a null character when none begins there.
QChar Code(const QString& text, qsizetype stelle) {
    // A code needs two characters after the "%", so one at the very end stands for itself.
    if (text.at(stelle) != u'%' || stelle + 2 >= text.size()) return {};
    const QStringView code = QStringView(text).mid(stelle + 1, 2);
    if (code.compare(QLatin1String("25"), Qt::CaseInsensitive) == 0) return u'%';
    if (code.compare(QLatin1String("3B"), Qt::CaseInsensitive) == 0) return u';';
    if (code.compare(QLatin1String("7C"), Qt::CaseInsensitive) == 0) return u'|';
    return {};
}

}  // namespace

// The pattern "0;-0" becomes "0%3B-0", a literal "%3B" becomes "%253B", and "50%" stays as it is.
QString Feldtext(const QString& wert) {
    QString text;
    text.reserve(wert.size());
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const QChar c = wert.at(i);
        if (c == u';')
            text += QLatin1String("%3B");
        else if (c == u'|')
            text += QLatin1String("%7C");
        else if (!Code(wert, i).isNull())
            text += QLatin1String("%25");
        else
            text += c;
    }
    return text;
}

QString Feldwert(const QString& text) {
    QString wert;
    wert.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar code = Code(text, i);
        if (code.isNull()) {
            wert += text.at(i);
        } else {
            wert += code;
            // Skips the two code characters, so that a decoded "%" is not read again: "%253B"
            // gives "%3B", not ";".
            i += 2;
        }
    }
    return wert;
}

QList<Eintrag> Lesen(const QString& belegung) {
    QList<Eintrag> eintraege;
    for (const QString& teil : belegung.split(u';')) {
        const QStringList felder = teil.split(u'|');
        eintraege.append({Feldwert(felder.value(0)), Feldwert(felder.value(1)),
                          Feldwert(felder.value(2)), Feldwert(felder.value(3))});
    }
    return eintraege;
}

QString Schreiben(const QList<Eintrag>& eintraege) {
    QStringList teile;
    for (const Eintrag& e : eintraege)
        teile.append(Feldtext(e.Feldname) + u'|' + Feldtext(e.Breite) + u'|' + Feldtext(e.Format) +
                     u'|' + Feldtext(e.Ausrichtung));
    // An empty list gives an empty text, which Lesen returns as one entry with empty fields.
    return teile.join(u';');
}

}  // namespace merix::Spaltenbelegung
