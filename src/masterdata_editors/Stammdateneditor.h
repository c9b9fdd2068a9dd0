#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "controls/Struktureditoren.h"
#include "masterdata_editors/Zeitkostenseite.h"

namespace merix {

class Bevelknopf;
class Helpbutton;
class Registerfeld;
class efStrukturText;

// The record editors of machines, presses and inks: a strip along the top
// with "Speichern", enabled exactly while the record has unsaved changes,
// which saves by the one save of the editor base, and "Hilfe"; the machines'
// page "Zeitkosten", which writes its description into the record with
// every edit; the closing question with the editor's own question; and a
// close that lets the focused field hand its edit over.
class Stammdateneditor : public Struktureditoren {
    Q_OBJECT

  public:
    ~Stammdateneditor() override;

    // The machine editors' page "Zeitkosten"; only they have one.
    Zeitkostenseite& Zeitkosten() const { return *mZeitkosten; }

    QWidget* Rectangle1 = nullptr;
    Bevelknopf* bbSichern1 = nullptr;
    Helpbutton* HilfeButton = nullptr;

  protected:
    // `frage` is asked when the window closes with unsaved changes.
    explicit Stammdateneditor(QString frage);

    // The window at its fixed design size, and the strip from `left` to its
    // right edge; the help button opens the manual's page `hilfethema`, its
    // start page when empty. Saving stays disabled until the record says
    // otherwise.
    void Rahmen(int breite, int hoehe, int left, const QString& hilfethema);
    // The machine editors' head: "Maschine:" (label 0) with the bold name
    // field of at most 60 characters, and below it the tab panel with its
    // pages.
    void Maschinenkopf(Steuerelementfeld<Beschriftung>& stBeschriftung, const QStringList& seiten,
                       efStrukturText*& efMaschinenName, Registerfeld*& tpGruppen);

    // The page "Zeitkosten" on `seite`, in the variant `art`, reading and
    // writing the record's description and hourly price through the three
    // functions; the page tells this window of each change.
    void ZeitkostenseiteAnlegen(QWidget* seite, Steuerelementfeld<Beschriftung>& stBeschriftung,
                                Stundensatzart art, std::function<QString()> lesen,
                                std::function<void(const QString&)> schreiben,
                                std::function<void(double)> stundenpreis);

    bool GetSaveTexts(QString& message, QString& explanation) override;
    void SetChangeState(bool changed) override;
    void Close() override;

  private:
    QString mFrage;
    std::unique_ptr<Zeitkostenseite> mZeitkosten;
};

}  // namespace merix
