#pragma once

#include <QString>
#include <memory>

#include "costing/Kalkulationsfenster.h"
#include "costing_windows/Auftragseingaben.h"
#include "platform/Xml.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Bogenkalkulation;
class ControlledSelectionEditField;
class Kalkulationsbasis;
class Kontrollkaestchen;
class Leinwand;
class Listenfeld;
class Popupmenue;
class Seitenfeld;
class Textbereich;
class Textfeld;
class caPapierwaehler;

// What the costing windows of the four machine kinds share: one window per
// machine, holding one costing model that calls back into it, a job dragged
// out as its XML and dropped back in, the margin page, the end format, the
// sheet inputs and the summary of results.
//
// A window derives from this, builds its layout in its constructor with the
// Anlegen helpers below (its own geometry, the shared names), binds the shared
// handlers with GemeinsameHandlerBinden and adds its own controls. What
// differs is asked through the hooks: the model and how it is made and
// loaded, the key of the bounds, what the opening does before the model and
// after the margin, how colours are shown, and the rows of the summary.
//
// Useredits is set exactly where the costing windows set it and is never
// restored to an earlier value. A show can run inside a show (a setter the
// show calls recalculates, and the model shows itself again); the inner one
// ends with Useredits true while the outer one still fills its popups, so the
// paper, colour and end-format handlers also wait until no show is short of
// the end of its end-format step (Eingabenaktiv).
class Kalkulationsfensterbasis : public Fenster, public Kalkulationsfenster {
    Q_OBJECT

  public:
    ~Kalkulationsfensterbasis() override;

    // True while a change of a control is the user's; false while the window
    // writes into its controls itself.
    bool Useredits = false;

    // The key of the window's machine: the openers find a machine's window by
    // it and the bounds are stored under it.
    virtual qint64 MaschinenID() const = 0;

    // The page of the margin panel (0 shown, 1 hidden behind the logo), one
    // local setting for the costing windows of every kind.
    static const QString kMargenversteck;
    // A dropped text that is not well-formed XML.
    static const QString kUnlesbar;

    Seitenfeld* PagePanel1() const { return mPagePanel1; }
    // nullptr for an index without a caption.
    Beschriftung* stBeschriftung(int index) const { return mBeschriftungen(index); }
    ControlledSelectionEditField* efMarge() const { return mMarge; }
    Leinwand* Canvas1() const { return mCanvas1; }
    ControlledSelectionEditField* efEinzelpreis() const { return mEinzelpreis; }
    ControlledSelectionEditField* efGesamtpreis() const { return mGesamtpreis; }
    Listenfeld* lbZusammenfassung() const { return mZusammenfassung; }
    ControlledSelectionEditField* efBezeichnung() const { return mBezeichnung; }
    Textfeld* efEndbreite() const { return mEndbreite; }
    Textfeld* efEndhoehe() const { return mEndhoehe; }
    Popupmenue* pmEndformat() const { return mEndformat; }
    Textfeld* efAnschnitt() const { return mAnschnitt; }
    Textfeld* efMarkenraum() const { return mMarkenraum; }
    Kontrollkaestchen* cbEP() const { return mEP; }
    Kontrollkaestchen* cbAutoNutzen() const { return mAutoNutzen; }
    caPapierwaehler* caPapierselect() const { return mPapierselect; }
    Textfeld* efAuflage() const { return mAuflage; }
    Textfeld* efUmfang() const { return mUmfang; }
    Textfeld* efNutzen() const { return mNutzen; }
    Textbereich* efBeschreibung() const { return mBeschreibung; }

    // Puts every input of the model into the controls, then Aktualisierung.
    void Basisanzeige() override;
    // With the automatic box ticked, the model's pages per sheet become its
    // automatic count, shown in efNutzen.
    void Geometrieberechnung() override;
    // The results: the summary (rows only with a paper), unit and total
    // price, description.
    void Aktualisierung() override;
    // Chooses the end format whose width and height equal the typed size
    // exactly, in one orientation; the first such row, or none.
    void Endformatsuche();

    // Shows currently short of the end of their end-format step.
    int OffeneAnzeigen() const { return mAnzeigenVorFormat; }

    // A client switch closes the costing windows and opens the client's
    // windows again when the user comes back: what was typed into them is
    // kept for that, by client, kind and machine, and the window that opens
    // next for them shows it again (once). Forgotten when the switch was
    // refused and the windows stay open.
    static void EingabenMerken();
    static void EingabenVergessen();

  protected:
    // grenzenpraefix: the bounds are stored under it followed by the machine's
    // key.
    explicit Kalkulationsfensterbasis(QString grenzenpraefix);

    // --- Hooks: what the windows of the four kinds do differently.
    // The model, nullptr until the opening has made it.
    virtual Kalkulationsbasis* Modell() const = 0;
    // Makes the model with an empty text and this window, and keeps it.
    virtual void ModellErzeugen() = 0;
    virtual XmlDocument ModellXML() const = 0;
    // A dropped costing: the model's SetXML, then the window's machine back
    // into the model (without recalculating).
    virtual void ModellLaden(const XmlDocument& dokument) = 0;
    // The opening's step before the model is made (the colour popups).
    virtual void VorDemModell() {}
    // The opening's step after the margin preset.
    virtual void NachDerMarge() {}
    // Basisanzeige's steps between the paper and the end size: the colours.
    virtual void FarbenZeigen() {}
    // The summary's rows when a paper is chosen (columns 1 and 2).
    virtual void ZusammenfassungFuellen() = 0;
    // The margin preset and the margin field go to the model this way.
    virtual void MargeSetzen(double marge);

    // The sheet inputs of the model; nullptr while there is no model, or for
    // a model without them (which then shows itself by its own Basisanzeige).
    Bogenkalkulation* Bogen() const;
    // The job inputs the shared handlers set; by default those of Bogen(),
    // none while there is none.
    virtual std::unique_ptr<Auftragseingaben> Eingaben() const;
    // The guard of the paper, colour and end-format handlers.
    bool Eingabenaktiv() const { return Useredits && mAnzeigenVorFormat == 0; }
    // Counts a show from its start to the end of its end-format step; an
    // error in between ends the count too, so that no handler stays blocked
    // for good. A window that shows its model by its own Basisanzeige holds
    // one over the same steps.
    class Anzeigeabschnitt {
      public:
        explicit Anzeigeabschnitt(Kalkulationsfensterbasis& fenster)
            : mZaehler(fenster.mAnzeigenVorFormat) {
            ++mZaehler;
        }
        ~Anzeigeabschnitt() { Beenden(); }
        Anzeigeabschnitt(const Anzeigeabschnitt&) = delete;
        Anzeigeabschnitt& operator=(const Anzeigeabschnitt&) = delete;

        void Beenden() {
            if (mOffen) --mZaehler;
            mOffen = false;
        }

      private:
        int& mZaehler;
        bool mOffen = true;
    };
    QString Grenzenschluessel() const;

    // The window's fixed size, without maximise.
    void Groesse(int breite, int hoehe);

    // --- Layout: the shared controls at the window's design geometry, given
    // their initial values; none raises anything before
    // GemeinsameHandlerBinden.
    void PagePanelAnlegen(int l, int t, int w, int h);
    // A caption of the label array on the window (or on a page of the
    // margin panel), right-aligned.
    Beschriftung* BeschriftungAnlegen(int index, QWidget* eltern, int l, int t, int w, int h,
                                      const QString& text);
    // The margin field on page 0 and the logo on page 1 of the panel.
    void MargeAnlegen(int l, int t, int w, int h);
    ControlledSelectionEditField* PreisfeldAnlegen(const QString& name, int l, int t, int w, int h);
    // An editable, right-aligned field of the sheet inputs.
    Textfeld* EingabefeldAnlegen(const QString& name, int l, int t, int w, int h);
    void ZusammenfassungAnlegen(int l, int t, int w, int h, const QStringList& zeilen);
    void BezeichnungAnlegen(int l, int t, int w, int h, const QString& text);
    void BeschreibungAnlegen(int l, int t, int w, int h);
    void EndformatAnlegen(int l, int t, int w, int h);
    Kontrollkaestchen* KontrollkaestchenAnlegen(const QString& name, int l, int t, int w, int h,
                                                const QString& caption);
    void PapierwahlAnlegen(int l, int t, int w, int h);
    // Binds the handlers of every shared control the layout made.
    void GemeinsameHandlerBinden();

    // One summary row's "Menge" and "Gesamt".
    void Zusammenfassungszeile(int zeile, const QString& menge, const QString& gesamt);
    // Amounts in the client's currency format, and in the one with up to four
    // decimals.
    static QString Betrag(double betrag);
    static QString Bruchbetrag(double betrag);
    // Machine hours as the summary shows them: up to three decimals
    // ("0,033"), never the double's every digit.
    static QString Stundentext(double stunden);
    // A coverage in percent, as the ink rows show it ("12 %").
    static QString Deckungstext(double prozent);
    // Selects the field's whole text, so that typing replaces it.
    static void AllesWaehlen(Textfeld& feld);

    void Event_Open() override;
    void Event_Activate() override;
    void Event_Close() override;
    // Drags the costing out as its XML.
    bool Event_MouseDown(int x, int y) override;
    void Event_DropObject(const Ziehobjekt& objekt) override;

    // The shared handlers.
    void PagePanel1_Open();
    void PagePanel1_Close();
    void PagePanel1_Change();
    bool stBeschriftung_MouseDown(int index, int x, int y);
    void stBeschriftung_MouseUp(int index, int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void efMarge_LostFocus();
    bool lbZusammenfassung_MouseDown(int x, int y);
    void lbZusammenfassung_Open();
    void efEndbreite_LostFocus();
    void efEndhoehe_LostFocus();
    void pmEndformat_Open();
    void pmEndformat_Change();
    void efAnschnitt_LostFocus();
    void efMarkenraum_LostFocus();
    void cbEP_Action();
    void cbAutoNutzen_Action();
    void caPapierselect_Changed();
    void efAuflage_LostFocus();
    void efUmfang_LostFocus();
    void efNutzen_GotFocus();
    void efNutzen_LostFocus();
    // The price fields, the name and the description pass the focus on to
    // the run length.
    void ZurAuflage();

    Steuerelementfeld<Beschriftung> mBeschriftungen{QStringLiteral("stBeschriftung")};
    Seitenfeld* mPagePanel1 = nullptr;
    ControlledSelectionEditField* mMarge = nullptr;
    Leinwand* mCanvas1 = nullptr;
    ControlledSelectionEditField* mEinzelpreis = nullptr;
    ControlledSelectionEditField* mGesamtpreis = nullptr;
    Listenfeld* mZusammenfassung = nullptr;
    ControlledSelectionEditField* mBezeichnung = nullptr;
    Textfeld* mEndbreite = nullptr;
    Textfeld* mEndhoehe = nullptr;
    Popupmenue* mEndformat = nullptr;
    Textfeld* mAnschnitt = nullptr;
    Textfeld* mMarkenraum = nullptr;
    Kontrollkaestchen* mEP = nullptr;
    Kontrollkaestchen* mAutoNutzen = nullptr;
    caPapierwaehler* mPapierselect = nullptr;
    Textfeld* mAuflage = nullptr;
    Textfeld* mUmfang = nullptr;
    Textfeld* mNutzen = nullptr;
    Textbereich* mBeschreibung = nullptr;

  private:
    QString mGrenzenpraefix;
    int mAnzeigenVorFormat = 0;
};

}  // namespace merix
