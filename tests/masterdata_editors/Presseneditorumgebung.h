#pragma once

#include <QLocale>
#include <utility>
#include <vector>

#include "Stammdatenfensterumgebung.h"
#include "controls/Struktureditoren.h"
#include "database/OffeneEditoren.h"
#include "database/gui/Editorregister.h"
#include "editors/Editoren.h"
#include "platform/gui/Fenster.h"

namespace merix::test {

// The press editors opened through their openers, as the machine list opens
// them, under German regional settings. An editor a test leaves with changes
// is closed discarding them, and the registration of the editors of the
// kinds given is taken back.
class Presseneditorumgebung : public Stammdatenfensterumgebung {
  protected:
    explicit Presseneditorumgebung(std::vector<Merixmodul::Editorart> arten)
        : mArten(std::move(arten)) {}
    explicit Presseneditorumgebung(Merixmodul::Editorart art)
        : Presseneditorumgebung(std::vector{art}) {}

    void SetUp() override {
        mLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Merixmodul::EditorenRegistrieren();
        Stammdatenfensterumgebung::SetUp();
    }
    void TearDown() override {
        for (Fenster* f : Fensterliste::Alle())
            if (auto* editor = qobject_cast<Struktureditoren*>(f);
                editor && editor->ObjectToEdit && editor->ObjectToEdit->Changed())
                mDialoge->QueueAnswer(QuestionAnswer::Alternate);
        Stammdatenfensterumgebung::TearDown();
        for (Merixmodul::Editorart art : mArten) {
            Merixmodul::Editorregister::Registrieren(art, {});
            Merixmodul::OffeneEditoren::Registrieren(art, {});
        }
        QLocale::setDefault(mLocale);
    }

  private:
    std::vector<Merixmodul::Editorart> mArten;
    QLocale mLocale;
};

}  // namespace merix::test
