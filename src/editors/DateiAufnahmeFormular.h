#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"
#include "records/DokumentMetadaten.h"

namespace merix {

class Beschriftung;
class Druckknopf;
class Listenfeld;
class Textbereich;
class Textfeld;
class ccDatum;
class efStrukturDouble;

// "Dokumentenimport": the descriptive data of one document filed for a
// customer, shown modally within the customer editor. Title, follow-up date,
// value and remarks are edited; customer, type, the two dates and the to-do
// lines are shown. Every close saves the record (a save that fails keeps the
// form open with its input) and refreshes the documents page of the
// front-most customer editor of the record's customer.
class DateiAufnahmeFormular : public Fenster {
    Q_OBJECT
  public:
    // The stored document of that id.
    explicit DateiAufnahmeFormular(quint64 id);
    // Files the file for the customer first (DokumentMetadaten); when that
    // ended without a record, Abgelegt() is false and the form must not be
    // shown.
    DateiAufnahmeFormular(const QString& kunde, const QString& datei);

    bool Abgelegt() const { return MyMetadata.ID != 0; }
    // Shows the form modally when there is a record, and disposes of it
    // otherwise.
    void Zeigen();

    DokumentMetadaten MyMetadata;

    Steuerelementfeld<Beschriftung> lblBeschriftung{QStringLiteral("lblBeschriftung")};
    Steuerelementfeld<Beschriftung> lblData{QStringLiteral("lblData")};
    Textfeld* tfTitel = nullptr;
    efStrukturDouble* efPreis = nullptr;
    Listenfeld* lbToDo = nullptr;
    ccDatum* ccdWiedervorlage = nullptr;
    Textbereich* taBemerkungen = nullptr;
    Druckknopf* pbFertig = nullptr;

    // Fills every control from the record.
    void Felderfuellen();

  protected:
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;

  private:
    void CreateControls();
};

}  // namespace merix
