#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "platform/Dictionary.h"
#include "records/Flaggendatensatz.h"
#include "records/LFPfarbenklasse.h"

namespace merix {

// A large-format (roll-fed) printer, a row of the table LFPmachine: set-up
// fee, price per square metre, machine-hour rate, ink consumption, margins,
// lead-in and lead-out, widest roll, its print qualities with their output
// rates and its inks. The two lists travel in the row as XML texts. Changes
// are tracked by the flag alone; the printer has no XML form.
class LFPklasse : public Flaggendatensatz {
  public:
    // The printer of that key, or a new one for key 0; a key without a row
    // keeps the key and the values of a new printer. The editor hears of the
    // flag while the printer loads. Only reads; a quality or ink list that is
    // not well-formed XML throws XmlException.
    LFPklasse(quint64 key, Editorrueckmeldung* editor);
    // A new printer: the printer reads nothing from XML.
    explicit LFPklasse(const XmlElement& element);

    // 0 while the printer is not stored.
    quint64 ID = 0;
    // Quality name to output per hour, in the unit SchmalerDrucktSchneller
    // gives. Whole numbers once loaded; the editor may put in fractions.
    // Assigning a list marks nothing: whoever assigns sets Geaendert.
    Dictionary<double> Qualitaetsstufen;
    // Ink name to ink, in stored order: a costing matches its coverage
    // figures to the inks by position, so the order must survive a save.
    Dictionary<std::shared_ptr<LFPfarbenklasse>> Tinten;

    // The rate of that quality cut to a whole number; a quality the printer
    // does not list gets its slowest rate, and a printer without qualities, or
    // whose slowest rate is 1000000 or more, gives 1.
    qint64 DruckProStunde(const QString& qualitaet) const;
    // The quality list as stored: "" when there is none.
    QString Qualitaetsstring() const;
    // The ink list as stored: "" when there is none.
    QString Tintenstring() const;

    void ReadXML(const XmlElement&) override {}
    // Writes the row (a new key when ID is 0) as one unit of work; a failure
    // is reported and rolled back, the stored row stays and the printer stays
    // changed.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    XmlDocument XML() const override { return XmlDocument::Null(); }

    // The rate unit as the column LfpSchmalSchnell holds it. Only 1 (or
    // another number but 0) means square metres: rows of older versions hold
    // the text "true", which the printer never wrote, and like NULL it means
    // running metres.
    static bool SchmalSchnellAusText(const QString& text);

    // Unprinted margin at each side of the width, millimetres.
    qint64 Druckraender() const { return mDruckraender; }
    void SetDruckraender(qint64 value) { Setzen(mDruckraender, value); }
    double Einrichtungspauschale() const { return mEinrichtungspauschale; }
    void SetEinrichtungspauschale(double value) { Setzen(mEinrichtungspauschale, value); }
    // The machine-hour-rate description the printer editor writes, kept as
    // it is.
    QString Grundkalkulation() const { return mGrundkalkulation; }
    void SetGrundkalkulation(const QString& value) { Setzen(mGrundkalkulation, value); }
    // The printer also takes cut sheets.
    bool KannBlatt() const { return mKannBlatt; }
    void SetKannBlatt(bool value) { Setzen(mKannBlatt, value); }
    // Widest roll, millimetres.
    qint64 Maxbreite() const { return mMaxbreite; }
    void SetMaxbreite(qint64 value) { Setzen(mMaxbreite, value); }
    // Lead-out, millimetres.
    qint64 Nachlauf() const { return mNachlauf; }
    void SetNachlauf(qint64 value) { Setzen(mNachlauf, value); }
    QString Name() const { return mName; }
    void SetName(const QString& value) { SetzenGenau(mName, value); }
    // Fixed price per printed square metre.
    double qmKlick() const { return mqmKlick; }
    void SetqmKlick(double value) { Setzen(mqmKlick, value); }
    // The unit of the quality rates: square metres per hour when true,
    // running metres per hour when false.
    bool SchmalerDrucktSchneller() const { return mSchmalerDrucktSchneller; }
    void SetSchmalerDrucktSchneller(bool value) { Setzen(mSchmalerDrucktSchneller, value); }
    double Stundenpreis() const { return mStundenpreis; }
    void SetStundenpreis(double value) { Setzen(mStundenpreis, value); }
    // Millilitres per square metre at full coverage.
    double Tintenverbrauch() const { return mTintenverbrauch; }
    void SetTintenverbrauch(double value) { Setzen(mTintenverbrauch, value); }
    // Lead-in, millimetres.
    qint64 Vorlauf() const { return mVorlauf; }
    void SetVorlauf(qint64 value) { Setzen(mVorlauf, value); }

  private:
    void QualitaetenLesen(const QString& text);
    void TintenLesen(const QString& text);

    qint64 mDruckraender = 0;
    double mEinrichtungspauschale = 0;
    QString mGrundkalkulation;
    bool mKannBlatt = false;
    qint64 mMaxbreite = 0;
    qint64 mNachlauf = 0;
    QString mName;
    double mqmKlick = 0;
    bool mSchmalerDrucktSchneller = false;
    double mStundenpreis = 0;
    double mTintenverbrauch = 0;
    qint64 mVorlauf = 0;
};

}  // namespace merix
