#pragma once

#include <QComboBox>
#include <QVariant>
#include <functional>

#include "platform/gui/Steuerelement.h"

namespace merix {

// The popup menu: rows with a text and a tag, ListIndex -1 for no choice.
// Change comes whenever ListIndex changes, by the user or by code, and also
// when DeleteAllRows or RemoveRow takes the chosen row away; setting the index
// it already has raises nothing. Adding rows chooses none.
class Popupmenue : public QComboBox, public Steuerelement {
    Q_OBJECT
  public:
    explicit Popupmenue(QWidget* parent = nullptr);

    void AddRow(const QString& text, const QVariant& tag = {});
    // The rows at the end without tags, as AddRow one by one would leave
    // them, in one insertion: a box of thousands of rows fills in one pass
    // of the model and of the completer that follows it.
    void AddRows(const QStringList& texte);
    void InsertRow(int zeile, const QString& text, const QVariant& tag = {});
    void RemoveRow(int zeile);
    void DeleteAllRows();
    int ListCount() const { return count(); }
    // The row added last; -1 for none.
    int LastIndex() const { return mZuletzt; }
    QString List(int zeile) const { return itemText(zeile); }
    QVariant RowTag(int zeile) const { return itemData(zeile); }
    void SetRowTag(int zeile, const QVariant& tag) { setItemData(zeile, tag); }
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int zeile);
    // The chosen row's text, or what is typed in an editable box.
    QString Text() const { return currentText(); }

    std::function<void()> Change;

    // Opens the list as wide as its widest row, as far as the screen allows.
    void showPopup() override;

  protected:
    virtual void Event_Change();

  private:
    void IndexGeaendert();

    int mIndex = -1;
    int mZuletzt = -1;
};

}  // namespace merix
