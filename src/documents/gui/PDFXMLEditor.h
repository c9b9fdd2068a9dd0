#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Dictionary.h"
#include "platform/gui/Fenster.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class ccBlockgeometrie;
class ccTextbasisformate;
class Druckknopf;
class Geometrieraster;
class Helpbutton;
class Kontrollkaestchen;
class Listenfeld;
class PDFFormularformat;
class PDFTabellenzeile;
class PDFTextBlock;
class PDFTextRect;
class PDFVolltabelle;
class Popupmenue;
class Registerfeld;
class Textbereich;
class Textfeld;
namespace Merixmodul {
class VariablenFormatierung;
}

// The editor of one document form ("AG", "AB", "AZ", "LS", "RG", "GS",
// "Kundenstammblatt"): its texts before and after the position list, its
// tables there, its fixed blocks of the first and following pages, a test
// page with sample values, and the form file. Every edit goes at once into
// MeinObjekt; closing stores the form, and a close whose store failed is
// refused so that the edits survive. It keeps no changed flag.
class PDFXMLEditor : public Fenster {
    Q_OBJECT

  public:
    explicit PDFXMLEditor(const QString& code, Rahmenart art = Rahmenart::Dokument);
    ~PDFXMLEditor() override;

    // The window title of a form code (letter case ignored), or "Untitled".
    static QString Titel(const QString& code);

    std::shared_ptr<PDFFormularformat> MeinObjekt;
    std::shared_ptr<const Dictionary<QString>> Beispieldaten;

    Druckknopf* pbTest;
    Registerfeld* TabPanel1;
    Popupmenue* pmSeite;
    Bevelknopf* bbDupZeile;
    Bevelknopf* bbNeueZeile;
    Bevelknopf* bbDelElement;
    Listenfeld* lbXMLObjekte;
    Geometrieraster* lbGeometrie;
    Textbereich* efTextblock;
    ccTextbasisformate* tbfBloecke;
    ccBlockgeometrie* bgeoBloecke;
    ccTextbasisformate* tbfVorliste;
    Textbereich* efVorliste;
    ccTextbasisformate* tbfNachliste;
    Textbereich* efNachliste;
    Druckknopf* pbExport;
    Druckknopf* pbImport;
    Beschriftung* StaticText1;
    Popupmenue* pmNTzeile;
    Bevelknopf* bbSpaltensteuerung;
    Beschriftung* stGruppenanzeige1;
    Bevelknopf* bbDelNTzeile;
    Bevelknopf* bbDupNTzeile;
    Bevelknopf* bbAddNTzeile;
    Textbereich* efNTtext;
    Geometrieraster* lbGeometrie1;
    Textfeld* efSpaltenbreite;
    Beschriftung* stSpaltenbreite;
    ccTextbasisformate* tbfNachliste1;
    Beschriftung* stSchalter;
    Textfeld* efSchalter;
    Kontrollkaestchen* cbSchalter;
    Popupmenue* pmVorNach;
    Merixmodul::VariablenFormatierung* lbVariablen;
    Helpbutton* HilfeButton;

    // Shows the current block in the block controls.
    void Anzeigen();
    // Rebuilds the block list of the chosen page, keeping the row index.
    void FillObjektliste(const QString& unbenutzt = {});
    // The block of the selected row, or nullptr.
    std::shared_ptr<PDFTextBlock> GetActualElement() const;
    // Lists the rows of the chosen table and makes row 1 current.
    void ZeigeNachtabelle();
    // Shows the current cell of the current row.
    void ZeigeNachtabellenspalte();

    // The test page's file of the last "Test", for those who look at it.
    QString LetzteTestseite() const { return mLetzteTestseite; }

  protected:
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

  private:
    void CreateControls();
    void Binden();

    std::vector<std::shared_ptr<PDFTextBlock>>& Bloecke() const;
    bool MitErsterSeite() const;
    std::shared_ptr<PDFVolltabelle> AktTabelle() const;
    PDFTabellenzeile* AktZeile() const;
    qint64 AktSpalte() const;
    PDFTextRect* AktZelle() const;
    bool ZeileGewaehlt() const;
    void TexteBinden();

    void pbTest_Action();
    void pmSeite_Change();
    void bbDupZeile_Action();
    void bbNeueZeile_Action();
    void bbDelElement_Action();
    void lbXMLObjekte_Change();
    void efTextblock_TextChange();
    void efVorliste_TextChange();
    void efNachliste_TextChange();
    void pbExport_Action();
    void pbImport_Action();
    void pmNTzeile_Change();
    bool bbSpaltensteuerung_MouseDown();
    void bbDelNTzeile_Action();
    void bbDupNTzeile_Action();
    void bbAddNTzeile_Action();
    void efNTtext_TextChange();
    void efSpaltenbreite_GotFocus();
    void efSpaltenbreite_LostFocus();
    void efSchalter_TextChange();
    void cbSchalter_MouseUp();
    void pmVorNach_Change();

    // The stored form could not be read: it is stored over only after the
    // user agreed.
    bool mUnlesbar = false;
    QString mLetzteTestseite;
};

// The settings window's way to the editor of a form: an editor of that code
// that is open already (letter case ignored) comes to the front, since two
// editors of one form would store over each other on closing. Above a modal
// window the editor is shown modally itself, so that it takes input; it then
// returns once the editor has closed, with nullptr.
PDFXMLEditor* FormulareditorOeffnen(const QString& code);

}  // namespace merix
