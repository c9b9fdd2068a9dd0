/*
 * Builds three frames, for headings, field labels and field contents, with a font button and a
 * size field in each, and a checkbox below them. Four local helpers create the controls, so the
 * lines after them mostly supply names, preference keys, defaults and positions. The headings
 * frame also has the bar settings, where one checkbox governs another and the colour picker. The
 * picker loads and saves its colour in handlers set here.
 */
#include "app/Listenformatseite.h"

#include <QFontDatabase>

#include "app/Einstellungsbausteine.h"
#include "controls/ColSelectRect.h"
#include "controls/PrefBooleanCB.h"
#include "controls/PrefIntegerEF.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Gruppenrahmen.h"
#include "preferences/Prefs.h"

namespace merix {

Listenformatseite::Listenformatseite(QWidget* seite,
                                     Steuerelementfeld<Beschriftung>& beschriftungen) {
    const auto rahmen = [&](const char* name, const char* text, int top, int hoehe) {
        auto* gruppe = new Gruppenrahmen(seite);
        gruppe->SetName(QString::fromLatin1(name));
        gruppe->Platzieren(165, top, 360, hoehe);
        gruppe->SetCaption(QString::fromUtf8(text));
        return gruppe;
    };
    // Uses the row's top to form the label's index, 40 + top, while schriftzeile takes the number
    // after it. The row at 30 thus gets 70 for the size and 71 for the font, the row at 126 gets
    // 166 and 167. Two rows whose tops differ by just 1 would share an index.
    const auto groesse = [&](QWidget* eltern, const char* name, const char* schluessel,
                             qint64 vorgabe, int top) {
        Einstellungsbeschriftung(beschriftungen, eltern, 40 + top, QString::fromUtf8("Größe:"), 380,
                                 top, 50);
        auto* feld = Zahleneinstellung<PrefIntegerEF>(eltern, name, schluessel, vorgabe, "###0");
        feld->Platzieren(430, top, 50, 22);
        return feld;
    };
    // Returns the box without a position; the caller has to place it.
    const auto kaestchen = [&](QWidget* eltern, const char* name, const char* text,
                               const char* schluessel, bool vorgabe) {
        auto* box = new PrefBooleanCB(eltern);
        box->SetName(QString::fromLatin1(name));
        box->SetCaption(QString::fromUtf8(text));
        box->setFont(QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont));
        box->Prefname = QString::fromLatin1(schluessel);
        box->Default = vorgabe;
        return box;
    };
    // Creates the left half of a row and stores the button in the member that knopf points to. The
    // right half comes from groesse, which must be given the same top to stand on the same line.
    const auto schriftzeile = [&](QWidget* eltern, Bevelknopf** knopf, const char* name,
                                  const char* schluessel, int top) {
        Einstellungsbeschriftung(beschriftungen, eltern, 40 + top + 1,
                                 QStringLiteral("Schriftart:"), 175, top, 70);
        *knopf = Schriftknopf(eltern, name, schluessel);
        (*knopf)->Platzieren(250, top, 125, 22);
    };

    GroupBox5 = rahmen("GroupBox5", "Überschriften", 8, 90);
    schriftzeile(GroupBox5, &bbUeberschriftart, "bbUeberschriftart", "ReportUeberschriftart", 30);
    piefUeberschriftengroesse =
        groesse(GroupBox5, "piefUeberschriftengroesse", "Ueberschriftgrad", 14, 30);
    cbUeberschriftenbalken =
        kaestchen(GroupBox5, "cbUeberschriftenbalken", "Balken", "UeberschriftenAufBalken", true);
    cbUeberschriftenbalken->Platzieren(250, 62, 80, 20);
    cbUeberschriftennegativ = kaestchen(GroupBox5, "cbUeberschriftennegativ", "Negativ",
                                        "UeberschriftenNegativDarstellen", true);
    cbUeberschriftennegativ->Platzieren(335, 62, 80, 20);
    // This box and the colour picker start as if the bar were switched off; the Action handler of
    // the bar's box sets them by its value.
    cbUeberschriftennegativ->SetEnabled(false);
    Ueberschriftenbalkenfarbwaehler = new ColSelectRect(GroupBox5);
    Ueberschriftenbalkenfarbwaehler->SetName(QStringLiteral("Ueberschriftenbalkenfarbwaehler"));
    Ueberschriftenbalkenfarbwaehler->Platzieren(430, 62, 40, 20);
    // Has to be set before Open runs, which passes the current value on as the default: without a
    // stored colour the picker keeps this grey.
    Ueberschriftenbalkenfarbwaehler->SetValue(QColor(0x99, 0x99, 0x99));
    Ueberschriftenbalkenfarbwaehler->SetVisible(false);
    Ueberschriftenbalkenfarbwaehler->Open = [this] {
        Ueberschriftenbalkenfarbwaehler->SetValue(
            Prefs::PrefGetColor(QStringLiteral("Ueberschriftenbalkenfarbe"),
                                Ueberschriftenbalkenfarbwaehler->Value(), true, false));
    };
    // Saves the colour even while the picker is hidden, so that it is still there when the bar is
    // switched on again.
    Ueberschriftenbalkenfarbwaehler->Close = [this] {
        Prefs::PrefSetColor(QStringLiteral("Ueberschriftenbalkenfarbe"), true, false,
                            Ueberschriftenbalkenfarbwaehler->Value());
    };
    // Changes just whether the two can be used or seen. The tick of the negative box and the
    // chosen colour stay as they are.
    cbUeberschriftenbalken->Action = [this] {
        cbUeberschriftennegativ->SetEnabled(cbUeberschriftenbalken->Value());
        Ueberschriftenbalkenfarbwaehler->SetVisible(cbUeberschriftenbalken->Value());
    };

    // Tops count from the page here too: this frame reaches from 104 to 164, and its row at 126
    // with a height of 22 ends at 148. Moving a frame means moving its rows with it, which also
    // changes their label indexes.
    GroupBox6 = rahmen("GroupBox6", "Feld- / Spaltenbezeichner", 104, 60);
    schriftzeile(GroupBox6, &bbFeldbezeichnerschriftart, "bbFeldbezeichnerschriftart",
                 "Feldbezeichnerschriftart", 126);
    piefFeldbezeichnerSchriftgrad =
        groesse(GroupBox6, "piefFeldbezeichnerSchriftgrad", "Feldbezeichnerschriftgrad", 9, 126);

    GroupBox7 = rahmen("GroupBox7", "Inhalte/Daten", 170, 60);
    schriftzeile(GroupBox7, &bbFelderschriftart, "bbFelderschriftart", "Feldinhalteschriftart",
                 192);
    piefFelderschriftgrad =
        groesse(GroupBox7, "piefFelderschriftgrad", "Felderschriftgrad", 9, 192);

    // A child of the page itself, placed at 240, below the last frame, which ends at 230.
    cbBehalteListenformate = kaestchen(seite, "cbBehalteListenformate", "Listenformate behalten",
                                       "ListenformatierungenBeibehalten", false);
    cbBehalteListenformate->Platzieren(175, 240, 250, 20);
}

}  // namespace merix
