#include "platform/Dateiersatz.h"

#include "platform/Dateibelegung.h"

namespace merix {

QString Dateiersatz::Grund() const {
    // A short write need not set an error of the device.
    if (mDatei.error() == QFileDevice::NoError)
        return QStringLiteral("Der Datenträger hat nicht alles aufgenommen.");
    return mDatei.errorString();
}

std::optional<QString> Dateiersatz::Oeffnen() {
    mFehler = Dateibelegung::Hindernis(mDatei.fileName());
    if (mFehler) return mFehler;
    if (mDatei.open(QIODevice::WriteOnly)) return std::nullopt;
    mFehler = mDatei.errorString();
    return mFehler;
}

bool Dateiersatz::Schreiben(const QByteArray& bytes) {
    if (mFehler) return false;
    if (mDatei.write(bytes) != bytes.size()) mFehler = Grund();
    return !mFehler;
}

std::optional<QString> Dateiersatz::Abschliessen() {
    if (!mFehler && !mDatei.isOpen()) mFehler = QStringLiteral("Die Datei ist nicht geöffnet.");
    if (!mFehler && !mDatei.flush()) mFehler = Grund();
    // A file opened meanwhile under this name is not replaced either.
    if (!mFehler) mFehler = Dateibelegung::Hindernis(mDatei.fileName());
    if (mFehler) {
        mDatei.cancelWriting();
        return mFehler;
    }
    if (!mDatei.commit()) mFehler = mDatei.errorString();
    return mFehler;
}

std::optional<QString> DateiSchreiben(const QString& pfad, const QByteArray& inhalt) {
    Dateiersatz datei(pfad);
    if (auto grund = datei.Oeffnen()) return grund;
    datei.Schreiben(inhalt);
    return datei.Abschliessen();
}

}  // namespace merix
