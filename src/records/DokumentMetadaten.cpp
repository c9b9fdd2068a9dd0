#include "records/DokumentMetadaten.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include "database/Arbeitseinheit.h"
#include "database/Dokumentablage.h"
#include "database/Wertehilfen.h"
#include "database/Zeilenzugriff.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

namespace {

const QString kTabelle = QStringLiteral("DokumentMetadaten");
const QString kSchluessel = QStringLiteral("dmdID");

// When the file system keeps no creation time, the last change stands in.
Date Erstellt(const QFileInfo& datei) {
    const QDateTime geboren = datei.birthTime();
    return Date::FromQDateTime(geboren.isValid() ? geboren : datei.lastModified());
}

bool Belegt(const QString& pfad) {
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

// Copies the file into the folder under "<id>.<typ>", moving the id on past
// every name that is taken, so that no file already there is replaced. The
// content goes to a temporary file beside the target first; only a complete
// copy takes the name. The copy's path, or none with the reason.
QString Kopieren(const QString& quelle, const QString& ordner, const QString& typ, qint64& id,
                 QString& grund) {
    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly)) {
        grund = ein.errorString();
        return {};
    }
    QTemporaryFile aus(QDir(ordner).filePath(QStringLiteral(".ablage-XXXXXX")));
    if (!aus.open()) {
        grund = aus.errorString();
        return {};
    }
    while (!ein.atEnd()) {
        const QByteArray block = ein.read(1 << 20);
        if (block.isEmpty() && ein.error() != QFileDevice::NoError) break;
        if (aus.write(block) != block.size()) {
            grund = aus.errorString();
            return {};
        }
    }
    if (ein.error() != QFileDevice::NoError) {
        grund = ein.errorString();
        return {};
    }
    // A short write shows only when the buffer is flushed (a full disk).
    if (!aus.flush()) {
        grund = aus.errorString();
        return {};
    }
    const QString vorlaeufig = aus.fileName();
    aus.close();
    for (;; ++id) {
        const QString ziel =
            QDir(ordner).filePath(QString::number(id) + (typ.isEmpty() ? QString() : u'.' + typ));
        if (Belegt(ziel)) continue;
        // Renaming never replaces a file either: one that appeared meanwhile
        // moves the id on as well.
        if (QFile::rename(vorlaeufig, ziel)) {
            aus.setAutoRemove(false);
            return ziel;
        }
        if (!Belegt(ziel)) {
            grund = QStringLiteral("Die Kopie ließ sich nicht umbenennen.");
            return {};
        }
    }
}

}  // namespace

DokumentMetadaten::DokumentMetadaten(quint64 id) : ID(id) {
    if (id == 0 || qint64(id) < 0) return;
    const auto zeile =
        Merixmodul::ZeileNachSchluessel(Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, id);
    if (!zeile) return;
    const auto text = [&zeile](const char* spalte) {
        return zeile->Field(QLatin1String(spalte)).StringValue();
    };
    Aenderungsdatum = Merixmodul::FeldDatum(zeile->Field(QStringLiteral("dmdAenderungsdatum")));
    Anlagedatum = Merixmodul::FeldDatum(zeile->Field(QStringLiteral("dmdAnlagedatum")));
    Wiedervorlage = Merixmodul::FeldDatum(zeile->Field(QStringLiteral("dmdWiedervorlage")));
    Bemerkungen = text("dmdBemerkungen");
    Dateityp = text("dmdDateityp");
    Kunde = text("dmdKunde");
    Titel = text("dmdTitel");
    ToDo = text("dmdToDo");
    Wert = zeile->Field(QStringLiteral("dmdWert")).DoubleValue();
    mVerweis = text("dmdDokument");
    Dokument = Merixmodul::AblageDatei(mVerweis);
    zeile->Close();
}

DokumentMetadaten::DokumentMetadaten(const QString& kunde, const QString& datei) {
    // A customer not yet stored has no folder of its own; its page of the
    // editor waits for the first save.
    if (kunde.isEmpty() || datei.isEmpty()) return;
    const QFileInfo quelle(datei);
    Kunde = kunde;
    Aenderungsdatum = Date::FromQDateTime(quelle.lastModified());
    Anlagedatum = Erstellt(quelle);
    Dateityp = quelle.suffix();
    Titel = quelle.completeBaseName();

    const QString lager = Merixmodul::KundenLagerOrdner();
    if (lager.isEmpty()) return;  // the user has been told that there is no storage folder
    // One safe folder name, so that a number like "../x" stays inside.
    const QString teil = Merixmodul::Dateinamensteil(kunde);
    QDir(lager).mkdir(teil);
    const QString ordner = QDir(lager).filePath(teil);

    SQLiteDatabase& datenbank = Merixmodul::OffeneDatenbank();
    qint64 id = 0;
    QString kopie;
    const bool gespeichert = Merixmodul::Arbeitseinheit([&] {
        id = Merixmodul::MaxWertAusTabelle(datenbank, kTabelle, kSchluessel);
        if (datenbank.Error()) return false;
        QString grund;
        kopie = Kopieren(datei, ordner, Dateityp, id, grund);
        if (kopie.isEmpty()) {
            Dialogs::Current().MsgBox(
                QStringLiteral("Die Datei „%1“ konnte nicht abgelegt werden: %2")
                    .arg(quelle.fileName(), grund));
            return false;
        }
        DokumentMetadaten zeile = *this;
        zeile.Dokument = kopie;
        return Merixmodul::ZeileSchreiben(datenbank, kTabelle, kSchluessel, id,
                                          zeile.Spalten(true));
    });
    if (!gespeichert) {
        // No row names the copy: it must not stay behind.
        if (!kopie.isEmpty()) QFile::remove(kopie);
        return;
    }
    ID = quint64(id);
    Dokument = kopie;
    mVerweis = Merixmodul::AblagePfad(kopie);
}

bool DokumentMetadaten::SaveToDatabase() {
    return Merixmodul::DatensatzSpeichern(*this, [this] {
        mVerweis = Dokument.isEmpty() ? QString() : Merixmodul::AblagePfad(Dokument);
    });
}

bool DokumentMetadaten::InDatenbankSchreiben(quint64& gespeichert) const {
    return Merixmodul::DatensatzSchreiben(Merixmodul::OffeneDatenbank(), kTabelle, kSchluessel, ID,
                                          Spalten(ID == 0), gespeichert);
}

DatabaseRecord DokumentMetadaten::Spalten(bool neu) const {
    DatabaseRecord spalten;
    // A new row leaves an absent date NULL; a stored one gets the text that
    // stands for no date, as its other writers do.
    const auto datum = [&](const char* spalte, const DateOrNone& wert) {
        if (wert || !neu) spalten.DateColumn(QLatin1String(spalte), wert);
    };
    datum("dmdAenderungsdatum", Aenderungsdatum);
    datum("dmdAnlagedatum", Anlagedatum);
    datum("dmdWiedervorlage", Wiedervorlage);
    spalten.Column(QStringLiteral("dmdBemerkungen"), Bemerkungen);
    spalten.Column(QStringLiteral("dmdDateityp"), Dateityp);
    spalten.Column(QStringLiteral("dmdDokument"),
                   Dokument.isEmpty() ? QString() : Merixmodul::AblagePfad(Dokument));
    spalten.Column(QStringLiteral("dmdKunde"), Kunde);
    spalten.Column(QStringLiteral("dmdTitel"), Titel);
    spalten.Column(QStringLiteral("dmdToDo"), ToDo);
    spalten.DoubleColumn(QStringLiteral("dmdWert"), Wert);
    return spalten;
}

}  // namespace merix
