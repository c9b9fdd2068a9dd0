#pragma once

#include <QString>
#include <QtGlobal>

#include "records/Flaggendatensatz.h"

namespace merix {

// An offset printing ink of the list all offset costings share, a row of the
// table OffsetFarben: name, base colour, content and price of one container,
// consumption at full coverage and two stock figures. Changes are tracked by
// the flag alone; the ink has no XML form.
class OffsetFarbenklasse : public Flaggendatensatz {
  public:
    // Key 0 makes a new ink ("NEU", base colour "S", 100 g/m², minimum stock
    // 1); a key without a row keeps the key with empty texts and zeros. The
    // editor hears of the flag while the ink loads. Only reads.
    OffsetFarbenklasse(qint64 id, Editorrueckmeldung* editor);

    // 0 while the ink has never been stored.
    qint64 ID = 0;

    void ReadXML(const XmlElement&) override {}
    // Writes the row (a new key when ID is 0) as one unit of work; a failure
    // is reported and rolled back, the stored row stays and the ink stays
    // changed.
    bool SaveToDatabase() override;
    // The write alone, inside the caller's unit of work; the key it stored
    // under goes to gespeicherteID.
    [[nodiscard]] bool InDatenbankSchreiben(qint64& gespeicherteID) const;
    XmlDocument XML() const override { return XmlDocument::Null(); }

    // "S" spot colour, "C", "M", "Y" or "K"; any text is kept.
    QString Grundfarbe() const { return mGrundfarbe; }
    void SetGrundfarbe(const QString& value) { Setzen(mGrundfarbe, value); }
    // Grams in one container.
    double Menge() const { return mMenge; }
    void SetMenge(double value) { Setzen(mMenge, value); }
    qint64 Minimumvorrat() const { return mMinimumvorrat; }
    void SetMinimumvorrat(qint64 value) { Setzen(mMinimumvorrat, value); }
    QString Name() const { return mName; }
    void SetName(const QString& value) { SetzenGenau(mName, value); }
    // Price of one container.
    double Preis() const { return mPreis; }
    void SetPreis(double value) { Setzen(mPreis, value); }
    // Grams per square metre at full coverage, with its decimals: offset
    // inks take 1 to 2 g/m², so 1,5 is no 1. The column is declared Integer,
    // whose affinity keeps a fraction as a real.
    double Vollquadratmeter() const { return mVollquadratmeter; }
    void SetVollquadratmeter(double value) { Setzen(mVollquadratmeter, value); }
    qint64 Vorrat() const { return mVorrat; }
    void SetVorrat(qint64 value) { Setzen(mVorrat, value); }

  private:
    QString mGrundfarbe;
    double mMenge = 0;
    qint64 mMinimumvorrat = 0;
    QString mName;
    double mPreis = 0;
    double mVollquadratmeter = 0;
    qint64 mVorrat = 0;
};

}  // namespace merix
