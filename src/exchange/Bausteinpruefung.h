#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace merix {

// The rows of Bausteine that a restore or a transfer file brings, checked
// with the rest of the file before anything changes: a block larger than any
// the program reads (Merixmodul::kGroessterBaustein) would be refused at
// every load of its form and take the memory of the file at each try, so the
// file is refused, naming the block. Made per table block of the file and fed
// each field's name and then its value; for other tables it does nothing.
class Bausteinpruefung {
  public:
    explicit Bausteinpruefung(const QString& tabelle);

    // The name of the row's next field.
    void Spalte(QByteArrayView name) {
        if (mAktiv) SpalteMerken(name);
    }
    // Its value, read after the name.
    void Wert(QByteArrayView wert) {
        if (mAktiv) WertPruefen(wert);
    }
    // The end of a row: why the file cannot be taken, nothing when the row
    // fits.
    std::optional<QString> Zeile();

  private:
    void SpalteMerken(QByteArrayView name);
    void WertPruefen(QByteArrayView wert);

    bool mAktiv = false;
    bool mKennungFolgt = false;
    std::optional<QByteArray> mKennung;
    bool mZuGross = false;
};

}  // namespace merix
