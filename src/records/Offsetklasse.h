#pragma once

#include <QString>
#include <QtGlobal>

#include "records/Flaggendatensatz.h"
#include "records/Rechteck.h"

namespace merix {

// A sheet-fed offset press, a row of the table OffsetMaschine: its largest
// sheet and gripper margin, plates and their costs, inking units, perfecting,
// speed, make-ready times, set-up fee and machine-hour rate. Changes are
// tracked by the flag alone; the press has no XML form.
class Offsetklasse : public Flaggendatensatz {
  public:
    // The press of that key, or a new one for key 0; a key without a row
    // keeps the key and the values of a new press. The editor hears of the
    // flag while the press loads. Only reads.
    Offsetklasse(quint64 key, Editorrueckmeldung* editor);
    // A new press: the press reads nothing from XML.
    explicit Offsetklasse(const XmlElement& element);

    // 0 while the press is not stored.
    quint64 ID = 0;

    void ReadXML(const XmlElement&) override {}
    // Writes the row (a new key when ID is 0) as one unit of work; a failure
    // is reported and rolled back, the stored row stays and the press stays
    // changed.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(quint64& gespeicherteID) const;
    XmlDocument XML() const override { return XmlDocument::Null(); }

    // Prints that one plate lasts.
    qint64 Auflagenstabilitaet() const { return mAuflagenstabilitaet; }
    void SetAuflagenstabilitaet(qint64 value) { Setzen(mAuflagenstabilitaet, value); }
    // Sheets per hour.
    qint64 DruckeProStunde() const { return mDruckeProStunde; }
    void SetDruckeProStunde(qint64 value) { Setzen(mDruckeProStunde, value); }
    double Einrichtungspauschale() const { return mEinrichtungspauschale; }
    void SetEinrichtungspauschale(double value) { Setzen(mEinrichtungspauschale, value); }
    qint64 Farbwerke() const { return mFarbwerke; }
    void SetFarbwerke(qint64 value) { Setzen(mFarbwerke, value); }
    // Millimetres.
    double Greiferrand() const { return mGreiferrand; }
    void SetGreiferrand(double value) { Setzen(mGreiferrand, value); }
    // The machine-hour-rate description the press editor writes, kept as it is.
    QString Grundkalkulation() const { return mGrundkalkulation; }
    void SetGrundkalkulation(const QString& value) { Setzen(mGrundkalkulation, value); }
    // The largest sheet and the plate, in millimetres.
    double MaxBogenbreite() const { return mMaxBogenformat.Breite; }
    void SetMaxBogenbreite(double value) { Setzen(mMaxBogenformat.Breite, value); }
    double MaxBogenHoehe() const { return mMaxBogenformat.Hoehe; }
    void SetMaxBogenHoehe(double value) { Setzen(mMaxBogenformat.Hoehe, value); }
    QString Name() const { return mName; }
    void SetName(const QString& value) { SetzenGenau(mName, value); }
    double Plattenbreite() const { return mPlattenformat.Breite; }
    void SetPlattenbreite(double value) { Setzen(mPlattenformat.Breite, value); }
    double Plattenhoehe() const { return mPlattenformat.Hoehe; }
    void SetPlattenhoehe(double value) { Setzen(mPlattenformat.Hoehe, value); }
    double Plattenpreis() const { return mPlattenpreis; }
    void SetPlattenpreis(double value) { Setzen(mPlattenpreis, value); }
    // Minutes per plate.
    qint64 Plattenruestzeit() const { return mPlattenruestzeit; }
    void SetPlattenruestzeit(qint64 value) { Setzen(mPlattenruestzeit, value); }
    // Per plate, on top of its price.
    double Plattenzusatzkosten() const { return mPlattenzusatzkosten; }
    void SetPlattenzusatzkosten(double value) { Setzen(mPlattenzusatzkosten, value); }
    // Minutes per job.
    qint64 Ruestzeit() const { return mRuestzeit; }
    void SetRuestzeit(qint64 value) { Setzen(mRuestzeit, value); }
    double Stundenpreis() const { return mStundenpreis; }
    void SetStundenpreis(double value) { Setzen(mStundenpreis, value); }
    // The press perfects: both sides of the sheet in one pass.
    bool Wendung() const { return mWendung; }
    void SetWendung(bool value) { Setzen(mWendung, value); }
    double ZusatzkostenProTausend() const { return mZusatzkostenProTausend; }
    void SetZusatzkostenProTausend(double value) { Setzen(mZusatzkostenProTausend, value); }

  private:
    qint64 mAuflagenstabilitaet = 0;
    qint64 mDruckeProStunde = 0;
    double mEinrichtungspauschale = 0;
    qint64 mFarbwerke = 0;
    double mGreiferrand = 0;
    QString mGrundkalkulation;
    Rechteck mMaxBogenformat;
    QString mName;
    Rechteck mPlattenformat;
    double mPlattenpreis = 0;
    qint64 mPlattenruestzeit = 0;
    double mPlattenzusatzkosten = 0;
    qint64 mRuestzeit = 0;
    double mStundenpreis = 0;
    bool mWendung = false;
    double mZusatzkostenProTausend = 0;
};

}  // namespace merix
