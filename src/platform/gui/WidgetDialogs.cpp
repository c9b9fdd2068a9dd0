/*
 * Shows each dialog modally over the window Modalanzeige::Besitzer() names and returns the user's
 * choice as a plain value, an empty path standing for a cancelled file dialog. The three file
 * dialogs share one path: build the filters, let Beschriften add captions and prompt, then let
 * Gewaehlt run the dialog. SaveFile repeats this until a name is settled and uses Ask for its own
 * question about replacing a file.
 */
#include "platform/gui/WidgetDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

#include "platform/gui/AllgemeinerStringdialog.h"
#include "platform/gui/Fokusrueckgabe.h"
#include "platform/gui/Modalanzeige.h"
#include "platform/gui/Zeileneingabe.h"

namespace merix {

namespace {

// Keeps the order of types, because SaveFile uses a filter's index to find its type.
QStringList Namensfilterliste(const FileTypes& types) {
    QStringList filter;
    for (const auto& type : types) filter << WidgetDialogs::Namensfilter(type);
    return filter;
}

QPushButton* KnopfHinzufuegen(QMessageBox& box, const QString& caption,
                              QMessageBox::ButtonRole role) {
    // An empty caption means no such button; Ask relies on the null pointer to know it is absent.
    return caption.isEmpty() ? nullptr : box.addButton(caption, role);
}

// Qt's own file dialog rather than the desktop's: only it shows the prompt and
// the button captions, which tell the user what the dialog is for.
void Beschriften(QFileDialog& dialog, const DialogCaptions& captions) {
    // Comes first because the grid that takes the prompt below belongs to Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(captions.Title);
    if (!captions.ActionButton.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, captions.ActionButton);
    if (!captions.CancelButton.isEmpty())
        dialog.setLabelText(QFileDialog::Reject, captions.CancelButton);
    // If the layout is not a grid the cast gives null and the dialog appears without its prompt.
    auto* raster = qobject_cast<QGridLayout*>(dialog.layout());
    if (captions.Prompt.isEmpty() || !raster) return;
    // The prompt goes above the dialog's own rows, which move down by one.
    struct Platz {
        // Belongs to this list between takeAt, which gives up ownership, and addItem, which hands
        // it back to the grid.
        QLayoutItem* Element;
        int Zeile, Spalte, Zeilen, Spalten;
    };
    std::vector<Platz> plaetze;
    // Index 0 is right each time, since takeAt moves the remaining items up. The position has to
    // be read before the item is taken, and the grid is emptied completely before anything goes
    // back in, so that moved rows do not meet unmoved ones.
    while (raster->count() > 0) {
        Platz platz{};
        raster->getItemPosition(0, &platz.Zeile, &platz.Spalte, &platz.Zeilen, &platz.Spalten);
        platz.Element = raster->takeAt(0);
        plaetze.push_back(platz);
    }
    auto* hinweis = new QLabel(captions.Prompt, &dialog);
    hinweis->setObjectName(QStringLiteral("promptLabel"));
    hinweis->setWordWrap(true);
    // A column span of -1 reaches to the grid's right edge. An item from row 0 then lands in row
    // 1, one from row 2 in row 3.
    raster->addWidget(hinweis, 0, 0, 1, -1);
    for (const Platz& platz : plaetze)
        raster->addItem(platz.Element, platz.Zeile + 1, platz.Spalte, platz.Zeilen, platz.Spalten);
}

// The chosen path, or empty when the user cancelled.
QString Gewaehlt(QFileDialog& dialog) {
    const Fokusrueckgabe rueckgabe;
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string if the list is empty, where an index access would be invalid.
    return dialog.selectedFiles().value(0);
}

}  // namespace

void WidgetDialogs::MsgBox(const QString& text) {
    // Declared before the box and therefore destroyed after it, once the dialog is gone.
    const Fokusrueckgabe rueckgabe;
    QMessageBox box(Modalanzeige::Besitzer());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QuestionAnswer WidgetDialogs::Ask(const Question& question) {
    const Fokusrueckgabe rueckgabe;
    QMessageBox box(Modalanzeige::Besitzer());
    box.setWindowTitle(question.Title);
    box.setText(question.Message);
    box.setInformativeText(question.Explanation);
    // The alternate button mostly throws something away ("Änderungen verwerfen",
    // "Löschen"), so it stands where the platform puts destructive choices.
    QPushButton* action = KnopfHinzufuegen(box, question.ActionButton, QMessageBox::AcceptRole);
    QPushButton* alternate =
        KnopfHinzufuegen(box, question.AlternateButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = KnopfHinzufuegen(box, question.CancelButton, QMessageBox::RejectRole);
    // Return then triggers the action button; without an action caption the choice of default
    // stays with Qt.
    if (action) box.setDefaultButton(action);
    // Without a cancel button, Escape and the close button keep to the safe
    // choice, the default ("Behalten" of a delete question), rather than
    // doing nothing.
    box.setEscapeButton(cancel ? cancel : action);
    box.exec();

    const auto* clicked = box.clickedButton();
    // The null tests matter because an absent button is null too: without them, a null clicked
    // would match a missing alternate button and answer Alternate. Whatever matches neither button
    // counts as Cancel.
    if (clicked && clicked == action) return QuestionAnswer::Action;
    if (clicked && clicked == alternate) return QuestionAnswer::Alternate;
    return QuestionAnswer::Cancel;
}

QString WidgetDialogs::OpenFile(const FileTypes& types, const DialogCaptions& captions,
                                const QString& initialFolder) {
    // Two semicolons are the separator QFileDialog expects between name filters.
    QFileDialog dialog(Modalanzeige::Besitzer(), {}, initialFolder,
                       Namensfilterliste(types).join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    Beschriften(dialog, captions);
    return Gewaehlt(dialog);
}

QString WidgetDialogs::SaveFile(const FileTypes& types, const DialogCaptions& captions,
                                const QString& suggestedName, const QString& initialFolder) {
    const QStringList filter = Namensfilterliste(types);
    QString vorschlag = suggestedName;
    // Folder and name go to the dialog as one path; without a folder the bare name is passed.
    if (!initialFolder.isEmpty()) vorschlag = QDir(initialFolder).filePath(suggestedName);
    QString gewaehlterFilter = filter.value(0);

    // Each round builds a new dialog. The loop ends with a cancelled dialog, with a name that
    // needs no further question, or with consent to replace the file.
    for (;;) {
        QFileDialog dialog(Modalanzeige::Besitzer(), {}, vorschlag,
                           filter.join(QStringLiteral(";;")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // In later rounds this brings back the filter the user chose last, which decides the
        // extension.
        if (!gewaehlterFilter.isEmpty()) dialog.selectNameFilter(gewaehlterFilter);
        Beschriften(dialog, captions);
        const QString pfad = Gewaehlt(dialog);
        if (pfad.isEmpty()) return {};
        gewaehlterFilter = dialog.selectedNameFilter();
        // -1 means the dialog's filter is not one of ours, as when types is empty; the path is
        // then taken as typed.
        const auto index = filter.indexOf(gewaehlterFilter);
        const QString vollstaendig =
            index < 0 ? pfad : MitErweiterung(pfad, types[std::size_t(index)]);
        // The file dialog only asked about the name that was typed; a file under
        // the completed name would otherwise be overwritten without a word.
        if (vollstaendig == pfad || !QFileInfo::exists(vollstaendig)) return vollstaendig;
        // Reached only when completing the name changed it and a file of that name exists.
        Question ersetzen;
        ersetzen.Message = QStringLiteral("„%1“ existiert bereits. Möchten Sie die Datei ersetzen?")
                               .arg(QFileInfo(vollstaendig).fileName());
        ersetzen.ActionButton = QStringLiteral("Ersetzen");
        ersetzen.CancelButton = QStringLiteral("Abbrechen");
        if (Ask(ersetzen) == QuestionAnswer::Action) return vollstaendig;
        // After a refusal the next dialog proposes the completed name, so the user sees which name
        // was taken and can change it.
        vorschlag = vollstaendig;
    }
}

QString WidgetDialogs::SelectFolder(const DialogCaptions& captions, const QString& initialFolder) {
    QFileDialog dialog(Modalanzeige::Besitzer(), {}, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    // Has an effect only in Directory mode, so it goes together with the line above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    Beschriften(dialog, captions);
    return Gewaehlt(dialog);
}

std::optional<QString> WidgetDialogs::InputText(const QString& title, const QString& prompt,
                                                const QString& defaultText) {
    const Fokusrueckgabe rueckgabe;
    // The one-line input takes no title, so it serves only when there is none to show.
    if (title.isEmpty())
        return Zeileneingabe::HoleEineZeile(Modalanzeige::Besitzer(), prompt, defaultText);
    return AllgemeinerStringdialog::Ueberpruefung(prompt, defaultText, title);
}

QString WidgetDialogs::Namensfilter(const FileType& type) {
    QStringList muster;
    // The extensions bring their own dot: ".jpg" and ".jpeg" become "*.jpg *.jpeg".
    for (const auto& erweiterung : type.Extensions) muster << QLatin1Char('*') + erweiterung;
    if (muster.isEmpty()) muster << QStringLiteral("*");
    // Both values are filled in by one arg call, so a percent sign with a digit in the type's name
    // is not taken for a placeholder.
    return QStringLiteral("%1 (%2)").arg(type.Name, muster.join(QLatin1Char(' ')));
}

}  // namespace merix
