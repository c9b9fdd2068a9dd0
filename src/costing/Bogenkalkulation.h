#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

#include "platform/Dictionary.h"
#include "platform/Xml.h"
#include "records/Kalkulationsbasis.h"

namespace merix {

// The inputs and results that the toner and the digital-press costing share:
// run length, pages, pages per sheet, colours per side, end size, bleed,
// marks, margin, set-up flag and paper, and from them sheets, prints, pages
// per sheet by size, paper costs, the unit price and the description.
//
// The recalculating setters act only on a changed value: a window that sets
// an input while it redraws ends the chain of recalculations that way.
class Bogenkalkulation : public Kalkulationsbasis {
  public:
    // Pages per sheet follow Autonutzen; kept for the window and the XML form.
    bool Autonutzenverwenden = false;
    // Free text carried by the XML form.
    QString Nutzenberechnung;

    qint64 Auflage() override { return mAuflage; }
    void SetAuflage(qint64 wert);
    double Beschnittzugabe() const { return mBeschnittzugabe; }
    void SetBeschnittzugabe(double wert);
    double Endbreite() const { return mEndbreite; }
    void SetEndbreite(double wert);
    double Endhoehe() const { return mEndhoehe; }
    void SetEndhoehe(double wert);
    bool EPverwenden() const { return mEpverwenden; }
    void SetEPverwenden(bool wert);
    double Marge() const { return mMarge; }
    void SetMarge(double wert);
    double Markenzugabe() const { return mMarkenzugabe; }
    void SetMarkenzugabe(double wert);
    // 0 without a paper.
    quint32 PapierID() const;
    // 0 drops the paper; the key of the paper held keeps it; another key
    // loads that paper. No recalculation.
    void SetPapierID(quint32 id);
    qint64 Schoendruck() const { return mSchoendruck; }
    void SetSchoendruck(qint64 wert);
    qint64 SeitenProBlatt() const { return mSeitenproblatt; }
    // Stores at least 1.
    void SetSeitenProBlatt(qint64 wert);
    qint64 Umfang() const { return mUmfang; }
    void SetUmfang(qint64 wert);
    qint64 Widerdruck() const { return mWiderdruck; }
    void SetWiderdruck(qint64 wert);

    // 0 without a machine.
    virtual quint32 MaschinenID() const = 0;
    // The machine held keeps its object when it has that key; any other key
    // loads that machine. No recalculation.
    virtual void SetMaschinenID(quint32 id) = 0;
    virtual void Berechnungsaenderung() = 0;

    // Pages per sheet that fit by size, at least 1; 1 without a paper.
    qint64 Autonutzen() const;
    // Sheets for the run; 0 when the pages give no whole copy per sheet.
    qint64 Blattzahl() const;
    // Sheet sides through the machine.
    qint64 Druckzahl() const;
    bool IstDoppelseitig() const { return mWiderdruck > 0; }
    // 0 without a paper.
    double PapierpreisProBlatt(bool ohneMarge) const;
    // Whole packs for a paper sold only so; 0 without a paper.
    double Papierkosten(bool ohneMarge) const;

    QString Beschreibung() const override;
    double Einzelpreis(bool ohneMarge) override;

  protected:
    Bogenkalkulation() = default;

    // The run length for the const results (Auflage belongs to an interface
    // that is not const).
    qint64 Auflagenwert() const { return mAuflage; }
    double Margenfaktor() const { return mMarge / 100 + 1; }
    // The factor ohneMarge asks for: the margin's, or 1.
    double Aufschlag(bool ohneMarge) const { return ohneMarge ? 1 : Margenfaktor(); }

    // Whether Autonutzen counts the pages of both sides of a sheet.
    virtual bool NutzenBeidseitig() const = 0;
    // After the end size changed and the window redid its layout.
    virtual void EndformatGeaendert() {}

    void FensterGeometrie();

    // A new document with the root of that name, the shared attributes in the
    // order written (the digital press adds its price tier before "Umfang")
    // and the texts Bezeichnung and Nutzenberechnung, each only when not
    // empty. A model that counts its colours from its inks writes no colour
    // counts.
    XmlDocument DokumentSchreiben(const QString& wurzelname, bool farbzahlen = true) const;
    virtual void ZusatzattributeSchreiben(XmlNode) const {}
    // The shared attributes through their setters, machine and paper first;
    // a missing attribute gives its default.
    void AttributeLesen(const Dictionary<QString>& werte);
    // Sets Bezeichnung or Nutzenberechnung from a child of that name and
    // tells whether it was one of them.
    bool TextLesen(const XmlNode& kind);
    // One "Druckfarbe" element of the toner-free forms: an ink slot's keys and
    // coverages for both sides.
    struct Druckfarbe {
        qint64 Nummer = 0;
        qint64 SchoenID = 0;
        qint64 Schoendeckung = 0;
        qint64 WiderID = 0;
        qint64 Widerdeckung = 0;
    };
    static void DruckfarbeSchreiben(XmlNode& wurzel, const Druckfarbe& farbe);
    // The slot of a "Druckfarbe" child, missing attributes 0; none for a
    // child of another name.
    static std::optional<Druckfarbe> DruckfarbeLesen(const XmlNode& kind);

  private:
    qint64 mAuflage = 1;
    double mBeschnittzugabe = 0;
    double mEndbreite = 210;
    double mEndhoehe = 297;
    bool mEpverwenden = true;
    double mMarge = 35;
    double mMarkenzugabe = 0;
    qint64 mSchoendruck = 0;
    qint64 mSeitenproblatt = 1;
    qint64 mUmfang = 0;
    qint64 mWiderdruck = 0;

    // The values that last passed the setters; they start at 0 and false
    // whatever the fields start at, so the constructors' first setting
    // recalculates.
    qint64 AltAuflage = 0;
    bool AltEPVerwenden = false;
    qint64 AltSchoendruck = 0;
    qint64 AltSeitenProBlatt = 0;
    qint64 AltUmfang = 0;
    qint64 AltWiderdruck = 0;
};

}  // namespace merix
