#pragma once

#include <QtGlobal>

namespace merix {

// The job inputs that the costing windows' shared handlers set: run length,
// pages, pages per sheet, end size, bleed, marks, set-up fee and paper. The
// sheet costings and the large-format costing name them alike but share no
// base, so a window hands its model to the handlers through this.
class Auftragseingaben {
  public:
    virtual ~Auftragseingaben() = default;

    virtual void SetAuflage(qint64 wert) = 0;
    virtual void SetUmfang(qint64 wert) = 0;
    virtual qint64 SeitenProBlatt() const = 0;
    virtual void SetSeitenProBlatt(qint64 wert) = 0;
    // Pages per sheet by size.
    virtual qint64 Autonutzen() = 0;
    virtual void SetAutonutzenverwenden(bool wert) = 0;
    virtual void SetEndbreite(double wert) = 0;
    virtual void SetEndhoehe(double wert) = 0;
    virtual void SetBeschnittzugabe(double wert) = 0;
    virtual void SetMarkenzugabe(double wert) = 0;
    virtual bool EPverwenden() const = 0;
    virtual void SetEPverwenden(bool wert) = 0;
    virtual quint32 PapierID() const = 0;
    virtual void SetPapierID(quint32 id) = 0;

  protected:
    Auftragseingaben() = default;
    Auftragseingaben(const Auftragseingaben&) = default;
    Auftragseingaben& operator=(const Auftragseingaben&) = default;
};

// The job inputs of a model of class K, which it holds by reference.
template <class K>
class Auftragseingabenvon final : public Auftragseingaben {
  public:
    explicit Auftragseingabenvon(K& modell) : mModell(modell) {}

    void SetAuflage(qint64 wert) override { mModell.SetAuflage(wert); }
    void SetUmfang(qint64 wert) override { mModell.SetUmfang(wert); }
    qint64 SeitenProBlatt() const override { return mModell.SeitenProBlatt(); }
    void SetSeitenProBlatt(qint64 wert) override { mModell.SetSeitenProBlatt(wert); }
    qint64 Autonutzen() override { return mModell.Autonutzen(); }
    void SetAutonutzenverwenden(bool wert) override {
        // The sheet costings keep the switch as a plain value; the
        // large-format costing redoes its layout when it changes.
        if constexpr (requires { mModell.SetAutonutzenverwenden(wert); })
            mModell.SetAutonutzenverwenden(wert);
        else
            mModell.Autonutzenverwenden = wert;
    }
    void SetEndbreite(double wert) override { mModell.SetEndbreite(wert); }
    void SetEndhoehe(double wert) override { mModell.SetEndhoehe(wert); }
    void SetBeschnittzugabe(double wert) override { mModell.SetBeschnittzugabe(wert); }
    void SetMarkenzugabe(double wert) override { mModell.SetMarkenzugabe(wert); }
    bool EPverwenden() const override { return mModell.EPverwenden(); }
    void SetEPverwenden(bool wert) override { mModell.SetEPverwenden(wert); }
    quint32 PapierID() const override { return mModell.PapierID(); }
    void SetPapierID(quint32 id) override { mModell.SetPapierID(id); }

  private:
    K& mModell;
};

}  // namespace merix
