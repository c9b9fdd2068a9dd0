#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "controls/Struktureditoren.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Steuerelementfeld.h"

namespace merix {

class Artikelklasse;
class CoCoKundeAP;
class Druckknopf;
class Kombinationsfeld;
class Kontrollkaestchen;
class Kundentoolbar;
class Popupmenue;
class Trennlinie;
class Werkzeugknopf;
class efStrukturDouble;
class efStrukturText;
class efStrukturTextArea;

// The editor of one article: its texts, unit, group, supplier, stock figures
// and prices, with the way its price is found. Every edit goes into the
// article at once; the article is stored by a save command or the closing
// question. The window has the fixed design size of 600 × 500 under its
// toolbar.
//
// The way of finding the price is not stored: it follows from the article's
// price table text and base price, which choosing a way clears as needed.
class ArtikeleditorNeu : public Struktureditoren {
    Q_OBJECT

  public:
    // The stored article of that id; an id without a row gives a new article
    // under that id.
    explicit ArtikeleditorNeu(quint64 id);
    // An article read from a file (Artikelklasse::AusDateiLesen): it is not
    // stored yet, so the window shows it changed and closing asks.
    explicit ArtikeleditorNeu(std::shared_ptr<Artikelklasse> importiert);
    ~ArtikeleditorNeu() override;

    // The edited article; the same object as ObjectToEdit.
    Artikelklasse& Artikel() const { return *mArtikel; }

    // The price range of a table text: the last row's price, " - ", the
    // first row's price, in the fraction currency format.
    static QString Preisspanne(const QString& preisliste);

    // True while the group box fills itself; its text changes then are not
    // the user's.
    bool CBisOpening = true;

    Kundentoolbar* Kundentoolbar1 = nullptr;
    Steuerelementfeld<Beschriftung> stBeschriftung{QStringLiteral("stBeschriftung")};
    efStrukturText* efBezeichnung = nullptr;
    Popupmenue* pmEinheit = nullptr;
    efStrukturDouble* efBestand = nullptr;
    efStrukturDouble* efReserviert = nullptr;
    efStrukturDouble* efMinimum = nullptr;
    efStrukturDouble* efPreis = nullptr;
    efStrukturDouble* efZeitbedarf = nullptr;
    CoCoKundeAP* CoCoLieferant = nullptr;
    efStrukturTextArea* efNotizen = nullptr;
    efStrukturDouble* efEinkaufspreis = nullptr;
    Kombinationsfeld* cbArtikelgruppe = nullptr;
    efStrukturTextArea* efBeschreibung = nullptr;
    Kontrollkaestchen* cbRabattflag = nullptr;
    efStrukturDouble* efGrundpreis = nullptr;
    Popupmenue* pmPreisfindung = nullptr;
    Druckknopf* pbTabelle = nullptr;
    Trennlinie* Separator1 = nullptr;
    Beschriftung* lblVarPreis = nullptr;

  protected:
    bool GetSaveTexts(QString& message, QString& explanation) override;
    // "Bearbeiten Artikel " and the article's name in double quotes.
    QString GespeicherterTitel() const override;

  private:
    ArtikeleditorNeu(std::shared_ptr<Artikelklasse> artikel, bool ungespeichert);
    void CreateControls();
    void Binden();
    efStrukturDouble* Zahlenfeld(const QString& name, int left, int top, int width,
                                 const QString& formatierung);
    efStrukturTextArea* Textbereichfeld(const QString& name, int top, int height);

    void Kundentoolbar1_Open();
    void Kundentoolbar1_Action(Werkzeugknopf& item);
    void pmEinheit_Open();
    void pmEinheit_Change();
    void cbArtikelgruppe_Open();
    void cbArtikelgruppe_TextChanged();
    void cbRabattflag_Action();
    void pmPreisfindung_Open();
    void pmPreisfindung_Change();
    void pbTabelle_Action();

    std::shared_ptr<Artikelklasse> mArtikel;
};

}  // namespace merix
