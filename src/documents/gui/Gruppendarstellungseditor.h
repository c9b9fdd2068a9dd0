#pragma once

#include <QString>
#include <memory>

#include "platform/Dictionary.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class Bevelknopf;
class ColSelectRect;
class Druckknopf;
class Geometrieraster;
class Helpbutton;
class Optionsfeld;
class PDFGruppenformat;
class PDFTabellenformat;
class PDFTextRect;
class Popupmenue;
class Textbereich;
class Textfeld;
class Trennlinie;
namespace Merixmodul {
class VariablenFormatierung;
}

// The editor of one group display: the formats in which position groups are
// printed on each of the five document kinds, one kind, one of its three
// tables and one column at a time. Every edit goes at once into the loaded
// format; it is stored when the kind changes, on "Speichern", before an
// export or import and on closing. A store that fails keeps the kind on
// display and the window open, so that no edit is lost.
class Gruppendarstellungseditor : public Fenster {
    Q_OBJECT

  public:
    // The window of the group display name, which is also its title.
    explicit Gruppendarstellungseditor(const QString& name);
    ~Gruppendarstellungseditor() override;

    const QString meineKennung;

    // The code of the kind on display ("AG", "AB", "LS", "RG", "AZ"), empty
    // for none. Setting it stores the format on display, loads the one of
    // the code and shows its first table; false, with the old kind kept,
    // when the store failed.
    QString MeinZiel() const { return mMeinziel; }
    bool SetMeinZiel(const QString& ziel);
    // 0 "Gruppe vor", 1 "Details", 2 "Gruppe nach"; setting it shows the
    // table's first column.
    qint64 Tabellenindex() const { return mTabellenindex; }
    void SetTabellenindex(qint64 index);
    // The current column of AktTabVorl, counted from 0; -1 for none.
    qint64 Aktspalte() const { return mAktspalte; }
    void SetAktspalte(qint64 spalte);

    std::shared_ptr<PDFGruppenformat> BasicContent;
    std::shared_ptr<PDFTabellenformat> AktTabVorl;
    std::shared_ptr<PDFTextRect> AktElement;
    // The look of the cell shown last, without its text: the model of a new
    // column.
    std::shared_ptr<PDFTextRect> LetzteZelle;
    std::shared_ptr<const Dictionary<QString>> Beispieldaten;

    const std::shared_ptr<PDFGruppenformat>& Zwischenablage() const {
        return Gruppenzwischenablage;
    }

    // Brings every control in line with the state.
    void Anzeigen();
    // Stores the format on display, if any; false when that failed or the
    // user kept an unreadable stored format.
    bool DatenSichern();
    void DatenLaden();
    bool Sichern() { return DatenSichern(); }

    // The preview file of the last "Vorschau", for those who look at it.
    QString LetzteVorschau() const { return mLetzteVorschau; }

    Beschriftung* stGruppenanzeige;
    Popupmenue* pmFormular;
    Druckknopf* pbCopy;
    Druckknopf* pbPaste;
    Druckknopf* pbExport;
    Druckknopf* pbImport;
    Trennlinie* Separator1;
    Steuerelementfeld<Optionsfeld> rbAktiveTabelle{QStringLiteral("rbAktiveTabelle")};
    Beschriftung* stGruppenanzeige1;
    Bevelknopf* bbSpaltensteuerung;
    Textbereich* efText;
    Beschriftung* stSpaltenbreite;
    Textfeld* efSpaltenbreite;
    Geometrieraster* lbGeometrie;
    Beschriftung* StaticText5;
    Bevelknopf* bbSchriftart;
    Beschriftung* StaticText3;
    Textfeld* efZeilenabstand;
    Beschriftung* StaticText4;
    Textfeld* efSchriftgrad;
    Beschriftung* StaticText2;
    ColSelectRect* rcSchriftfarbe;
    Beschriftung* StaticText1;
    Steuerelementfeld<Bevelknopf> bbAusrichtung{QStringLiteral("bbAusrichtung")};
    Merixmodul::VariablenFormatierung* lbVariablen;
    Druckknopf* pbVorschau;
    Helpbutton* HilfeButton;
    Druckknopf* pbFertig;

  protected:
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

  private:
    void CreateControls();
    void Binden();
    void AddMenuHandlers();

    void pmFormular_Open();
    void pmFormular_Change();
    void rbAktiveTabelle_Action(int index);
    bool bbSchriftart_MouseDown();
    void Zahlfeld_GotFocus(Textfeld& feld);
    void efSchriftgrad_LostFocus();
    void efZeilenabstand_LostFocus();
    void efSpaltenbreite_LostFocus();
    void rcSchriftfarbe_action();
    void bbAusrichtung_MouseUp(int index);
    void efText_TextChange();
    bool bbSpaltensteuerung_MouseDown();
    void pbVorschau_Action();
    void pbCopy_Action();
    void pbPaste_Action();
    void pbExport_Action();
    void pbImport_Action();

    // Shows the format of the first kind as loaded from the database; the
    // format on display is dropped unstored.
    void ErsteArtZeigen();

    std::shared_ptr<PDFGruppenformat> Gruppenzwischenablage;
    QString mMeinziel;
    qint64 mTabellenindex = 0;
    qint64 mAktspalte = 0;
    // The format on display is the default in place of a stored one that
    // could not be read: it is stored over only after the user agreed.
    bool mUnlesbar = false;
    // The popup is being set back to the kind on display after a failed
    // store; its Change must not store again.
    bool mFormularZuruecksetzen = false;
    // The radio buttons follow a change of kind; their Action must not
    // select the table again.
    bool mRadioNachfuehren = false;
    QString mLetzteVorschau;
};

}  // namespace merix
