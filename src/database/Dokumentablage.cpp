/*
 * Manages the folder for generated documents, converts between file paths and the reference texts
 * kept in records, and opens stored PDF files. The storage folder is found once, kept in a static
 * variable and used by the subfolder functions as well as by both directions of the conversion.
 * Any of these may therefore bring up the folder dialog on its first call. AblagePfad writes the
 * references that AblageDatei reads back, so their formats have to change together. Both ways of
 * opening a document resolve links first and then pass through the same PDF check.
 */
#include "database/Dokumentablage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "database/Wertehilfen.h"
#include "platform/Date.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/UrlOeffner.h"
#include "preferences/Prefs.h"

namespace merix::Merixmodul {

namespace {

const QString kAblageOrdner = QStringLiteral("AblageOrdner");
// The mark of a complete reference, written for a file outside the storage
// folder in place of the "file://" of its URL.
const QString kVollstaendig = QStringLiteral("url://");
const QString kDateiSchema = QStringLiteral("file://");

const QString kAusserhalb = QStringLiteral(
    "Das gespeicherte Dokument liegt außerhalb des Ablage-Ordners und wird nicht geöffnet.");
const QString kKeinPdf =
    QStringLiteral("Das gespeicherte Dokument ist nicht vorhanden oder keine PDF-Datei.");

// Holds the one folder shared by all callers and returns it by reference so that it can be set and
// cleared. Empty means not determined yet, which is also the state after a cancelled dialog, so
// the next call does not stop at the kept value.
QString& Bestimmt() {
    static QString ordner;
    return ordner;
}

// Makes a path absolute and removes "." and ".." by text alone: "/a/b/../c" becomes "/a/c". The
// file need not exist, and links are not resolved.
QString Sauber(const QString& pfad) {
    return QDir::cleanPath(QFileInfo(pfad).absoluteFilePath());
}

// The file URL of a path, escaped as URLs are: a blank is "%20".
QString UrlPfad(const QString& pfad) {
    return QUrl::fromLocalFile(Sauber(pfad)).toString(QUrl::FullyEncoded);
}

// A folder's URL path ends with "/", so that the rest behind it begins with
// the name of the item inside.
QString OrdnerUrlPfad(const QString& ordner) {
    QString url = UrlPfad(ordner);
    if (!url.endsWith(u'/')) url += u'/';
    return url;
}

bool IstVollstaendig(const QString& verweis) {
    return verweis.startsWith(kVollstaendig, Qt::CaseInsensitive);
}

bool IstPdfInhalt(const QString& verweis) {
    return verweis.startsWith(QLatin1String("%PDF"), Qt::CaseInsensitive);
}

// Compares text only, so both paths have to be cleaned beforehand. The "/" behind the folder keeps
// "/ablage2/x.pdf" from counting as inside "/ablage"; the folder itself does not count as inside
// either.
bool LiegtIn(const QString& pfad, const QString& ordner) {
    if (pfad.isEmpty() || ordner.isEmpty()) return false;
    return pfad.startsWith(ordner.endsWith(u'/') ? ordner : ordner + u'/');
}

// The child folder, created when missing; none when the parent is none.
QString Kindordner(const QString& eltern, const QString& name) {
    // The empty text has to stop here, since QDir of an empty path means the working directory and
    // the folder would be created there.
    if (eltern.isEmpty()) return {};
    QDir(eltern).mkdir(name);
    return QDir(eltern).filePath(name);
}

QString Unterordner(const QString& name) {
    return Kindordner(AblageOrdnerHolen(), name);
}

// When the file system keeps no creation time, the last change stands in.
Date Erstellt(const QFileInfo& datei) {
    const QDateTime geboren = datei.birthTime();
    return Date::FromQDateTime(geboren.isValid() ? geboren : datei.lastModified());
}

// Puts the number before the last extension only: "Angebot_2022.017_MK.pdf" with 2 gives
// "Angebot_2022.017_MK_V2.pdf".
QString Versionsname(const QFileInfo& datei, int n) {
    QString name = datei.completeBaseName() + QStringLiteral("_V") + QString::number(n);
    if (!datei.suffix().isEmpty()) name += u'.' + datei.suffix();
    return name;
}

// A regular file with the extension and the header of a PDF: what the system
// viewer may be given.
bool IstPdfDatei(const QString& pfad) {
    const QFileInfo info(pfad);
    if (!info.isFile() || info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
        return false;
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) return false;
    return datei.read(5) == "%PDF-";
}

// The callers pass the path with its links resolved, so the extension and header are tested on the
// very file that the viewer receives, not on the name of a link.
bool PdfOeffnen(const QString& pfad) {
    if (!IstPdfDatei(pfad)) {
        Dialogs::Current().MsgBox(kKeinPdf);
        return false;
    }
    return DateiAnzeigen(pfad);
}

}  // namespace

QString AblageOrdnerHolen() {
    if (!Bestimmt().isEmpty()) return Bestimmt();
    // The setting is read as plain text first because the folder query below is given a default.
    // Its answer alone would not show whether a folder had ever been set.
    if (!Prefs::PrefGetString(kAblageOrdner, QString(), false, false).isEmpty()) {
        Bestimmt() = Prefs::PrefGetFolderItem(
            kAblageOrdner, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
            false, false);
        return Bestimmt();
    }
    // The dialog starts in the folder of the open database, or without a suggestion when there is
    // no connection.
    QString anfang;
    if (SQLiteDatabase* datenbank = Datenbank())
        anfang = QFileInfo(datenbank->DatabaseFile()).absolutePath();
    QString gewaehlt = Dialogs::Current().SelectFolder(
        {QStringLiteral("Ablage-Ordner festlegen"),
         QStringLiteral(
             "Wählen Sie bitte ein Verzeichnis für die Speicherung erzeugter Dokumente aus."),
         QStringLiteral("Festlegen"), QStringLiteral("Abbrechen")},
        anfang);
    if (gewaehlt.isEmpty())
        Dialogs::Current().MsgBox(QStringLiteral(
            "Ohne Auswahl eines Ablage-Ordners kann Merix keine Dokumente erzeugen!"));
    else
        gewaehlt = Sauber(gewaehlt);
    Bestimmt() = gewaehlt;
    Prefs::PrefSetFolderItem(kAblageOrdner, false, false, gewaehlt);
    return Bestimmt();
}

// Clears only the value in memory; the stored setting stays as it is.
void AblageOrdnerVergessen() {
    Bestimmt().clear();
}

QString AngebotsLagerOrdner() {
    return Unterordner(QStringLiteral("AngebotsLager"));
}

QString AuftragsLagerOrdner() {
    return Unterordner(QStringLiteral("AuftragsLager"));
}

QString RechnungslagerOrdner() {
    return Unterordner(QStringLiteral("Rechnungslager"));
}

QString KundenLagerOrdner() {
    return Unterordner(QStringLiteral("KundenLager"));
}

// The key is a number and gives a valid folder name as it stands, so it needs no Dateinamensteil,
// unlike the free texts of the two functions below.
QString AngebotsOrdner(quint64 idNr) {
    return Kindordner(AngebotsLagerOrdner(), QString::number(idNr));
}

QString AuftragsOrdner(const QString& nummer) {
    return Kindordner(AuftragsLagerOrdner(), Dateinamensteil(nummer));
}

QString RechnungsOrdner(const QString& nummer) {
    return Kindordner(RechnungslagerOrdner(), Dateinamensteil(nummer));
}

// Replaces character by character, so the length is kept: "2022/017" becomes "2022_017".
QString Dateinamensteil(const QString& text) {
    static const QString kReserviert = QStringLiteral("/\\:*?\"<>|");
    QString teil = text;
    for (QChar& zeichen : teil)
        if (zeichen.unicode() < 0x20 || zeichen.unicode() == 0x7f || kReserviert.contains(zeichen))
            zeichen = u'_';
    // Stays true for an empty text as well, which is why the length below is at least 1: ".."
    // becomes "__" and "" becomes "_".
    bool nurPunkte = true;
    for (const QChar zeichen : teil)
        if (zeichen != u'.') nurPunkte = false;
    if (nurPunkte) teil = QString(std::max<qsizetype>(teil.size(), 1), u'_');
    return teil;
}

QString Dokumentdateiname(const QString& praefix, const QString& nummer, const QString& zusatz) {
    // An empty number leaves it out of the name; Dateinamensteil would make
    // it "_".
    return praefix + (nummer.isEmpty() ? QString() : Dateinamensteil(nummer)) + zusatz +
           QStringLiteral(".pdf");
}

QString Kopfbogenzusatz(bool mitKopfbogen) {
    return mitKopfbogen ? QStringLiteral("_MK") : QStringLiteral("_OK");
}

// The result tells the caller whether to write, and datei then names the target. It is changed
// only when a new version is chosen.
bool DokumentDateiKonflikt(QString& datei) {
    const QFileInfo vorhanden(datei);
    Question frage;
    frage.Message = QStringLiteral("Die Datei ") + vorhanden.fileName() +
                    QStringLiteral(" existiert bereits in einer Fassung vom ") +
                    DatumUhrzeitText(Erstellt(vorhanden)) + u'.';
    frage.Explanation = QStringLiteral(
        "Sie können dieses Dokument unverändert öffnen, durch eine aktuelle Fassung ersetzen "
        "oder eine nummerierte Version hinzufügen.");
    frage.ActionButton = QStringLiteral("Öffnen");
    frage.AlternateButton = QStringLiteral("Überschreiben");
    frage.CancelButton = QStringLiteral("Version erstellen");
    switch (Dialogs::Current().Ask(frage)) {
        case QuestionAnswer::Action:
            return false;
        case QuestionAnswer::Alternate:
            // Deleted now, a write that fails would leave neither file.
            return true;
        case QuestionAnswer::Cancel: {
            const QDir ordner = vorhanden.absoluteDir();
            // Takes the first free number: with "_V1" and "_V2" present the new file gets "_V3",
            // and a gap left by a deleted version is filled again.
            for (int n = 1;; ++n) {
                const QString version = ordner.filePath(Versionsname(vorhanden, n));
                if (!QFileInfo::exists(version)) {
                    datei = version;
                    return true;
                }
            }
        }
    }
    return false;
}

QString AblagePfad(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo::exists(datei)) return {};
    const QString url = UrlPfad(datei);
    const QString ablage = AblageOrdnerHolen();
    if (!ablage.isEmpty()) {
        const QString ordnerUrl = OrdnerUrlPfad(ablage);
        if (url.startsWith(ordnerUrl, Qt::CaseInsensitive)) return url.mid(ordnerUrl.size());
    }
    return kVollstaendig + url.mid(kDateiSchema.size());
}

QString AblageDatei(const QString& verweis) {
    if (verweis.isEmpty() || IstPdfInhalt(verweis)) return {};
    if (IstVollstaendig(verweis)) {
        const QString rest = verweis.mid(kVollstaendig.size());
        // Older complete references may carry the whole file URL.
        const QUrl url(rest.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
                           ? rest
                           : kDateiSchema + rest);
        const QString pfad = url.isLocalFile() ? url.toLocalFile() : QString();
        return pfad.isEmpty() ? QString() : Sauber(pfad);
    }
    const QString ablage = AblageOrdnerHolen();
    if (ablage.isEmpty()) return {};
    // The path is cleaned after the URL has been decoded, so that ".." is resolved in its escaped
    // form too before the comparison. With the folder "/ablage", the reference "../x.pdf" ends up
    // as "/x.pdf" and is rejected.
    const QUrl url(OrdnerUrlPfad(ablage) + verweis);
    if (!url.isValid() || !url.isLocalFile()) return {};
    const QString pfad = QDir::cleanPath(url.toLocalFile());
    return LiegtIn(pfad, Sauber(ablage)) ? pfad : QString();
}

bool AblageDokumentOeffnen(const QString& verweis) {
    if (verweis.isEmpty()) return false;
    const bool vollstaendig = IstVollstaendig(verweis);
    if (!vollstaendig && !IstPdfInhalt(verweis) && AblageOrdnerHolen().isEmpty())
        return false;  // the user has just been told that there is no storage folder
    const QString datei = AblageDatei(verweis);
    if (datei.isEmpty()) {
        Dialogs::Current().MsgBox(IstPdfInhalt(verweis) ? kKeinPdf : kAusserhalb);
        return false;
    }
    // canonicalFilePath resolves links and returns an empty text for a missing file. The storage
    // folder is resolved the same way for the comparison below; otherwise a folder that is itself
    // reached through a link would never match.
    const QString echt = QFileInfo(datei).canonicalFilePath();
    if (echt.isEmpty()) {
        Dialogs::Current().MsgBox(kKeinPdf);
        return false;
    }
    // A link inside the storage folder must not lead the viewer elsewhere.
    if (!vollstaendig && !LiegtIn(echt, QFileInfo(AblageOrdnerHolen()).canonicalFilePath())) {
        Dialogs::Current().MsgBox(kAusserhalb);
        return false;
    }
    return PdfOeffnen(echt);
}

// Makes no test of the location, unlike AblageDokumentOeffnen for relative references, because it
// takes a file path from its caller and not a reference text.
bool DokumentdateiOeffnen(const QString& datei) {
    const QString echt = datei.isEmpty() ? QString() : QFileInfo(datei).canonicalFilePath();
    if (echt.isEmpty()) {
        Dialogs::Current().MsgBox(kKeinPdf);
        return false;
    }
    return PdfOeffnen(echt);
}

}  // namespace merix::Merixmodul
