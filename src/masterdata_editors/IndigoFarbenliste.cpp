#include "masterdata_editors/IndigoFarbenliste.h"

#include "controls/Farbenlistenzeichner.h"
#include "controls/Listenknopf.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "database/Wertehilfen.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterregister.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

namespace {

constexpr int kDoppelImpression = 3;
constexpr int kGrundfarbe = 4;

bool EditorVorhanden() {
    return Fensterregister::Vorhanden(QString::fromUtf8(Fensterregister::kIndigoFarbenEditor));
}

}  // namespace

IndigoFarbenliste::IndigoFarbenliste()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Indigo-Druckfarben")) {
    Anfangsgroesse(*this, QSize(500, 300));
    setFixedSize(500, 300);
    SetMaximierbar(false);

    lbIndFarben = new Listenfeld(this);
    lbIndFarben->SetName(QStringLiteral("lbIndFarben"));
    lbIndFarben->Platzieren(20, 14, 460, 234);
    lbIndFarben->SetColumnCount(7);
    lbIndFarben->SetColumnWidths(QStringLiteral("*,80,56,30,30,40,46"));
    lbIndFarben->SetHasHeading(true);
    const char* const ueberschriften[] = {"Name", "Preis", "Seiten", "DI", "F", "Min.", "Vorh."};
    for (int spalte = 0; spalte < 7; ++spalte)
        lbIndFarben->SetHeading(spalte, QString::fromUtf8(ueberschriften[spalte]));
    lbIndFarben->SetDefaultRowHeight(20);
    QFont schrift = lbIndFarben->font();
    schrift.setPointSize(12);
    lbIndFarben->setFont(schrift);
    lbIndFarben->SetGridLines(Listenfeld::Gitter::Beide);
    lbIndFarben->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbIndFarben->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    AddIndFarbe = Listenknopf(this, "AddIndFarbe", 20, 260, "Plus.bmp");
    AddIndFarbe->SetEnabled(EditorVorhanden());
    DelIndFarbe = Listenknopf(this, "DelIndFarbe", 40, 260, "Minus.bmp");
    DelIndFarbe->SetEnabled(false);

    lbIndFarben->Open = [this] {
        for (const int spalte : {1, 2, 5, 6})
            lbIndFarben->SetColumnAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    };
    // A press on the headings neither sorts nor selects.
    lbIndFarben->MouseDown = [](int, int y) { return y < 16; };
    lbIndFarben->Change = [this] { DelIndFarbe->SetEnabled(lbIndFarben->ListIndex() >= 0); };
    lbIndFarben->DoubleClick = [this] { lbIndFarben_DoubleClick(); };
    lbIndFarben->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int, int) {
        return lbIndFarben_CellTextPaint(g, zeile, spalte);
    };
    AddIndFarbe->Action = [this] { AddIndFarbe_Action(); };
    DelIndFarbe->Action = [this] { DelIndFarbe_Action(); };
}

void IndigoFarbenliste::Event_Open() {
    Fenstergeometrie(this);
}

void IndigoFarbenliste::Event_Activate() {
    AddIndFarbe->SetEnabled(EditorVorhanden());
    IndFarbenlisteFuellen();
}

void IndigoFarbenliste::IndFarbenlisteFuellen() {
    lbIndFarben->DeleteAllRows();
    const auto farben = Merixmodul::Indigofarben();
    if (!farben) return;
    const QString geldformat = Merixmodul::Waehrungsformat();
    for (const Merixmodul::Indigofarbeintrag& farbe : *farben) {
        lbIndFarben->AddRow(QStringList{
            farbe.Name,
            Format(farbe.Preis, geldformat),
            farbe.Volldrucke,
            Merixmodul::BoolText(farbe.DoubleImp),
            farbe.Grundfarbe,
            farbe.Minimum,
            farbe.Vorrat,
        });
        lbIndFarben->SetCellTag(lbIndFarben->LastIndex(), 0, farbe.ID);
    }
}

void IndigoFarbenliste::lbIndFarben_DoubleClick() {
    const int zeile = lbIndFarben->ListIndex();
    if (zeile < 0) return;
    EditorOeffnen(lbIndFarben->CellTag(zeile, 0).toLongLong());
}

bool IndigoFarbenliste::lbIndFarben_CellTextPaint(Zeichnung& g, int zeile, int spalte) {
    if (spalte == kDoppelImpression) {
        Farbenlistenzeichner::WahrheitZeichnen(g, lbIndFarben->Cell(zeile, spalte));
        return true;
    }
    if (spalte == kGrundfarbe) {
        Farbenlistenzeichner::GrundfarbeZeichnen(g, lbIndFarben->Cell(zeile, spalte),
                                                 lbIndFarben->font());
        return true;
    }
    return false;
}

void IndigoFarbenliste::AddIndFarbe_Action() {
    EditorOeffnen(0);
}

void IndigoFarbenliste::DelIndFarbe_Action() {
    Dialogs::Current().MsgBox(
        QStringLiteral("Druckfarben können hier noch nicht gelöscht werden."));
}

void IndigoFarbenliste::EditorOeffnen(qint64 schluessel) {
    if (Fenster* editor = Fensterregister::Erzeugen(
            QString::fromUtf8(Fensterregister::kIndigoFarbenEditor), QString::number(schluessel)))
        editor->Oeffnen();
}

}  // namespace merix
