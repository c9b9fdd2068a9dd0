/*
 * Supplies tests of the editor base class with a record that needs no database, an editor on top
 * of it and the frame window it opens in. Typing in the title field goes through TextChange into
 * the record, whose Changed then differs from its loaded copy until a save succeeds. The hooks
 * that the base raises are written to Protokoll in the order they come, so a test can compare the
 * whole sequence. The frame has to exist before an editor opens and outlives the editors at the
 * end.
 */
#pragma once

#include <QStringList>
#include <memory>

#include "controls/Struktureditoren.h"
#include "controls/efStrukturText.h"
#include "platform/Dialogs.h"
#include "platform/gui/Fensterliste.h"
#include "platform/gui/Rahmenfenster.h"
#include "preferences/PrefsTestumgebung.h"
#include "testkit/Ereignisse.h"

namespace merix::test {

// A record as the editors see one: a title compared with its loaded copy, and
// a save that can be made to fail the way a record's failed unit of work
// does (reported once, still changed).
class Stubdatensatz : public DatabaseObjectInterface {
  public:
    // Both titles start equal, so a new record counts as unchanged.
    explicit Stubdatensatz(const QString& titel) : Titel(titel), AltTitel(titel) {}

    bool Changed() const override { return Titel != AltTitel; }
    bool Geaendert() const override { return false; }
    void SetGeaendert(bool) override {}
    void ReadXML(const XmlElement&) override {}
    bool SaveToDatabase() override {
        // Counts attempts, failed ones included.
        ++Speicherungen;
        if (Scheitert) {
            Dialogs::Current().MsgBox(QStringLiteral("Der Datensatz wurde nicht gespeichert."));
            // AltTitel is left alone here, so Changed stays true and the editor still has
            // something to save.
            return false;
        }
        AltTitel = Titel;
        return true;
    }
    XmlDocument XML() const override { return XmlDocument::Null(); }

    QString Titel;
    QString AltTitel;
    bool Scheitert = false;
    int Speicherungen = 0;
    Editorrueckmeldung* MeinEditor = nullptr;
};

// An editor with one edit-tracking title field; it writes down the hooks the
// base raised.
class Testeditor : public Struktureditoren {
  public:
    explicit Testeditor(std::shared_ptr<Stubdatensatz> datensatz, qint64 id = 1, bool fragt = true)
        : Datensatz(std::move(datensatz)), ID(id), mFragt(fragt) {
        // The record and the preferences name are set before Constructor runs, the fields are
        // created after it.
        ObjectToEdit = Datensatz;
        MeinEditorSetzen(Datensatz);
        PreferenceName = QStringLiteral("Testeditorprefs");
        Constructor();
        efTitel = new efStrukturText(this);
        efTitel->Platzieren(10, 10, 200, 22);
        efTitel->SetText(Datensatz->Titel);
        efAnderes = new efStrukturText(this);
        efAnderes->Platzieren(10, 40, 200, 22);
        // Connected after SetText, so filling the field leaves no entry in Protokoll.
        efTitel->TextChange = [this] {
            Protokoll << QStringLiteral("TextChange");
            Datensatz->Titel = efTitel->Text();
        };
        efTitel->LostFocus = [this] { Protokoll << QStringLiteral("LostFocus"); };
    }

    std::shared_ptr<Stubdatensatz> Datensatz;
    qint64 ID;
    efStrukturText* efTitel = nullptr;
    efStrukturText* efAnderes = nullptr;
    QStringList Protokoll;
    bool Speicherbar = false;

  protected:
    // The entry tells whether the hook came before or after the fields existed: efTitel is still
    // null while Constructor runs.
    void BeingConstructed() override {
        Protokoll << (efTitel ? QStringLiteral("BeingConstructed mit Feldern")
                              : QStringLiteral("BeingConstructed"));
    }
    void Open() override { Protokoll << QStringLiteral("Open"); }
    void Close() override { Protokoll << QStringLiteral("Close"); }
    void DataSaved() override { Protokoll << QStringLiteral("DataSaved"); }
    void LeavingWithoutChanges() override { Protokoll << QStringLiteral("LeavingWithoutChanges"); }
    bool GetSaveTexts(QString& message, QString& explanation) override {
        Protokoll << QStringLiteral("GetSaveTexts");
        message = QStringLiteral("Möchten Sie die Änderungen an diesem Artikel sichern?");
        explanation = QStringLiteral("Wenn Sie die Änderungen verwerfen ...");
        // With false, given through the constructor, the editor tells the base not to ask.
        return mFragt;
    }
    void SetChangeState(bool changed) override {
        Speicherbar = changed;
        Protokoll << (changed ? QStringLiteral("SetChangeState ja")
                              : QStringLiteral("SetChangeState nein"));
    }

  private:
    bool mFragt;
};

// The frame that editors open in, over a fresh preferences store; every window
// left open closes at the end without asking.
class Editortestumgebung : public PrefsTestumgebung {
  protected:
    void SetUp() override {
        PrefsTestumgebung::SetUp();
        mRahmen = std::make_unique<Rahmenfenster>();
        mRahmen->resize(1000, 700);
        mRahmen->show();
        mRahmen->activateWindow();
    }
    void TearDown() override {
        for (Fenster* f : Fensterliste::Alle()) {
            // dynamic_cast, because Testeditor does not declare Q_OBJECT, which qobject_cast
            // requires. Equal titles make the record unchanged, so closing does not ask.
            if (auto* editor = dynamic_cast<Testeditor*>(f))
                editor->Datensatz->AltTitel = editor->Datensatz->Titel;
            f->Schliessen();
        }
        // The frame goes after its windows, and events still waiting are handled before the
        // preferences store is torn down.
        mRahmen.reset();
        Abarbeiten();
        PrefsTestumgebung::TearDown();
    }

    // Qt gives the focus only in an active window, hence the activateWindow in SetUp.
    static void Fokus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        Abarbeiten();
        ASSERT_TRUE(w->hasFocus()) << "the test window could not give the focus";
    }

    std::unique_ptr<Rahmenfenster> mRahmen;
};

}  // namespace merix::test
