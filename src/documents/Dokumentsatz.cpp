/*
 * Lays out a document in two stages: Satzblock turns each group into a template with a height,
 * then Setzen places the templates down the pages between the form's own blocks. The lists of
 * groups, templates and heights run in parallel and are joined by index. A page must be open
 * before the templates are made, and Nachsetzen follows the last EndPage. Schreiben puts a writer
 * and its file around this run; the remaining functions word the messages about cut groups and
 * missing forms.
 */
#include "documents/Dokumentsatz.h"

#include "documents/PDFGruppenformat.h"
#include "platform/Dialogs.h"

namespace merix::Dokumentsatz {

void Satzblock(Formularschreiber& schreiber, const QString& formularcode, const Satzgruppe& gruppe,
               Werte& werte, qint64 gruppenindex, std::vector<qint64>& vorlagen,
               std::vector<double>& hoehen) {
    // Read afresh for every group: an editor may have saved it meanwhile.
    const PDFGruppenformat format(gruppe.Anzeige(), formularcode);
    format.Satzblock(schreiber, gruppe, werte, gruppenindex, vorlagen, hoehen);
}

void Satzblock(Formularschreiber& schreiber, const QString& formularcode,
               const Gruppenliste& gruppen, Werte& werte, std::vector<qint64>& vorlagen,
               std::vector<double>& hoehen) {
    // The position in the list is handed on as gruppenindex, and the order of the calls keeps
    // vorlagen[i] and hoehen[i] belonging to gruppen[i].
    for (std::size_t i = 0; i < gruppen.size(); ++i)
        Satzblock(schreiber, formularcode, *gruppen[i], werte, qint64(i), vorlagen, hoehen);
}

namespace {

// y grows upwards and a template is as large as the page, so it is shifted by the distance between
// y and the page's top edge: on a page 842 high, y = 700 gives an offset of -142.
void Platzieren(Formularschreiber& schreiber, qint64 vorlage, double y) {
    schreiber.PlaceTemplate(vorlage, 0, y - schreiber.GetPageHeight(), schreiber.GetPageWidth(),
                            schreiber.GetPageHeight());
}

}  // namespace

Platzierung GruppePlatzieren(Formularschreiber& schreiber, qint64 vorlage, double hoehe, double y,
                             double unten) {
    // With y = 300, hoehe = 250 and unten = 60 the group would end at 50, below the limit, so a
    // page change is considered.
    if (y - hoehe < unten) {
        // A group no page can hold is not moved off a page whose list area
        // is still empty: it would only leave that page blank.
        const bool zuHoch = hoehe > schreiber.Kopfkante(false, 0) - unten;
        if (!(zuHoch && y >= schreiber.TopBorder())) {
            schreiber.Seitenwechsel();
            // Taken after the change, so that y belongs to the new page.
            y = schreiber.TopBorder();
        }
    }
    if (y - hoehe >= unten) {
        Platzieren(schreiber, vorlage, y);
        return {y - hoehe, false};
    }
    // Whatever runs below the list area would print over the page's foot.
    const QRectF ausschnitt(0, unten, schreiber.GetPageWidth(), schreiber.GetPageHeight() - unten);
    schreiber.PlaceTemplateClipped(vorlage, 0, y - schreiber.GetPageHeight(),
                                   schreiber.GetPageWidth(), schreiber.GetPageHeight(), ausschnitt);
    return {unten, true};
}

QStringList Setzen(Formularschreiber& schreiber, const std::shared_ptr<PDFFormularformat>& formular,
                   Werte& werte, const Gruppenliste& gruppen, bool mitKopfbogen,
                   bool eineGruppeJeSeite) {
    schreiber.Eigenformular = formular;
    schreiber.MitKopfbogen = mitKopfbogen;
    QStringList abgeschnitten;
    // k links a template back to its group, whose name is noted when it was cut; the returned y is
    // where the next group starts.
    auto gruppeSetzen = [&](std::size_t k, qint64 vorlage, double hoehe, double y, double unten) {
        const Platzierung platz = GruppePlatzieren(schreiber, vorlage, hoehe, y, unten);
        if (platz.Abgeschnitten) abgeschnitten << gruppen[k]->Name();
        return platz.Y;
    };
    auto seiteBeginnen = [&] {
        schreiber.Append();
        if (mitKopfbogen) schreiber.UseKopfbogen(-1);
        schreiber.SetLineCapStyle(2);
    };

    // Without groups the delivery note is one ordinary page.
    if (!eineGruppeJeSeite || gruppen.empty()) {
        // The job ticket is a following sheet from its first page on.
        const bool erste = formular->Name.compare(QLatin1String("AZ"), Qt::CaseInsensitive) != 0;
        seiteBeginnen();
        // Read once on the first page and kept as the lower limit for the pages that Seitenwechsel
        // adds later.
        const double unten = schreiber.Getbottom();
        formular->Grundsatz(schreiber, erste, werte);
        double y = formular->VorSatz(schreiber, erste, werte);
        std::vector<qint64> vorlagen;
        std::vector<double> hoehen;
        // The groups are rendered before the first is placed, because GruppePlatzieren needs the
        // finished height to decide on a page change.
        Satzblock(schreiber, formular->Name, gruppen, werte, vorlagen, hoehen);
        for (std::size_t k = 0; k < vorlagen.size(); ++k)
            y = gruppeSetzen(k, vorlagen[k], hoehen[k], y, unten);
        // The page count is asked after the groups are placed: the second argument is true only if
        // they caused no page change.
        formular->NachSatz(schreiber, schreiber.GetPageCount() == 1, werte, y);
        schreiber.EndPage();
        // Comes after the last page is closed, since the number of pages is not settled earlier.
        schreiber.Nachsetzen(werte);
        return abgeschnitten;
    }

    // The templates are page-sized: they need a page to take the size from.
    std::vector<qint64> vorlagen;
    std::vector<double> hoehen;
    double unten = 0;
    for (std::size_t k = 0; k < gruppen.size(); ++k) {
        seiteBeginnen();
        // The first page serves to render the templates of the whole list at once; the later
        // rounds only pick their own by k, so a second call would append duplicates.
        if (k == 0) {
            unten = schreiber.Getbottom();
            Satzblock(schreiber, formular->Name, gruppen, werte, vorlagen, hoehen);
        }
        formular->Grundsatz(schreiber, true, werte);
        const double y = formular->VorSatz(schreiber, true, werte);
        // A group that does not fit below the text before the list can still change the page here,
        // so the document may have more pages than groups.
        const double ende = gruppeSetzen(k, vorlagen[k], hoehen[k], y, unten);
        formular->NachSatz(schreiber, schreiber.GetPageCount() == 1, werte, ende);
        schreiber.EndPage();
    }
    schreiber.Nachsetzen(werte);
    return abgeschnitten;
}

Ergebnis Schreiben(const QString& datei, const std::shared_ptr<PDFFormularformat>& formular,
                   Werte& werte, const Gruppenliste& gruppen, bool mitKopfbogen,
                   bool eineGruppeJeSeite) {
    Formularschreiber schreiber;
    schreiber.CreateNewPDF(datei);
    Ergebnis ergebnis;
    ergebnis.AbgeschnitteneGruppen =
        Setzen(schreiber, formular, werte, gruppen, mitKopfbogen, eineGruppeJeSeite);
    // The list of cut groups is filled even if closing the file fails; callers must look at
    // Geschrieben first.
    ergebnis.Geschrieben = schreiber.CloseFile();
    return ergebnis;
}

void AbgeschnitteneMelden(const QStringList& gruppen) {
    QStringList gemeldet;
    for (const QString& name : gruppen) {
        // Two different groups of the same name share one message.
        if (gemeldet.contains(name)) continue;
        gemeldet << name;
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Gruppe „%1“ ist länger als eine Seite und wurde abgeschnitten.")
                .arg(name));
    }
}

QString Dokumentart(const QString& formularcode) {
    static const struct {
        const char* Code;
        const char* Art;
    } kArten[] = {
        {"AG", "Angebote"},
        {"AB", "Auftragsbestätigungen"},
        {"LS", "Lieferscheine"},
        {"AZ", "Auftragszettel"},
        {"RG", "Rechnungen"},
        {"GS", "Gutschriften"},
        {"Kundenstammblatt", "Kundenstammblätter"},
    };
    // Letter case is ignored, so "ag" also gives "Angebote". The plural needs fromUtf8 because of
    // its umlauts, while the codes are plain ASCII.
    for (const auto& art : kArten)
        if (formularcode.compare(QLatin1String(art.Code), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(art.Art);
    return formularcode;
}

void FehlendeVorlagenMelden(const QString& formularcode, const Gruppenliste& gruppen) {
    QString meldung = QStringLiteral(
                          "Für %1 (%2) ist noch kein Formular gespeichert; ohne "
                          "Formular wird kein Dokument geschrieben.")
                          .arg(Dokumentart(formularcode), formularcode);
    QStringList ohneFormat;
    for (const Satzgruppe* gruppe : gruppen) {
        // The quotation marks are part of the entry, so joining two names gives „A“, „B“ without
        // further work.
        const QString name = QStringLiteral("„%1“").arg(gruppe->Name());
        // The list is searched first, which spares another look into the database for a name
        // already noted.
        if (!ohneFormat.contains(name) &&
            !PDFGruppenformat::Gespeichert(gruppe->Anzeige(), formularcode))
            ohneFormat << name;
    }
    if (ohneFormat.size() == 1)
        meldung += QStringLiteral(" Auch für die Gruppe %1 ist kein Gruppenformat gespeichert.")
                       .arg(ohneFormat.front());
    else if (!ohneFormat.isEmpty())
        meldung += QStringLiteral(" Auch für die Gruppen %1 ist kein Gruppenformat gespeichert.")
                       .arg(ohneFormat.join(QStringLiteral(", ")));
    // A new client file has none of either: the user learns where they are made.
    meldung += QStringLiteral(" Formulare legen Sie unter „Einstellungen › Druckvorgaben“ an.");
    if (!ohneFormat.isEmpty())
        meldung += QStringLiteral(
            " Gruppenformate legen Sie unter „Einstellungen › Gruppendarstellungen“ an.");
    Dialogs::Current().MsgBox(meldung);
}

}  // namespace merix::Dokumentsatz
