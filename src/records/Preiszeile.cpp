#include "records/Preiszeile.h"

#include "platform/Zahlentext.h"
#include "preferences/Ganzzahl.h"

namespace merix {

Preiszeile::Preiszeile(QStringView zeile) {
    von = 0;
    int feld = 0;
    for (const QStringView text : zeile.tokenize(u'\t')) {
        // Read in place: a price is asked for once per position and quantity,
        // and each ask parses the whole table text.
        const double zahl = Val(QString::fromRawData(text.data(), text.size()));
        if (feld == 0)
            von = Prefs::Abgeschnitten<qint64>(zahl);
        else if (feld == 1)
            Bis = Prefs::Abgeschnitten<qint64>(zahl);
        else
            Preis = zahl;
        if (++feld == 3) break;
    }
}

QString Preiszeile::ToString() const {
    return Str(von) + u'\t' + Str(Bis) + u'\t' + Str(Preis);
}

}  // namespace merix
