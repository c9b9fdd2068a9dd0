/*
 * Builds the window shared by the ink lists and sends each way of opening an ink through one
 * function. Plus passes key 0, a double click the key tagged on column 0 of the selected row, so
 * the derived list must set that tag when it fills its rows. A save in an editor comes back as a
 * signal and refills the list.
 */
#include "masterdata_editors/Farbenliste.h"

#include <QFont>
#include <vector>

#include "controls/Listenknopf.h"
#include "masterdata_editors/Farbeneditor.h"
#include "platform/Dialogs.h"
#include "platform/gui/Anfangsgroesse.h"
#include "platform/gui/Bevelknopf.h"
#include "platform/gui/Fenstergeometrie.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Listenfeld.h"

namespace merix {

Farbenliste::Farbenliste(const Aufbau& aufbau)
    : Fenster(Rahmenart::Dokument, QString::fromUtf8(aufbau.Titel)),
      mLoeschhinweis(QString::fromUtf8(aufbau.Loeschhinweis)) {
    Anfangsgroesse(*this, QSize(500, 300));
    setFixedSize(500, 300);
    SetMaximierbar(false);

    mListe = new Listenfeld(this);
    mListe->SetName(QString::fromLatin1(aufbau.Listenname));
    mListe->Platzieren(20, 14, 460, 234);
    mListe->SetColumnCount(int(aufbau.Ueberschriften.size()));
    mListe->SetColumnWidths(QString::fromLatin1(aufbau.Spaltenbreiten));
    mListe->SetHasHeading(true);
    int spalte = 0;
    for (const char* ueberschrift : aufbau.Ueberschriften)
        mListe->SetHeading(spalte++, QString::fromUtf8(ueberschrift));
    mListe->SetDefaultRowHeight(20);
    QFont schrift = mListe->font();
    schrift.setPointSize(12);
    mListe->setFont(schrift);
    mListe->SetGridLines(Listenfeld::Gitter::Beide);
    mListe->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mListe->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    AddIndFarbe = Listenknopf(this, "AddIndFarbe", 20, 260, "Plus.bmp");
    DelIndFarbe = Listenknopf(this, "DelIndFarbe", 40, 260, "Minus.bmp");
    DelIndFarbe->SetEnabled(false);

    // An initializer_list does not own its elements, so the columns are copied into a vector that
    // lives as long as the handler.
    mListe->Open = [this, rechts = std::vector<int>(aufbau.Rechtsbuendig)] {
        for (const int spalte : rechts)
            mListe->SetColumnAlignment(spalte, Qt::AlignRight | Qt::AlignVCenter);
    };
    // A press on the headings neither sorts nor selects.
    mListe->MouseDown = [](int, int y) { return y < 16; };
    mListe->Change = [this] { DelIndFarbe->SetEnabled(mListe->ListIndex() >= 0); };
    mListe->DoubleClick = [this] { Liste_DoubleClick(); };
    mListe->CellTextPaint = [this](Zeichnung& g, int zeile, int spalte, int, int) {
        return ZelleZeichnen(g, zeile, spalte);
    };
    AddIndFarbe->Action = [this] { Bearbeiten(0); };
    // The notice is read from a member, because the layout may be gone by the time minus is
    // pressed.
    DelIndFarbe->Action = [this] { Dialogs::Current().MsgBox(mLoeschhinweis); };
}

void Farbenliste::Event_Open() {
    Fenstergeometrie(this);
}

// Without a selected row there is no ink to open.
void Farbenliste::Liste_DoubleClick() {
    const int zeile = mListe->ListIndex();
    if (zeile < 0) return;
    Bearbeiten(mListe->CellTag(zeile, 0).toLongLong());
}

void Farbenliste::Bearbeiten(qint64 schluessel) {
    // Key 0 skips the search, so the open editor of another new ink is not taken for this one. An
    // empty optional equals no key, which passes over windows of other kinds.
    if (schluessel != 0)
        for (Fenster* fenster : Fensterliste::Alle())
            if (Fenster::IstOffen(fenster) && SchluesselVon(fenster) == schluessel) {
                fenster->Show();
                return;
            }
    Fenster* editor = EditorOeffnen(schluessel);
    // Connected before the editor opens, with the list as context, so the link ends when either
    // window is destroyed.
    if (auto* farbeneditor = qobject_cast<Farbeneditor*>(editor))
        connect(farbeneditor, &Farbeneditor::Gespeichert, this,
                [this] { IndFarbenlisteFuellen(); });
    if (editor) editor->Oeffnen();
}

}  // namespace merix
