/*
 * Builds the settings page for letterheads and document forms and stores a chosen letterhead in
 * the preferences. Both kinds of button sit in control arrays, where the index carries the
 * meaning: the letterhead slot, or the row of the form table. A letterhead button leads through
 * the file dialog to KopfbogenSpeichern, which tests the file before it writes, and the caption is
 * then read back from the preferences. A form button only opens the form editor for its document
 * kind.
 */
#include "app/Druckvorgabenseite.h"

#include <QFile>
#include <QFileInfo>
#include <array>

#include "app/Einstellungsbausteine.h"
#include "database/Dateitypen.h"
#include "documents/gui/PDFXMLEditor.h"
#include "platform/Dialogs.h"
#include "platform/PdfPruefung.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// The document kinds of bbSeitenwahl, in index order.
const std::array<std::pair<const char*, const char*>, 6> kFormulare{{
    {"Angebot...", "AG"},
    {"Auftragsbestätigung...", "AB"},
    {"Auftragstasche...", "AZ"},
    {"Lieferschein...", "LS"},
    {"Rechnung...", "RG"},
    {"Gutschrift...", "GS"},
}};

QString Kopfbogenschluessel(int slot) {
    return QStringLiteral("Kopfbogenpdf%1").arg(slot);
}

// Only whether the stored text is empty decides the caption, so the PDF is not decoded or tested
// again here.
QString Kopfbogenbeschriftung(int slot) {
    return Prefs::PrefGetString(Kopfbogenschluessel(slot), {}, true, false).isEmpty()
               ? QStringLiteral("Bitte eine PDF-Seite auswählen!")
               : QStringLiteral("Definiert");
}

}  // namespace

Druckvorgabenseite::Druckvorgabenseite(QWidget* seite,
                                       Steuerelementfeld<Beschriftung>& beschriftungen) {
    for (int slot = 0; slot < 2; ++slot) {
        // Slot 0 sits at 14 and slot 1 at 48. Their labels take the indexes 3 and 4 of the array
        // that all settings pages share, so these numbers belong to this page.
        const int top = 14 + slot * 34;
        Einstellungsbeschriftung(beschriftungen, seite, 3 + slot,
                                 QStringLiteral("Kopfbogen %1:").arg(slot + 1), 170, top + 2, 90);
        auto* knopf = new Bevelknopf(seite);
        knopf->Platzieren(265, top, 260, 24);
        bbKopfbogen.Hinzufuegen(slot, knopf);
    }
    for (int index = 0; index < int(kFormulare.size()); ++index) {
        auto* knopf = new Bevelknopf(seite);
        knopf->Platzieren(170, 100 + index * 32, 355, 26);
        knopf->SetCaption(QString::fromUtf8(kFormulare[size_t(index)].first));
        bbSeitenwahl.Hinzufuegen(index, knopf);
    }
    bbKopfbogen.Binden([this](Bevelknopf& knopf) {
        // The caption is read when the button opens, not when it is made. The Action handler below
        // keeps this, so the page object must live at its address as long as the buttons can raise
        // events.
        knopf.Open = [&knopf] { knopf.SetCaption(Kopfbogenbeschriftung(knopf.Index())); };
        knopf.Action = [this, &knopf] { bbKopfbogen_Action(knopf); };
    });
    // Above this modal window the form editor is shown modally itself, so
    // that it takes input; the settings wait until it has closed.
    bbSeitenwahl.Binden([](Bevelknopf& knopf) {
        knopf.Action = [&knopf] {
            FormulareditorOeffnen(QString::fromLatin1(kFormulare.at(size_t(knopf.Index())).second));
        };
    });
}

void Druckvorgabenseite::bbKopfbogen_Action(Bevelknopf& knopf) {
    const QString datei =
        Dialogs::Current().OpenFile({Dateitypen::DateitypPDF()}, DialogCaptions(), QString());
    if (datei.isEmpty()) return;
    if (KopfbogenSpeichern(knopf.Index(), datei))
        knopf.SetCaption(Kopfbogenbeschriftung(knopf.Index()));
}

bool Druckvorgabenseite::KopfbogenSpeichern(int slot, const QString& datei) {
    // Every document printed with a letterhead reads it, so a file that is
    // no PDF, or one so large that the client database swells, is refused
    // here rather than failing each print.
    QFile pdf(datei);
    // Tested before the file is read, so a huge file never gets into memory. Exactly 10485760
    // bytes still pass. A file that does not exist has size 0, passes here and is refused when it
    // cannot be opened.
    if (pdf.size() > kGroessterKopfbogen) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Datei „%1“ ist größer als %2 MB und kann nicht als Kopfbogen "
                           "verwendet werden.")
                .arg(QFileInfo(datei).fileName())
                .arg(kGroessterKopfbogen / (1024 * 1024)));
        return false;
    }
    if (!pdf.open(QIODevice::ReadOnly)) {
        Dialogs::Current().MsgBox(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2")
                                      .arg(QFileInfo(datei).fileName(), pdf.errorString()));
        return false;
    }
    const QByteArray inhalt = pdf.readAll();
    // The size is tested again on the bytes really read, since the file can have grown since the
    // first test. A page count that cannot be found counts as 0 and is refused like a PDF without
    // pages.
    if (inhalt.size() > kGroessterKopfbogen || PdfSeitenzahl(inhalt).value_or(0) < 1) {
        Dialogs::Current().MsgBox(
            QStringLiteral("Die Datei „%1“ ist keine lesbare PDF-Datei und kann nicht als "
                           "Kopfbogen verwendet werden.")
                .arg(QFileInfo(datei).fileName()));
        return false;
    }
    const QByteArray base64 = inhalt.toBase64();
    QStringList zeilen;
    // Cuts the Base64 text into lines of 76 characters; the last may be shorter. For example, 100
    // bytes give 136 characters, stored as lines of 76 and 60 with one line feed between them and
    // none at the end.
    for (qsizetype anfang = 0; anfang < base64.size(); anfang += 76)
        zeilen << QString::fromLatin1(base64.mid(anfang, 76));
    Prefs::PrefSetString(Kopfbogenschluessel(slot), true, false, zeilen.join(QLatin1Char('\n')));
    return true;
}

}  // namespace merix
