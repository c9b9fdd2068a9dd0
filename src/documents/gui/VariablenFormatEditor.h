#pragma once

#include <optional>
#include <vector>

#include "platform/Xml.h"
#include "platform/gui/Fenster.h"

namespace merix {
class Beschriftung;
class Druckknopf;
class Listenfeld;
class Seitenfeld;
class Textbereich;
class Textfeld;
}  // namespace merix

namespace merix::Merixmodul {

// The window "Variablenformate": the client's catalogue of document variables
// as a tree, with the number or date format and the sample text of the
// selected variable. Every edit changes the catalogue in memory; closing
// stores it whole for the client and drops the cached catalogue tables.
class VariablenFormatEditor : public Fenster {
    Q_OBJECT

  public:
    VariablenFormatEditor();

    Listenfeld* lbVariablen() const { return mVariablen; }
    Druckknopf* PushButton1() const { return mFertig; }
    Beschriftung* LblBezeichnung() const { return mBezeichnung; }
    Seitenfeld* ppFormat() const { return mFormat; }
    Textfeld* tfZahlenformat() const { return mZahlenformat; }
    Textfeld* tfDatumsformat() const { return mDatumsformat; }
    Seitenfeld* ppBeispiel() const { return mBeispiel; }
    Textbereich* taMusterdaten() const { return mMusterdaten; }

  protected:
    void Event_Open() override;
    void Event_Close() override;

  private:
    void Basisfuellung();
    void Abweisen(const QString& meldung);
    void lbVariablen_ExpandRow(int zeile);
    void lbVariablen_Change();
    void ElementZeigen();
    void FormatSpeichern(Textfeld* feld, int seite);
    void taMusterdaten_TextChange();

    std::optional<XmlDocument> mDefinitionen;
    // The rows carry positions in this list: the elements themselves, so
    // that an edit through the selection changes the document.
    std::vector<XmlNode> mElemente;
    std::optional<XmlNode> mAktuell;

    Listenfeld* mVariablen;
    Druckknopf* mFertig;
    Beschriftung* mBezeichnung;
    Seitenfeld* mFormat;
    Textfeld* mZahlenformat;
    Textfeld* mDatumsformat;
    Seitenfeld* mBeispiel;
    Textbereich* mMusterdaten;
};

}  // namespace merix::Merixmodul
