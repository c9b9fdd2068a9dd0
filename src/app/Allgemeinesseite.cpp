#include "app/Allgemeinesseite.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <memory>
#include <optional>

#include "app/Einstellungsbausteine.h"
#include "app/Gruppendarstellungsseite.h"
#include "controls/PrefIntegerEF.h"
#include "controls/Schriftenmenue.h"
#include "database/Anwendungswerte.h"
#include "database/Grunddaten.h"
#include "platform/Dialogs.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Druckknopf.h"
#include "platform/gui/Listenfeld.h"
#include "platform/gui/Popupmenue.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"
#include "records/EinheitenListenKlasse.h"

namespace merix {

namespace {

// The rate a VAT field's text gives: its leading number, read with the
// regional decimal separator; nothing for a text that does not begin with one.
std::optional<double> Steuersatz(const QString& text) {
    static const QRegularExpression zahl(QStringLiteral("^\\s*[+-]?([0-9]|[.,][0-9])"));
    if (!zahl.match(text).hasMatch()) return std::nullopt;
    return CDbl(text);
}

// The caption of the font folder button: the folder the fonts come from.
QString Schriftenordnertext() {
    const QString ordner = Merixmodul::Schriftenordner();
    return ordner.isEmpty() ? QStringLiteral("Systemschriften werden verwendet")
                            : QStringLiteral("Schriftordner: ") + QFileInfo(ordner).fileName();
}

// The characters a number pattern gives a meaning to; every other one shows
// as itself, with a backslash before it or not.
bool Musterzeichen(QChar zeichen) {
    return QStringView(u"#0,.%+-;\\").contains(zeichen);
}

// A number pattern as a German reader writes it: "." groups the thousands,
// "," separates the decimals, and a character shown as itself loses its
// backslash: "-###.###.###.##0,00 €".
QString MusterAnzeigen(const QString& muster) {
    QString text;
    for (qsizetype i = 0; i < muster.size(); ++i) {
        const QChar zeichen = muster[i];
        if (zeichen == QLatin1Char('\\') && i + 1 < muster.size()) {
            const QChar woertlich = muster[++i];
            if (Musterzeichen(woertlich)) text += zeichen;
            text += woertlich;
        } else if (zeichen == QLatin1Char(',')) {
            text += QLatin1Char('.');
        } else if (zeichen == QLatin1Char('.')) {
            text += QLatin1Char(',');
        } else {
            text += zeichen;
        }
    }
    return text;
}

// The stored pattern of such a text: the separators as the pattern writes
// them, and every character meant as itself behind a backslash.
QString MusterAusAnzeige(const QString& text) {
    QString muster;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        if (zeichen == QLatin1Char('\\') && i + 1 < text.size()) {
            muster += zeichen;
            muster += text[++i];
        } else if (zeichen == QLatin1Char('.')) {
            muster += QLatin1Char(',');
        } else if (zeichen == QLatin1Char(',')) {
            muster += QLatin1Char('.');
        } else {
            if (!Musterzeichen(zeichen)) muster += QLatin1Char('\\');
            muster += zeichen;
        }
    }
    return muster;
}

}  // namespace

Allgemeinesseite::Allgemeinesseite(QWidget* seite, Steuerelementfeld<Beschriftung>& beschriftungen,
                                   Gruppendarstellungsseite& gruppen)
    : mGruppen(gruppen) {
    int beschriftung = 20;
    int top = 6;
    const auto zeile = [&](const char* text, Steuerelement* feld, int breite) {
        Einstellungsbeschriftung(beschriftungen, seite, beschriftung++, QString::fromUtf8(text),
                                 155, top, 180)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        feld->Platzieren(340, top, breite, 22);
        top += 25;
    };

    pmStandardeinheit = new Popupmenue(seite);
    pmStandardeinheit->SetName(QStringLiteral("pmStandardeinheit"));
    pmStandardeinheit->setToolTip(
        QStringLiteral("Die Standardeinheit wird als Einheit für Druckkalkulationen verwendet."));
    zeile("Standardeinheit:", pmStandardeinheit, 185);
    pmStandardeinheit->Open = [this] {
        pmStandardeinheit->DeleteAllRows();
        if (const auto liste = Merixmodul::Einheitenliste())
            for (const auto& einheit : liste->Werteliste())
                pmStandardeinheit->AddRow(einheit.Wort, einheit.ID);
        const qint64 gespeichert =
            Prefs::PrefGetInteger(QStringLiteral("StandardEinheitenID"), 0, true, false);
        pmStandardeinheit->SetListIndex(-1);
        for (int i = 0; i < pmStandardeinheit->ListCount(); ++i)
            if (pmStandardeinheit->RowTag(i).toLongLong() == gespeichert) {
                pmStandardeinheit->SetListIndex(i);
                break;
            }
    };
    pmStandardeinheit->Close = [this] {
        const int zeile = pmStandardeinheit->ListIndex();
        if (zeile >= 0)
            Prefs::PrefSetInteger(QStringLiteral("StandardEinheitenID"), true, false,
                                  pmStandardeinheit->RowTag(zeile).toLongLong());
    };

    pmGruppenanzeige1 = new Popupmenue(seite);
    pmGruppenanzeige1->SetName(QStringLiteral("pmGruppenanzeige1"));
    zeile("Gruppenanzeige:", pmGruppenanzeige1, 185);
    pmGruppenanzeige1->Open = [this] { GruppenanzeigeFuellen(GespeicherteGruppenanzeige()); };
    pmGruppenanzeige1->Close = [this] {
        if (pmGruppenanzeige1->ListIndex() >= 0)
            Prefs::PrefSetString(QStringLiteral("StandardgruppenAnzeige"), true, false,
                                 pmGruppenanzeige1->Text());
    };

    efMWSTvoll = Steuersatzfeld(seite, "efMWSTvoll", &Merixmodul::Vollsteuersatz,
                                &Merixmodul::SetVollsteuersatz, "Vollsteuersatz");
    zeile("Umsatzsteuer:", efMWSTvoll, 60);
    efMWSTred = Steuersatzfeld(seite, "efMWSTred", &Merixmodul::ReduzierterSteuersatz,
                               &Merixmodul::SetReduzierterSteuersatz, "ReduzierterSteuersatz");
    zeile("Red. Ust:", efMWSTred, 60);

    // Texts taken as typed: loaded at opening, stored at every close.
    const auto textfeld = [&](Textfeld** feld, const char* name, const char* text,
                              const char* schluessel, const QString& vorgabe) {
        *feld = new Textfeld(seite);
        Textfeld* f = *feld;
        f->SetName(QString::fromLatin1(name));
        zeile(text, f, 185);
        Texteinstellung(*f, schluessel, vorgabe);
    };
    textfeld(&tfZahlungsziel, "tfZahlungsziel", "Std. Zahlungsziel:", "StandardZahlungsziel",
             QStringLiteral("Zahlbar bis <Q07> ohne Abzug."));
    bbSchriftart = Schriftknopf(seite, "bbSchriftart", "PDFStandardschriftart");
    zeile("Standardschrift:", bbSchriftart, 185);
    // The money patterns show as a German reader writes them; a pattern left
    // as shown is stored as it was read.
    const auto musterfeld = [&](Textfeld** feld, const char* name, const char* text,
                                const char* schluessel, const QString& vorgabe) {
        textfeld(feld, name, text, schluessel, vorgabe);
        Textfeld* f = *feld;
        const QString key = QString::fromLatin1(schluessel);
        auto gelesen = std::make_shared<QString>();
        f->Open = [f, key, vorgabe, gelesen] {
            *gelesen = Prefs::PrefGetString(key, vorgabe, true, false);
            f->SetText(MusterAnzeigen(*gelesen));
        };
        f->Close = [f, key, gelesen] {
            Prefs::PrefSetString(
                key, true, false,
                f->Text() == MusterAnzeigen(*gelesen) ? *gelesen : MusterAusAnzeige(f->Text()));
        };
    };
    musterfeld(&tfWaehrungsformat, "tfWaehrungsformat", "Währungsformat:", "Waehrungsformat",
               QString::fromUtf8("-###,###,###,##0.00\\ \\€"));
    musterfeld(&tfBruchwaehrung, "tfBruchwaehrung", "Bruchwährung:", "Bruchwaehrung",
               QString::fromUtf8("-###,###,###,##0.00##\\ \\€"));

    const auto deckung = [&](const char* name, const char* text, const char* schluessel) {
        auto* feld = Zahleneinstellung<PrefIntegerEF>(seite, name, schluessel, 10, "##0\\ \\%");
        zeile(text, feld, 60);
        return feld;
    };
    ptFarbdeckung =
        deckung("ptFarbdeckung", "Standard Farbdeckung Indigo:", "StandardFarbdeckungIndigo");
    ptFarbdeckung1 =
        deckung("ptFarbdeckung1", "Standard Farbdeckung LfP:", "StandardFarbdeckungLfP");
    ptFarbdeckung2 =
        deckung("ptFarbdeckung2", "Standard Farbdeckung Offset:", "StandardFarbdeckungOffset");

    pbSchriftenordner = new Druckknopf(seite);
    pbSchriftenordner->SetName(QStringLiteral("pbSchriftenordner"));
    pbSchriftenordner->Platzieren(165, top + 2, 360, 24);
    pbSchriftenordner->Open = [this] { pbSchriftenordner->SetCaption(Schriftenordnertext()); };
    pbSchriftenordner->Action = [this] { pbSchriftenordner_Action(); };
}

Textfeld* Allgemeinesseite::Steuersatzfeld(QWidget* seite, const char* name, double (*satz)(),
                                           void (*setzen)(double), const char* schluessel) {
    auto* feld = new Textfeld(seite);
    feld->SetName(QString::fromLatin1(name));
    feld->setAlignment(Qt::AlignRight);
    const QString key = QString::fromLatin1(schluessel);
    feld->Open = [feld, satz] { feld->SetText(StrRegional(satz())); };
    // A text that is no number would make the rate 0 on every later document:
    // it is refused when the field is left, and never stored.
    feld->LostFocus = [feld, satz] {
        if (Steuersatz(feld->Text())) return;
        Dialogs::Current().MsgBox(
            QStringLiteral("„%1“ ist kein Steuersatz. Geben Sie den Satz in Prozent ein.")
                .arg(feld->Text()));
        feld->SetText(StrRegional(satz()));
    };
    feld->Close = [feld, setzen, satz, key] {
        const auto wert = Steuersatz(feld->Text());
        if (!wert) return;
        setzen(*wert);
        Prefs::PrefSetDouble(key, true, false, satz());
    };
    return feld;
}

void Allgemeinesseite::pbSchriftenordner_Action() {
    if (Merixmodul::Schriftenordner().isEmpty()) {
        Prefs::PrefSetFolderItem(QStringLiteral("FontFolder"), true, false,
                                 Dialogs::Current().SelectFolder(DialogCaptions(), QString()));
    } else {
        Prefs::PrefRemove(QStringLiteral("FontFolder"), true, false);
    }
    pbSchriftenordner->SetCaption(Schriftenordnertext());
    // The catalogue and the font menus are read again together, so that the
    // menus offer exactly the fonts the output finds.
    PDFfontModul::SchriftenlisteEinlesen();
}

QString Allgemeinesseite::GespeicherteGruppenanzeige() {
    return Prefs::PrefGetString(QStringLiteral("StandardgruppenAnzeige"), {}, true, false);
}

void Allgemeinesseite::GruppenanzeigeFuellen(const QString& gewaehlt) {
    pmGruppenanzeige1->DeleteAllRows();
    // The names the group display list shows: read once, and a failed
    // read reported once.
    mGruppen.EinmalFuellen();
    for (int i = 0; i < mGruppen.lbGruppendarstellungen->ListCount(); ++i)
        pmGruppenanzeige1->AddRow(mGruppen.lbGruppendarstellungen->Cell(i, 0));
    pmGruppenanzeige1->SetListIndex(-1);
    for (int i = 0; i < pmGruppenanzeige1->ListCount(); ++i)
        if (pmGruppenanzeige1->List(i).compare(gewaehlt, Qt::CaseInsensitive) == 0) {
            pmGruppenanzeige1->SetListIndex(i);
            break;
        }
}

}  // namespace merix
