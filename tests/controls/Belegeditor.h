/*
 * Puts a customer picker, two address containers and a text container into one test editor and
 * writes their events to its protocol. The handlers are attached in the constructor, so the Open
 * events raised by opening the editor already reach them, and the picker's Open loads the start
 * customer. Belegtest supplies the customers and contacts in a client database, opens the editor,
 * and stands in for the context menu and for dragged data. A test then compares the protocol, the
 * controls or the noted menu lines.
 */
#pragma once

#include <QMimeData>
#include <memory>

#include "controls/CoCoAnschriften.h"
#include "controls/CoCoKundeAP.h"
#include "controls/CoCoTextMitBausteinen.h"
#include "controls/caWorkmenu.h"
#include "editors/Testeditor.h"
#include "platform/SQLiteDatabase.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Kombinationsfeld.h"
#include "platform/gui/Kontextmenue.h"
#include "platform/gui/Menueeintrag.h"
#include "platform/gui/Ziehobjekt.h"
#include "platform/gui/Ziehtypen.h"

namespace merix::test {

// A document editor as the offer editor places the containers: the picker
// with a billing and a delivery address, and a text container. Its protocol
// holds the containers' events and each re-check (as "SetChangeState ...").
class Belegeditor : public Testeditor {
  public:
    // The customer and contact are only stored here; the picker's Open handler uses them once the
    // editor opens.
    Belegeditor(const QString& kunde, quint64 apid)
        : Testeditor(std::make_shared<Stubdatensatz>(QStringLiteral("x"))),
          StartKunde(kunde),
          StartAP(apid) {
        resize(760, 360);
        Picker = new CoCoKundeAP(this);
        Picker->Platzieren(10, 80, 508, 20);
        Rechnung = new CoCoAnschriften(this);
        Rechnung->Platzieren(10, 110, 300, 100);
        Liefer = new CoCoAnschriften(this);
        Liefer->Platzieren(320, 110, 300, 100);
        Vortext = new CoCoTextMitBausteinen(this);
        Vortext->Platzieren(10, 220, 300, 100);

        Picker->Open = [this] {
            // Logged before Initialisierung, so the number is the length of the customer list as
            // the picker itself filled it on opening.
            Protokoll << QStringLiteral("Picker:Open %1").arg(Picker->cobokunde->ListCount());
            // Both address containers are handed over before Initialisierung, so the picker
            // already knows them when it loads the start customer.
            Picker->Rechnungsadresse = Rechnung;
            Picker->Lieferadresse = Liefer;
            Picker->Initialisierung(StartKunde, StartAP);
        };
        Picker->Kundenaenderung = [this] {
            Protokoll << QStringLiteral("Kundenaenderung ") + Picker->Kundennummer();
        };
        Picker->APAenderung = [this] {
            Protokoll << QStringLiteral("APAenderung %1").arg(Picker->AnsprechpartnerID());
        };
        Rechnung->Open = [this] { Rechnung->stCaption->SetText(QStringLiteral("Rechnung:")); };
        Rechnung->TextChange = [this] { Protokoll << QStringLiteral("Rechnung:TextChange"); };
        Liefer->TextChange = [this] { Protokoll << QStringLiteral("Liefer:TextChange"); };
        Vortext->Open = [this] {
            // Logged first, so a TextChange raised by the SetText below would stand after this
            // line in the protocol.
            Protokoll << QStringLiteral("Vortext:Open");
            Vortext->SetCaption(QStringLiteral("Vortext:"));
            Vortext->BSKennung = QStringLiteral("TextAngebotVor");
            Vortext->SetText(QStringLiteral("Sehr geehrte Damen und Herren,"));
        };
        Vortext->TextChange = [this] { Protokoll << QStringLiteral("Vortext:TextChange"); };
    }

    QString StartKunde;
    quint64 StartAP;
    CoCoKundeAP* Picker;
    CoCoAnschriften* Rechnung;
    CoCoAnschriften* Liefer;
    CoCoTextMitBausteinen* Vortext;
};

// The editor over a client database with three customers; Muster GmbH has
// two contacts, Lindner Druck one, Kopierladen none.
class Belegtest : public Editortestumgebung {
  protected:
    // The base class runs first because Ausfuehren reaches the database through mMandant.
    void SetUp() override {
        Editortestumgebung::SetUp();
        Ausfuehren(
            "insert into Kunden (KnNummer, KnAnzeige, KnAnrede, KnFirma, KnZusatz, KnStrasse, "
            "KnPLZ, KnOrt) values ('K1001', 'Muster GmbH', 'Firma', 'Muster GmbH', 'Vertrieb', "
            "'Hauptweg 5', '12345', 'Musterstadt'), ('K1002', 'Lindner Druck', '', "
            "'Lindner Druck', '', 'Bergweg 7', '54321', 'Neustadt'), ('K1003', 'Kopierladen', '', "
            "'Kopierladen', '', 'Ecke 1', '11111', 'Altdorf')");
        // KnNummer ties a contact to its customer. K1001 has contacts 11 and 12 with APFolge 0 and
        // 1 and the same surname, so a test can tell them apart only by id, first name or
        // salutation.
        Ausfuehren(
            "insert into Ansprechpartner (APID, KnNummer, APAnrede, APTitel, APVorname, "
            "APZuname, APFolge) values (11, 'K1001', 'Herr', 'Dr.', 'Max', 'Beispiel', 0), "
            "(12, 'K1001', 'Frau', '', 'Erika', 'Beispiel', 1), "
            "(21, 'K1002', 'Frau', '', 'Petra', 'Lindner', 0)");
    }
    void TearDown() override {
        Kontextmenue::Installieren(nullptr);
        Editortestumgebung::TearDown();
    }

    // A failed ASSERT leaves only this function: the statement is then not committed, the failure
    // is recorded, and the caller carries on.
    void Ausfuehren(const char* sql) {
        ASSERT_TRUE(Db().SQLExecute(QString::fromUtf8(sql))) << Db().ErrorMessage().toStdString();
        ASSERT_TRUE(Db().Commit());
    }
    // The client database of the preferences' test set-up.
    SQLiteDatabase& Db() { return mMandant->Db(); }

    Belegeditor* Oeffnen(const QString& kunde = {}, quint64 apid = 0) {
        auto* editor = new Belegeditor(kunde, apid);
        editor->Oeffnen();
        // Runs the pending events, so the protocol also holds what opening merely queued.
        Abarbeiten();
        return editor;
    }

    // The menu stand-in: notes the commands as shown ("-" after a disabled
    // one) and chooses the one of that caption or name.
    void Waehlen(const QString& gesucht) {
        // The text is captured by value because the handler runs when a menu opens, long after
        // Waehlen has returned.
        Kontextmenue::Installieren([this, gesucht](Menueeintrag& wurzel, QPoint) {
            Menueeintrag* treffer = nullptr;
            QStringList zeilen;
            // Walks depth first and notes an item before its children: A with child B, followed by
            // C, gives A, B, C. It needs a std::function because the lambda calls itself.
            const std::function<void(Menueeintrag&)> durchgehen = [&](Menueeintrag& e) {
                for (int i = 0; i < e.Count(); ++i) {
                    Menueeintrag* k = e.Item(i);
                    zeilen << k->Text() + (k->Enabled() ? "" : "-");
                    // The first match in that order wins, even a disabled one. The walk goes on
                    // after it so that the noted menu is complete.
                    if (!treffer && (k->Text() == gesucht || k->Name() == gesucht)) treffer = k;
                    durchgehen(*k);
                }
            };
            durchgehen(wurzel);
            mMenue = zeilen;
            // Null when nothing matched, which stands for a menu closed without a choice.
            return treffer;
        });
    }

    // Goes through Ziehobjekt, so the data has the form a real drag of that type would carry. The
    // caller owns the result.
    static std::unique_ptr<QMimeData> Daten(const QString& typ, const QString& inhalt) {
        Ziehobjekt objekt;
        objekt.SetRawData(typ, inhalt);
        return objekt.AlsMimeDaten();
    }

    // Replaced as a whole each time a menu opens, so it holds the latest menu only.
    QStringList mMenue;
};

}  // namespace merix::test
