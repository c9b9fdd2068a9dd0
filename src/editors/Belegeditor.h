#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "controls/Dokumenttoolbar.h"
#include "controls/Struktureditoren.h"
#include "platform/Date.h"
#include "records/Dokumentkopf.h"

namespace merix {

class CoCoAnschriften;
class CoCoGruppeneditor;
class CoCoKundeAP;
class CoCoTextMitBausteinen;
class PositionsGruppenListenKlasse;
class Registerfeld;
class Werkzeugknopf;
class ccDatum;
class ccUhrzeit;
class efStrukturText;
class efStrukturTextArea;
class pmStatistikgruppenwaehler;

// The editor of a document with position groups: an offer, an order or an
// invoice. A toolbar along the top and under it a register: the first page
// holds the header (title, customer, notes, product group), one the
// position groups, another the billing address. Every edit goes into the
// document at once.
//
// The subclass makes its toolbar and pages with the helpers below, names
// its document's header and groups, and answers the toolbar's items but
// help, which opens the help page here. The controls sit under the toolbar
// as the design places them in a content area of kBreite × kHoehe.
class Belegeditor : public Struktureditoren {
    Q_OBJECT

  public:
    ~Belegeditor() override;

    Registerfeld* tpMain = nullptr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efTitel = nullptr;
    CoCoKundeAP* CoCoKundeAP1 = nullptr;
    efStrukturText* efAngNummer = nullptr;
    pmStatistikgruppenwaehler* pmWarengruppe = nullptr;
    efStrukturTextArea* efNotizen = nullptr;
    CoCoGruppeneditor* ccGruppeneditor1 = nullptr;
    CoCoAnschriften* CoCoRechnungsanschrift = nullptr;
    // None on an invoice, which has no delivery address.
    CoCoAnschriften* CoCoLieferanschrift = nullptr;

  protected:
    static constexpr int kBreite = 700;
    static constexpr int kHoehe = 600;

    // With textaenderungMelden an edit of a text or an address asks the
    // document for its state at once; an invoice, which compares its values
    // with its copies, is asked only where an edit marks its order.
    explicit Belegeditor(bool textaenderungMelden = true);

    // The document's header as it stands, and an edited one to take.
    virtual Dokumentkopf Kopf() const = 0;
    virtual void SetKopf(const Dokumentkopf& kopf) = 0;
    // The position groups; null only for an invoice without an order, whose
    // header then has no groups' product group to show or pick.
    virtual PositionsGruppenListenKlasse* Gruppen() const = 0;
    // The customer whose prices the group editor looks up.
    virtual QString Positionskunde() const { return Kopf().Kunde; }
    // Null until the subclass has made it.
    virtual Dokumenttoolbar* Leiste() const = 0;
    // A toolbar item other than help, and a print chosen from its menu.
    virtual void Leistenaktion(Werkzeugknopf& item) = 0;
    virtual void Drucken(const Dokumenttoolbar::Drucksache& wahl) = 0;
    // After an edit of the title.
    virtual void TitelGeaendert() {}

    void Open() override;
    // The document reports its state while it is made, before the toolbar
    // may exist; any report enables the save item.
    void SetChangeState(bool changed) override;

    // The item's name, without regard to letter case.
    static bool Ist(const Werkzeugknopf& item, const char* name);
    // The save question of an offer or an order, about "diesem <dokument>".
    static bool Sicherungstexte(const QString& dokument, QString& message, QString& explanation);
    // A copy of the header with one field changed, handed to the document.
    template <class Feld, class Wert>
    void KopffeldSetzen(Feld Dokumentkopf::*feld, const Wert& wert) {
        Dokumentkopf kopf = Kopf();
        kopf.*feld = wert;
        SetKopf(kopf);
    }

    // The toolbar over the content area, its items sent to the hooks.
    void LeisteAnlegen();
    // tpMain at the top of the design with these pages, the first shown.
    void RegisterAnlegen(int top, const QStringList& seiten);
    // efTitel and CoCoKundeAP1 in rows 32 apart, as wide as the page.
    void KopfAnlegen(QWidget* seite, int top, int hoehe);
    // pmWarengruppe: in the right column it follows the right edge.
    void WarengruppeAnlegen(QWidget* seite, const QString& name, int left, int top, int width);
    void GruppeneditorAnlegen(QWidget* seite, int top, int hoehe);
    // A number that is shown only; the subclass lays a canvas over it.
    efStrukturText* Nummernfeld(QWidget* seite, const QString& name, int top, int width);
    // A date and a time of day in the right column, 22 high.
    ccDatum* Datumsfeld(QWidget* seite, const QString& name, int top, bool editierbar);
    ccUhrzeit* Uhrzeitfeld(QWidget* seite, const QString& name, int top, bool editierbar);
    // A text or address container across the page, keeping its height.
    template <class Container>
    Container* Einsetzen(Container* container, const QString& name, int top) {
        container->SetName(name);
        Platzieren(*container, 40, top, 620, 190);
        container->SetAnker(true, true, true, false);
        return container;
    }

    // Binds the controls the helpers made to the header and the groups.
    void KopfBinden();
    void TextBinden(CoCoTextMitBausteinen& text, const QString& caption, const QString& kennung,
                    std::function<QString()> lesen, std::function<void(const QString&)> schreiben);
    void AnschriftBinden(CoCoAnschriften& anschrift, const QString& caption,
                         std::function<QString()> lesen,
                         std::function<void(const QString&)> schreiben);
    // Without a writer the date and time are only shown.
    void TerminBinden(ccDatum& datum, ccUhrzeit& uhrzeit, std::function<DateOrNone()> lesen,
                      std::function<void(const DateOrNone&)> schreiben = {});

    // While a control shows the document's value: what it reports then is
    // no edit (a product group the popup does not list stays the
    // document's).
    bool mLaden = false;

  private:
    void Gruppeneditor_Open();
    void Warengruppe_Open();
    void Warengruppe_Change();

    const bool mTextaenderungMelden;
};

}  // namespace merix
