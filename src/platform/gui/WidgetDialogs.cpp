#include "platform/gui/WidgetDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace merix {

namespace {

QStringList Namensfilterliste(const FileTypes& types) {
    QStringList filter;
    for (const auto& type : types) filter << WidgetDialogs::Namensfilter(type);
    return filter;
}

QPushButton* KnopfHinzufuegen(QMessageBox& box, const QString& caption,
                              QMessageBox::ButtonRole role) {
    return caption.isEmpty() ? nullptr : box.addButton(caption, role);
}

}  // namespace

void WidgetDialogs::MsgBox(const QString& text) {
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QuestionAnswer WidgetDialogs::Ask(const Question& question) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(question.Title);
    box.setText(question.Message);
    box.setInformativeText(question.Explanation);
    // The alternate button mostly throws something away ("Änderungen verwerfen",
    // "Löschen"), so it stands where the platform puts destructive choices.
    QPushButton* action = KnopfHinzufuegen(box, question.ActionButton, QMessageBox::AcceptRole);
    QPushButton* alternate =
        KnopfHinzufuegen(box, question.AlternateButton, QMessageBox::DestructiveRole);
    QPushButton* cancel = KnopfHinzufuegen(box, question.CancelButton, QMessageBox::RejectRole);
    if (action) box.setDefaultButton(action);
    if (cancel) box.setEscapeButton(cancel);
    box.exec();

    const auto* clicked = box.clickedButton();
    if (clicked && clicked == action) return QuestionAnswer::Action;
    if (clicked && clicked == alternate) return QuestionAnswer::Alternate;
    return QuestionAnswer::Cancel;
}

QString WidgetDialogs::OpenFile(const FileTypes& types, const QString& title,
                                const QString& initialFolder) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, initialFolder,
                                        Namensfilterliste(types).join(QStringLiteral(";;")));
}

QString WidgetDialogs::SaveFile(const FileTypes& types, const QString& title,
                                const QString& suggestedName, const QString& initialFolder) {
    const QStringList filter = Namensfilterliste(types);
    QString vorschlag = suggestedName;
    if (!initialFolder.isEmpty()) vorschlag = QDir(initialFolder).filePath(suggestedName);
    QString gewaehlterFilter = filter.value(0);

    for (;;) {
        const QString pfad =
            QFileDialog::getSaveFileName(QApplication::activeWindow(), title, vorschlag,
                                         filter.join(QStringLiteral(";;")), &gewaehlterFilter);
        if (pfad.isEmpty()) return {};
        const auto index = filter.indexOf(gewaehlterFilter);
        const QString vollstaendig =
            index < 0 ? pfad : MitErweiterung(pfad, types[std::size_t(index)]);
        // The file dialog only asked about the name that was typed; a file under
        // the completed name would otherwise be overwritten without a word.
        if (vollstaendig == pfad || !QFileInfo::exists(vollstaendig)) return vollstaendig;
        Question ersetzen;
        ersetzen.Message = QStringLiteral("„%1“ existiert bereits. Möchten Sie die Datei ersetzen?")
                               .arg(QFileInfo(vollstaendig).fileName());
        ersetzen.ActionButton = QStringLiteral("Ersetzen");
        ersetzen.CancelButton = QStringLiteral("Abbrechen");
        if (Ask(ersetzen) == QuestionAnswer::Action) return vollstaendig;
        vorschlag = vollstaendig;
    }
}

QString WidgetDialogs::SelectFolder(const QString& title, const QString& initialFolder) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, initialFolder);
}

std::optional<QString> WidgetDialogs::InputText(const QString& title, const QString& prompt,
                                                const QString& defaultText) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("Sichern"));
    dialog.setCancelButtonText(QStringLiteral("Abbrechen"));
    dialog.setMinimumWidth(400);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

QString WidgetDialogs::Namensfilter(const FileType& type) {
    QStringList muster;
    for (const auto& erweiterung : type.Extensions) muster << QLatin1Char('*') + erweiterung;
    if (muster.isEmpty()) muster << QStringLiteral("*");
    return QStringLiteral("%1 (%2)").arg(type.Name, muster.join(QLatin1Char(' ')));
}

}  // namespace merix
