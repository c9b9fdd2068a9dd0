#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <vector>

#include "platform/Xml.h"
#include "records/Kalkulationsbasis.h"
#include "records/LFPklasse.h"

namespace merix {

// The costing of one job on a large-format (roll-fed) printer: pages across
// the roll or on a sheet, running metres, printed area, machine hours, ink by
// coverage, paper, a fixed price per square metre, set-up fee, total and
// unit price. Every result is computed from the inputs when asked. Its XML
// form ("LfpKalkulation") holds the inputs and one coverage per side and ink.
//
// The recalculating setters act only on a changed value; the printer, the
// paper, the running length and the per-ink switch act on every call.
class LfpKalkulationsklasse : public Kalkulationsbasis {
  public:
    // Per side (0 front, 1 back) one coverage in percent for each ink of the
    // printer, in the order of its ink list. The window writes cells and then
    // calls Berechnungsaenderung.
    using Deckungstabelle = std::array<std::vector<qint64>, 2>;

    // Rebuilds the costing from its stored XML, with the coverages it holds;
    // a new costing (no text) gets the window's printer and the preset
    // coverage for each of its inks. Loads printer and paper from the open
    // client database and writes nothing; throws XmlException for text that
    // is not well-formed.
    explicit LfpKalkulationsklasse(const QString& xml = QString(),
                                   Kalkulationsfenster* fenster = nullptr,
                                   std::shared_ptr<LFPklasse> fenstermaschine = nullptr);

    Deckungstabelle Druckfarbdeckung;
    // Free text carried by the XML form.
    QString Nutzenberechnung;

    qint64 Auflage() override { return mAuflage; }
    void SetAuflage(qint64 wert);
    bool Autonutzenverwenden() const { return mAutonutzenverwenden; }
    void SetAutonutzenverwenden(bool wert);
    double Beschnittzugabe() const { return mBeschnittzugabe; }
    void SetBeschnittzugabe(double wert);
    bool Einzelfarbdeckungen() const { return mEinzelfarbdeckungen; }
    // Acts on every call: the table gets one column per ink of the printer;
    // switched on, every ink starts from the common coverage of the first,
    // switched off, every ink gets the mean of the side (cut to a whole
    // percent). Then recalculates.
    void SetEinzelfarbdeckungen(bool wert);
    double Endbreite() const { return mEndbreite; }
    void SetEndbreite(double wert);
    double Endhoehe() const { return mEndhoehe; }
    void SetEndhoehe(double wert);
    double Endloslaenge() const { return mEndloslaenge; }
    // 0 on sheet paper stands for the sheet's length in the feed: its short
    // side when the long side fits across the printer, else the long side.
    // No recalculation.
    void SetEndloslaenge(double wert);
    bool EPverwenden() const { return mEpverwenden; }
    void SetEPverwenden(bool wert);
    double Marge() const { return mMarge; }
    void SetMarge(double wert);
    double Markenzugabe() const { return mMarkenzugabe; }
    void SetMarkenzugabe(double wert);
    // 0 without a printer.
    quint32 MaschinenID() const;
    // Keeps the printer held when it has that key, else loads the printer;
    // either way the coverages go back to one preset value for every ink.
    void SetMaschinenID(quint32 id);
    // 0 without a paper.
    quint32 PapierID() const;
    // 0 drops the paper, the key of the paper held keeps it, another key
    // loads that paper; then recalculates.
    void SetPapierID(quint32 id);
    QString Qualitaet() const { return mQualitaet; }
    // Letter case alone is no change.
    void SetQualitaet(const QString& wert);
    qint64 SeitenProBlatt() const { return mSeitenproblatt; }
    // Stores at least 1.
    void SetSeitenProBlatt(qint64 wert);
    qint64 Umfang() const { return mUmfang; }
    void SetUmfang(qint64 wert);
    bool Widerdruck() const { return mWiderdruck; }
    void SetWiderdruck(bool wert);

    const std::shared_ptr<LFPklasse>& Maschine() const { return mMaschine; }
    // The coverage table follows the printer's inks at once (TabelleAnpassen).
    // No recalculation.
    void SetMaschine(std::shared_ptr<LFPklasse> maschine);
    QString Maschinenname() const override;

    // Tells the window to show the costing again.
    void Berechnungsaenderung();

    // Pages per sheet, or per row across a roll, at least 1 (1 without a
    // paper), doubled when printed on both sides. Sets Endloslaenge: on a
    // roll the lead-in, the page's length along the roll and the lead-out.
    qint64 Autonutzen();
    // Sheets, or rows on a roll.
    qint64 Blattzahl() const;
    qint64 Druckzahl() const;
    // Area of one page with bleed, square metres.
    double Einzelquadratmeter() const;
    double Gesamtquadratmeter() const;
    // Edge length of one finished page, metres.
    double Einzelsaum() const;
    double Gesamtsaum() const;
    double LaufendeMeter() const;
    // The printer's output per hour in the chosen quality; 0 without a
    // printer, without qualities or with a rate of 0 or less.
    qint64 Stundenleistung() const;
    // 0 without a printer; no number while it has no speed.
    double Stunden() const;
    double Margenfaktor() const { return mMarge / 100 + 1; }

    // The costs below are 0 without a printer (or paper).
    double Zeitkosten(bool ohneMarge) const;
    double Klickkosten(bool ohneMarge) const;
    // By coverage for each ink of the printer.
    double Farbkosten(bool ohneMarge) const;
    double PapierpreisProBlatt(bool ohneMarge) const;
    // A roll by the metre of its length; sheets in whole packs for a paper
    // sold only so.
    double Papierkosten(bool ohneMarge) const;
    double Einrichtungspauschale() const;
    double Gesamtpreis(bool ohneMarge) override;
    double Einzelpreis(bool ohneMarge) override;
    QString Beschreibung() const override;
    QString Preishindernis() const override;

    XmlDocument XML() const;
    // A document of another kind, or none, changes nothing and recalculates
    // nothing.
    void SetXML(const XmlDocument& dokument);

  private:
    double Aufschlag(bool ohneMarge) const { return ohneMarge ? 1 : Margenfaktor(); }
    void FensterGeometrie();
    // One column per ink of the printer held (none without one); cells
    // within both sizes keep their values, a new one takes the side's value
    // of ink 0 with one coverage for all inks, else the preset.
    qint64 TabelleAnpassen();
    // Every ink of the printer held, on both sides, at the preset coverage.
    void Voreinstellen();
    // The coverage of a side and ink; 0 for a cell the table lacks.
    qint64 Deckung(int seite, qsizetype tinte) const;

    qint64 Deckungsvoreinstellung = 0;
    std::shared_ptr<LFPklasse> mMaschine;

    qint64 mAuflage = 1;
    bool mAutonutzenverwenden = false;
    double mBeschnittzugabe = 0;
    bool mEinzelfarbdeckungen = false;
    double mEndbreite = 210;
    double mEndhoehe = 297;
    double mEndloslaenge = 0;
    bool mEpverwenden = true;
    double mMarge = 35;
    double mMarkenzugabe = 0;
    QString mQualitaet;
    qint64 mSeitenproblatt = 1;
    qint64 mUmfang = 0;
    bool mWiderdruck = false;
};

}  // namespace merix
