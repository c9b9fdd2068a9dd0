#pragma once

#include <QString>

#include "platform/Xml.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Beschriftung;
class ccFilterzeile;
class Druckknopf;
class Filterzeilenwirt;
class Popupmenue;
class Textfeld;

// Defines one stored combined filter of a list: its name and up to six
// filter rows, each joined to the one before by the link popup to its left
// ("und", "oder", or blank: the filter ends there). A blank link disables
// every later link and row; the rows keep what they hold and show it again
// once linked again. Saving replaces the list's stored filter of that name.
class Filterdefinition : public Fenster {
    Q_OBJECT
  public:
    // A new filter: an empty name and a null document; to change a stored
    // one, its name and its parsed document.
    Filterdefinition(Filterzeilenwirt& liste, const QString& name, const XmlDocument& dokument);

    Filterzeilenwirt* Ueberordnung;
    // Whether the filter has been stored; the window closes only then.
    bool Gespeichert() const { return mGespeichert; }
    // Row 0 to 5.
    ccFilterzeile* Zeile(int index) const;

    Beschriftung* StaticText1;
    Textfeld* efFiltername;
    Steuerelementfeld<Popupmenue> pmFilterverknuepfung{QStringLiteral("pmFilterverknuepfung")};
    ccFilterzeile* mfz0;
    ccFilterzeile* mfz1;
    ccFilterzeile* mfz2;
    ccFilterzeile* mfz3;
    ccFilterzeile* mfz4;
    ccFilterzeile* mfz5;
    Druckknopf* pbSpeichern;
    Druckknopf* pbAbbruch;

  protected:
    void Event_Open() override;

  private:
    void Laden(const QString& name, const XmlDocument& dokument);
    void efFiltername_TextChange();
    void pmFilterverknuepfung_Change(int index);
    void pbSpeichern_Action();

    bool mGespeichert = false;
};

}  // namespace merix
