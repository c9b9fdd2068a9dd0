#include "masterdata_editors/OffsetFarbenliste.h"

#include "controls/Farbenlistenzeichner.h"
#include "controls/Listenknopf.h"
#include "database/Anwendungswerte.h"
#include "database/Stammdatenlisten.h"
#include "masterdata_editors/OffsetFarbenEditor.h"
#include "platform/Datenbank.h"
#include "platform/Dialogs.h"
#include "platform/SQLiteDatabase.h"
#include "platform/Zahlentext.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

namespace {

constexpr int kGrundfarbe = 3;

void EditorOeffnen(qint64 schluessel) {
    (new OffsetFarbenEditor(schluessel))->Oeffnen();
}

}  // namespace

OffsetFarbenliste::OffsetFarbenliste()
    : Fenster(Rahmenart::Dokument, QStringLiteral("Offset-Druckfarben")) {
    Anfangsgroesse(*this, QSize(500, 300));
    setFixedSize(500, 300);
    SetMaximierbar(false);

    lbODFarben = new Listenfeld(this);
    lbODFarben->SetName(QStringLiteral("lbODFarben"));
    lbODFarben->Platzieren(20, 14, 460, 234);
    lbODFarben->SetColumnCount(4);
    lbODFarben->SetColumnWidths(QStringLiteral("*,100,86,30"));
    lbODFarben->SetHasHeading(true);
    const char* const ueberschriften[] = {"Name", "Preis", "Menge (g)", "F"};
    for (int spalte = 0; spalte < 4; ++spalte)
        lbODFarben->SetHeading(spalte, QString::fromUtf8(ueberschriften[spalte]));
    lbODFarben->SetDefaultRowHeight(20);
    QFont schrift = lbODFarben->font();
    schrift.setPointSize(12);
    lbODFarben->setFont(schrift);
    lbODFarben->SetGridLines(Listenfeld::Gitter::Beide);
    lbODFarben->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbODFarben->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    AddIndFarbe = Listenknopf(this, "AddIndFarbe", 20, 260, "Plus.bmp");
    DelIndFarbe = Listenknopf(this, "DelIndFarbe", 40, 260, "Minus.bmp");
    DelIndFarbe->SetEnabled(false);

    lbODFarben->Open = [this] {
        for (const int spalte : {1, 2})
            lbODFarben->SetColumnAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    };
    // A press on the headings neither sorts nor selects.
    lbODFarben->MouseDown = [](int, int y) { return y < 16; };
    lbODFarben->Change = [this] { DelIndFarbe->SetEnabled(lbODFarben->ListIndex() >= 0); };
    lbODFarben->DoubleClick = [this] { lbODFarben_DoubleClick(); };
    lbODFarben->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int, int) {
        return lbODFarben_CellTextPaint(g, zeile, spalte);
    };
    AddIndFarbe->Action = [] { EditorOeffnen(0); };
    DelIndFarbe->Action = [this] { DelIndFarbe_Action(); };
}

void OffsetFarbenliste::Event_Open() {
    Fenstergeometrie(this);
}

void OffsetFarbenliste::Event_Activate() {
    IndFarbenlisteFuellen();
}

void OffsetFarbenliste::IndFarbenlisteFuellen() {
    lbODFarben->DeleteAllRows();
    const auto farben = Merixmodul::Offsetfarben();
    if (!farben) return;
    const QString geldformat = Merixmodul::Waehrungsformat();
    for (const Merixmodul::Offsetfarbeintrag& farbe : *farben) {
        lbODFarben->AddRow(QStringList{
            farbe.Name,
            Format(farbe.Preis, geldformat),
            // The stored double's own text would read "1000.0".
            farbe.Menge ? Format(*farbe.Menge, QStringLiteral("0.###")) : QString(),
            farbe.Grundfarbe,
        });
        lbODFarben->SetCellTag(lbODFarben->LastIndex(), 0, farbe.ID);
    }
}

// Without a selected row there is no ink to open.
void OffsetFarbenliste::lbODFarben_DoubleClick() {
    const int zeile = lbODFarben->ListIndex();
    if (zeile < 0) return;
    EditorOeffnen(lbODFarben->CellTag(zeile, 0).toLongLong());
}

bool OffsetFarbenliste::lbODFarben_CellTextPaint(Zeichnung& g, int zeile, int spalte) {
    if (spalte != kGrundfarbe) return false;
    Farbenlistenzeichner::GrundfarbeZeichnen(g, lbODFarben->Cell(zeile, spalte),
                                             lbODFarben->font());
    return true;
}

void OffsetFarbenliste::DelIndFarbe_Action() {
    Dialogs::Current().MsgBox(
        QStringLiteral("Löschen von Einheiten ist noch nicht implementiert!"));
}

}  // namespace merix
