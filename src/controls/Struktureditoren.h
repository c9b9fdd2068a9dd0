#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "database/OffeneEditoren.h"
#include "platform/gui/Beschriftung.h"
#include "platform/gui/Fenster.h"
#include "platform/gui/Steuerelementfeld.h"
#include "records/DatabaseObjectInterface.h"
#include "records/Editorrueckmeldung.h"

class QKeyEvent;
class QResizeEvent;

namespace merix {

class Leinwand;
class efStrukturTextArea;

// The base window of every record editor: one window edits one stored record.
// It keeps the window's bounds per kind of editor, mirrors the record's
// changed state to the editor (SetChangeState), saves through the record,
// answers the save, close and reset-window commands and asks before unsaved
// changes are lost. What depends on the record's class reaches the editor
// through the virtual hooks below, which do nothing unless overridden.
//
// An editor's constructor makes or loads the record, stores it in
// ObjectToEdit, sets PreferenceName, calls Constructor() and then builds its
// controls; whoever made it opens it (the openers, Fenster::Neu).
class Struktureditoren : public Fenster, public Editorrueckmeldung {
    Q_OBJECT

  public:
    Struktureditoren();
    ~Struktureditoren() override;

    // The address of the editor's help page; no editor sets one.
    QString HelpURL;
    std::shared_ptr<DatabaseObjectInterface> ObjectToEdit;
    // The preference key of the window's bounds.
    QString PreferenceName;

    bool IstDatensatzeditor() const override { return true; }

    // Asks the record and shows the answer: SetChangeState(Changed()).
    void CheckChanged() override;
    // Shows a state the record already knows, without asking it.
    void Statusaenderung(bool changed) override;
    // The one save of the editor, whatever the user saves by: the toolbar,
    // the save key, the menu, the closing question and the save before a
    // document is made from this one. A field being edited finishes its edit
    // first and keeps the keyboard. A save that went through raises
    // DataSaved; then the record is asked again, and the window takes the
    // title of what is stored. A failed save has been reported by the
    // record and leaves its input and the save button as they were. True
    // when the record holds what is stored.
    bool SaveData();
    QString PrintSnippet(const QString& key);

    // How the last close protocol ended: Geschlossen (nothing to save),
    // Gesichert, Verworfen or WeiterBearbeiten.
    Merixmodul::Schliessantwort LetzteSchliessantwort() const { return mSchliessantwort; }

    // The bounds of the window reset: the minimum size, centred in the
    // available area, offsets cut toward zero.
    static QRect Zurueckgesetzt(QSize verfuegbar, QSize minimum);

    // The height the toolbar takes above the content area; 0 without one.
    int Leistenhoehe() const { return mLeistenhoehe; }

  protected:
    // Raises BeingConstructed; the editor's constructor calls it before it
    // builds its controls.
    void Constructor();

    // Before a print: the field being edited finishes its edit, and a
    // record that holds edits or has no stored row yet (gespeichert false:
    // no key or number names its folder) is saved by SaveData, so that the
    // document sent out is the one in the books. False when that save did
    // not go through; it has been told.
    bool DruckVorbereiten(bool gespeichert);

    // The document editors: a toolbar along the top, as wide as the window,
    // and below it a content area of the design size, which is also the
    // window's minimum; no maximise button. Call it before the controls are
    // placed: they take their distances to the edges from this size.
    void LeisteEinrichten(QWidget& leiste, int breite, int hoehe);
    // A place of the design, moved below the toolbar.
    void Platzieren(Steuerelement& element, int left, int top, int width, int height);
    // A caption label of the set at its place of the design, 20 high.
    Beschriftung* NeueBeschriftung(Steuerelementfeld<Beschriftung>& feld, int index, QWidget* seite,
                                   const QString& text, int left, int top, int width, bool rechts);
    // A transparent canvas over a read-only field that takes every press, so
    // that a click neither places a caret nor selects.
    static Leinwand* NeueAbdeckung(QWidget& feld, const QString& name);
    // The notes of a document at their place of the design: anchored on all
    // sides, Tab leaves them, lines wrap and the vertical bar always shows.
    efStrukturTextArea* NeuerNotizbereich(QWidget* seite, const QString& name, int left, int top,
                                          int width, int height);
    // Hands the window to a record that tells its editor (its MeinEditor);
    // the window takes itself back when it closes.
    template <class Datensatz>
    void MeinEditorSetzen(const std::shared_ptr<Datensatz>& datensatz) {
        datensatz->MeinEditor = this;
        mMeinEditorLoesen = [schwach = std::weak_ptr<Datensatz>(datensatz), this] {
            if (auto d = schwach.lock(); d && d->MeinEditor == this) d->MeinEditor = nullptr;
        };
    }

    virtual void Activate() {}
    virtual void BeingConstructed() {}
    virtual void Close() {}
    // After every save that went through, by whatever route: the editor
    // shows what the save gave the record (a number, a date it filled in).
    virtual void DataSaved() {}
    virtual QString GetPrintSnippet(const QString& key) {
        Q_UNUSED(key);
        return {};
    }
    // Fills the question's texts and answers true to have the user asked;
    // false closes without asking and without saving.
    virtual bool GetSaveTexts(QString& message, QString& explanation) {
        Q_UNUSED(message);
        Q_UNUSED(explanation);
        return false;
    }
    virtual void LeavingWithoutChanges() {}
    virtual void Open() {}
    virtual void SetChangeState(bool changed) { Q_UNUSED(changed); }
    // The title that names the record; empty for an editor whose title
    // stays as set. The window takes it when it is made and whenever the
    // record holds what is stored (after every save, by whatever route, and
    // when an edit is taken back), so that no title names a record as it was
    // before a save.
    virtual QString GespeicherterTitel() const { return {}; }
    // Shows GespeicherterTitel now: for an editor whose title follows an
    // edit before it is saved.
    void TitelZeigen();

    void Event_Open() override;
    void Event_Activate() override;
    bool Event_CancelClose(bool appQuitting) override;
    void Event_Close() override;
    // True when the key was taken: the command key with "s" saves.
    bool Event_KeyDown(const QString& key, bool command);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ZustandZeigen(bool changed);
    // After "Weiter bearbeiten": the window in front, the keyboard back in
    // the control that had it.
    void WeiterBearbeiten(QWidget* fokus);
    // The keyboard back in the control that had it, while that is still a
    // shown control of this window; false when it is not.
    bool FokusZurueckgeben(QWidget* fokus);
    void DateiSpeichern_Action();
    void DateiFensterzuruecksetzen_Action();
    static bool IstSpeichertaste(const QKeyEvent& taste);

    Merixmodul::Schliessantwort mSchliessantwort = Merixmodul::Schliessantwort::KeinEditor;
    std::function<void()> mMeinEditorLoesen;
    QWidget* mLeiste = nullptr;
    int mLeistenhoehe = 0;
};

}  // namespace merix
