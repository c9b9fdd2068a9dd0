#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "exchange/Kundenimport.h"
#include "exchange/Kundenimportdatei.h"
#include "platform/Textkodierung.h"
#include "platform/gui/Fenster.h"

class QThread;

namespace merix {

class Ausklappdreieck;
class Beschriftung;
class Druckknopf;
class Fortschrittsbalken;
class Kontrollkaestchen;
class Listenfeld;
class Popupmenue;
class Registerfeld;
class Textfeld;

// The customer import: on the page "Importeinstellungen" the user says how
// the file is read and sees its head split into fields (as many rows, columns
// and characters as a person reads, and how many the file holds); on
// "Feldzuweisungen" the file's columns are assigned to customer, contact and
// number fields by dragging, kept in mapping files, and imported into the
// current client's database.
//
// The import runs on a thread of its own with a connection of its own, in one
// transaction of it, so the program keeps painting and the bar moves while it
// works; whatever must be asked (a file that reads as misread) is asked on
// the event loop before it starts. While it runs everything that would change
// what is imported is disabled, and the window does not close.
class KundenImportFenster : public Fenster {
    Q_OBJECT

  public:
    explicit KundenImportFenster(const QString& importDatei);
    ~KundenImportFenster() override;

    // Asks for the file to import (any file): nullptr when the user cancels,
    // and when the file is too large to be a customer list (the user is told).
    static KundenImportFenster* DateiWaehlen();

    // Reads the file anew with the current settings and refills the sample
    // list and its summary line, which also tells what makes the file read
    // as misread (mixed line ends, records longer than the heading). A file
    // that cannot be read leaves both as they are, and so does one that
    // splits into more records or fields than a customer list holds (the
    // user is told).
    void BeispieleZeigen();
    bool ImportLaeuft() const { return mImportLaeuft; }

    Registerfeld* TabPanel1;
    Beschriftung* StaticText1;
    Popupmenue* pmEncodings;
    Beschriftung* StaticText2;
    Beschriftung* StaticText3;
    Popupmenue* pmZeilen;
    Popupmenue* pmSpalten;
    Textfeld* efFeldTrenner;
    Kontrollkaestchen* cbAnfuehrung;
    Listenfeld* lbMuster;
    Beschriftung* stInformation;
    Listenfeld* lbZuordnung;
    Listenfeld* lbZielfelder;
    Druckknopf* PushButton1;
    Fortschrittsbalken* ProBar;
    Kontrollkaestchen* cbClearfirst;
    Ausklappdreieck* dtDatei;

  protected:
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

  private:
    void CreateControls();
    void Binden();

    void TabPanel1_Change();
    void pmEncodings_Open();
    void pmEncodings_Change();
    void pmEncodings_Close();
    void pmZeilen_Open();
    void pmZeilen_Close();
    void pmSpalten_Open();
    void pmSpalten_Change();
    void pmSpalten_Close();
    void cbAnfuehrung_Open();
    void cbAnfuehrung_Close();
    void lbZuordnung_Open();
    bool lbZielfelder_DragRow(int zeile, Ziehobjekt& objekt);
    void lbZuordnung_DropObject(const Ziehobjekt& objekt);
    void dtDatei_Action();
    void PushButton1_Action();

    void ZuordnungenSpeichern();
    void ZuordnungenLaden();
    // Everything that changes the file's reading or the assignments.
    void EinstellungenFreigeben(bool frei);
    void ImportFertig(const Kundenimport::Importergebnis& ergebnis);
    // Waits for the thread of the run that has ended (or the window's end).
    void LaufBeenden();

    const QString ImportDatei;
    std::optional<Textkodierung> ImportEncoding;
    // The file as last split: the sample list shows its head, the import
    // reads it all.
    Kundenimport::Importtabelle mTabelle;
    // The controls take their stored values one by one as the window opens;
    // the file is read once, when all of them have.
    bool mGeoeffnet = false;
    bool mImportLaeuft = false;
    std::unique_ptr<QThread> mLauf;
};

}  // namespace merix
