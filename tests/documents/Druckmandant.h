/*
 * Test fixture that prepares everything needed to print a document and look at the result. SetUp
 * builds on the database and prefs of the base class: it points the storage folder into a
 * temporary directory, installs the recording viewer, stores the letterheads and inserts the
 * customer before saving one form per document code. A derived test fills its groups with
 * GruppenFuellen, prints, and then compares files through InAblage and Inhalt and the viewer's
 * record through Geoeffnet. TearDown undoes the settings that outlive the fixture object.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <memory>

#include "database/Dokumentablage.h"
#include "documents/PDFFormularformat.h"
#include "documents/PDFGruppenformat.h"
#include "platform/Datenbank.h"
#include "platform/SQLiteDatabase.h"
#include "platform/UrlOeffner.h"
#include "preferences/Prefs.h"
#include "preferences/PrefsTestumgebung.h"
#include "records/Belegkette.h"
#include "records/PositionsGruppenKlasse.h"
#include "records/PositionsGruppenListenKlasse.h"
#include "records/PositionsKlasse.h"
#include "testkit/Kopfbogen.h"
#include "testkit/ScriptedDialogs.h"
#include "testkit/UrlAufzeichner.h"

namespace merix::test {

// A client that prints its documents: a customer with a contact person, both
// letterheads, a form for every document code with the document's number,
// the customer's address and the totals, the group format "Standard" for
// each, a storage folder and a viewer that only records.
class Druckmandant : public PrefsTestumgebung {
  protected:
    // Must equal the APID in the insert into Ansprechpartner in SetUp.
    static constexpr quint64 kKontakt = 5;

    void SetUp() override {
        // The base class goes first, because the prefs and SQL statements below need what it sets
        // up.
        PrefsTestumgebung::SetUp();
        // A fatal failure in SetUp, also one inside a helper it calls, makes googletest skip the
        // test body, while TearDown still runs.
        ASSERT_TRUE(mPlatz.isValid());
        mAblage = mPlatz.filePath(QStringLiteral("Ablage"));
        ASSERT_TRUE(QDir().mkpath(mAblage));
        Prefs::PrefSetString(QStringLiteral("AblageOrdner"), false, false, mAblage);
        // Comes after the pref is written, so that a folder remembered from an earlier test is not
        // used for this one.
        Merixmodul::AblageOrdnerVergessen();
        mViewer = std::make_shared<UrlAufzeichner>();
        UrlOeffner::Install(mViewer);
        Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf0"), true, false,
                             KopfbogenEinstellung(QStringLiteral("Briefkopf Erstseite")));
        Prefs::PrefSetString(QStringLiteral("Kopfbogenpdf1"), true, false,
                             KopfbogenEinstellung(QStringLiteral("Briefkopf Folgeseite")));
        Ausfuehren(QStringLiteral(
            "Insert into Kunden (KnNummer, KnFirma, KnStrasse, KnPLZ, KnOrt) values "
            "('K100', 'Druckhaus Beispiel GmbH', 'Lindenstraße 12', '12345', 'Musterstadt')"));
        Ausfuehren(
            QStringLiteral("Insert into Ansprechpartner (APID, KnNummer, APFolge, "
                           "APVorname, APZuname) values (5, 'K100', 1, 'Anna', 'Muster')"));
        // The offer takes its number and totals from placeholders beginning with "o", the three
        // job documents from ones beginning with "j"; a form with the wrong set would not show its
        // document's values.
        const struct {
            const char* Code;
            const char* Kopf;
            const char* Summen;
        } formulare[] = {
            {"AG", "Angebot <onr>", "Netto <ovl> Brutto <obr>"},
            {"AB", "Auftragsbestätigung <jnr>", "Netto <jgw> Brutto <jbr>"},
            {"LS", "Lieferschein <jnr>", "Netto <jgw> Brutto <jbr>"},
            {"AZ", "Auftragszettel <jnr>", "Netto <jgw> Brutto <jbr>"},
        };
        for (const auto& f : formulare)
            FormularSpeichern(QLatin1String(f.Code), QString::fromUtf8(f.Kopf),
                              QLatin1String(f.Summen));
    }

    // The viewer and the remembered folder are global, so they are reset before the base class
    // takes its environment down. The temporary directory is a member and vanishes later, with the
    // fixture object.
    void TearDown() override {
        UrlOeffner::Install(nullptr);
        Merixmodul::AblageOrdnerVergessen();
        PrefsTestumgebung::TearDown();
    }

    // Commits each statement on its own and shows the database's message if one fails.
    static void Ausfuehren(const QString& sql) {
        SQLiteDatabase& db = *Merixmodul::Datenbank();
        ASSERT_TRUE(db.SQLExecute(sql)) << db.ErrorMessage().toStdString();
        ASSERT_TRUE(db.Commit());
    }

    static std::shared_ptr<PDFTextRect> Zelle(double breite, const QString& text,
                                              qint64 ausrichtung = 0) {
        auto zelle = std::make_shared<PDFTextRect>();
        zelle->Width = breite;
        zelle->Inhalt->Inhalt = text;
        zelle->Inhalt->Alignment = ausrichtung;
        zelle->Inhalt->TextFont = QStringLiteral("DejaVuSans");
        return zelle;
    }
    static std::shared_ptr<PDFTextBlock> Block(double top, const QString& text) {
        auto block = std::make_shared<PDFTextBlock>();
        block->Left = 56.69;
        block->Top = top;
        // Replaces the cell the block was built with, so width, font and alignment come from
        // Zelle.
        block->Inhalt = Zelle(400, text);
        return block;
    }

    // The form of the code: its head and the customer's address on the first
    // sheet and, in one line, on the following sheets (where the job ticket
    // begins), the page number on every sheet, the totals after the list.
    static void FormularSpeichern(const QString& code, const QString& kopf, const QString& summen) {
        PDFFormularformat formular{XmlDocument::Null()};
        formular.Name = code;
        // The carriage returns split the address into three lines: company, street, then postcode
        // and town.
        formular.Teil = {Block(150, kopf), Block(170, QStringLiteral("<kfi>\r<kst>\r<kpl> <kor>")),
                         Block(230, QStringLiteral("Seite <dpn> von <dpc>"))};
        // On page 2 of an offer this head reads "Angebot", the number, and "Seite 2".
        formular.FTeil = {Block(16, kopf + QStringLiteral(" Seite <dpn>")),
                          Block(30, QStringLiteral("<kfi>, <kst>, <kpl> <kor>"))};
        auto zeile = std::make_shared<PDFTabellenzeile>();
        zeile->DasFormat->Column = {Zelle(510, summen, 2)};
        formular.NachTabelle->Zeilen.push_back(zeile);
        ASSERT_TRUE(formular.SaveToDatabase());

        PDFGruppenformat format(QStringLiteral("Standard"), code);
        // No row is set after the group, so a group prints its name and positions but no sum of
        // its own.
        format.Vortabelle->Column = {Zelle(510, QStringLiteral("<gnm>"))};
        format.Detailtabelle->Column = {Zelle(40, QStringLiteral("<pnr>")),
                                        Zelle(370, QStringLiteral("<pbz>")),
                                        Zelle(100, QStringLiteral("<pgp>"), 2)};
        ASSERT_TRUE(format.SaveToDatabase());
    }

    // Groups of the given sizes in the group format "Standard"; every
    // position is 1000 pieces at 0.10 in the full tax class ("Posten g.p").
    static void GruppenFuellen(PositionsGruppenListenKlasse& liste,
                               std::initializer_list<int> groessen) {
        for (int anzahl : groessen) {
            auto gruppe = std::make_shared<PositionsGruppenKlasse>(liste);
            liste.Gruppen.push_back(gruppe);
            // The group is already in the list here, so size() is its number counted from 1,
            // without a + 1.
            gruppe->SetName(QStringLiteral("Gruppe %1").arg(liste.Gruppen.size()));
            gruppe->SetAnzeige(QStringLiteral("Standard"));
            for (int p = 1; p <= anzahl; ++p) {
                // Each position comes to 1000 × 0.10 = 100.00 net, which makes totals easy to
                // foresee: sizes {2, 3} give 500.00. The reference lets the setters below work on
                // the position itself.
                PositionsKlasse& position = Belegkette::Position(*gruppe, 0, 0.10, 1000);
                position.SetBezeichnung(
                    QStringLiteral("Posten %1.%2").arg(liste.Gruppen.size()).arg(p));
                position.SetZeigen(true);
            }
        }
        // Summed once, after the last position has its values.
        liste.Summieren();
    }

    QString InAblage(const QString& relativ) const { return QDir(mAblage).filePath(relativ); }
    // What the viewer was given for the file.
    static QString Geoeffnet(const QString& datei) {
        // The canonical path resolves symbolic links, as temporary directories may lie behind one.
        // It is empty for a missing file, so call this only once the file exists.
        return QUrl::fromLocalFile(QFileInfo(datei).canonicalFilePath()).toString();
    }
    static QByteArray Inhalt(const QString& datei) {
        QFile f(datei);
        // A file that cannot be opened gives the same empty bytes as an empty file; check for
        // existence separately where that matters.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Steuersatzrahmen mSaetze;
    // Constructed before SetUp runs, so messages raised during the setup are recorded as well.
    ScriptedDialogsInstaller mDialoge;
    QTemporaryDir mPlatz;
    QString mAblage;
    // Shared with UrlOeffner, so that a test can read the record of what was opened.
    std::shared_ptr<UrlAufzeichner> mViewer;
};

}  // namespace merix::test
