/*
 * Lays out six number fields and ties them to their preferences by index: the rows of the
 * constructor's table, the entries of kListenbereich and the indexes in efListengeometrie must
 * keep the same order. A field reads points on Open and shows millimetres, drops the unit while it
 * has the focus, puts it back afterwards and writes points on Close. The text of the field is the
 * sole store of the value in between.
 */
#include "app/Listenbereichseite.h"

#include <array>

#include "app/Einstellungsbausteine.h"
#include "documents/Masseinheiten.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Gruppenrahmen.h"
#include "platform/gui/Textfeld.h"
#include "preferences/Prefs.h"

namespace merix {

namespace {

// The list area of printed documents, by the index of its field.
struct Listenmass {
    const char* Schluessel;
    // The default where no value is stored, converted to points before use: at 72 points to the
    // inch, 20 mm are about 56.7 points.
    double Millimeter;
};
const std::array<Listenmass, 6> kListenbereich{{
    {"ListenbereichLinkerRand", 20},
    {"ListenbereichSatzbreite", 180},
    {"ListenbereichObererRand1", 110},
    {"ListenbereichSatzhoehe1", 170},
    {"ListenbereichObererRand2", 20},
    {"ListenbereichSatzhoehe2", 260},
}};
// The backslashes make the blank and both letters literal text after the two decimals.
const QString kMillimeterformat = QStringLiteral("###0.00\\ \\m\\m");

}  // namespace

Listenbereichseite::Listenbereichseite(QWidget* seite,
                                       Steuerelementfeld<Beschriftung>& beschriftungen) {
    GroupBox3 = new Gruppenrahmen(seite);
    GroupBox3->SetName(QStringLiteral("GroupBox3"));
    GroupBox3->Platzieren(165, 80, 360, 80);
    GroupBox3->SetCaption(QStringLiteral("Erste Seite"));
    GroupBox4 = new Gruppenrahmen(seite);
    GroupBox4->SetName(QStringLiteral("GroupBox4"));
    GroupBox4->Platzieren(165, 170, 360, 80);
    GroupBox4->SetCaption(QStringLiteral("Folgeseiten"));

    const struct {
        QWidget* eltern;
        const char* text;
        int top;
    } zeilen[] = {
        {seite, "Linker Rand:", 14},      {seite, "Satzbreite:", 44},
        {GroupBox3, "Oberer Rand:", 100}, {GroupBox3, "Satzhöhe:", 128},
        {GroupBox4, "Oberer Rand:", 190}, {GroupBox4, "Satzhöhe:", 218},
    };
    for (int index = 0; index < int(std::size(zeilen)); ++index) {
        const auto& zeile = zeilen[index];
        // Labels take the indexes 5 to 10, fields 0 to 5: the first page's top margin has field 2
        // and label 7.
        Einstellungsbeschriftung(beschriftungen, zeile.eltern, 5 + index,
                                 QString::fromUtf8(zeile.text), 180, zeile.top, 110);
        auto* feld = new Textfeld(zeile.eltern);
        feld->Platzieren(300, zeile.top, 100, 22);
        feld->setAlignment(Qt::AlignRight);
        efListengeometrie.Hinzufuegen(index, feld);
    }

    efListengeometrie.Binden([](Textfeld& feld) {
        // Looks the entry up by the field's index at the time of the call; at() throws for an
        // index without an entry.
        const auto mass = [&feld] { return kListenbereich.at(size_t(feld.Index())); };
        feld.Open = [&feld, mass] {
            const double punkte =
                Prefs::PrefGetDouble(QString::fromLatin1(mass().Schluessel),
                                     Merixmodul::MillimeterZuPunkt(mass().Millimeter), true, false);
            feld.SetText(Format(Merixmodul::PunktZuMillimeter(punkte), kMillimeterformat));
        };
        // Leaves the bare number, selected, so that typing replaces it without touching a unit.
        feld.GotFocus = [&feld] {
            feld.SetText(StrRegional(CDbl(feld.Text())));
            feld.selectAll();
        };
        feld.LostFocus = [&feld] { feld.SetText(Format(CDbl(feld.Text()), kMillimeterformat)); };
        // Reads the text back, with or without the unit. What the two decimals cut off is lost: a
        // stored value equal to 110.004 mm goes back as 110.00 mm.
        feld.Close = [&feld, mass] {
            Prefs::PrefSetDouble(QString::fromLatin1(mass().Schluessel), true, false,
                                 Merixmodul::MillimeterZuPunkt(CDbl(feld.Text())));
        };
    });
}

}  // namespace merix
