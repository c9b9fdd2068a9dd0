#pragma once

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace merix {

class Listenfeld;

// Paints the cells of a list box (with its paint hooks, folder triangles and
// grid lines) and runs the editing of a cell with its events.
class Listenzeichner : public QStyledItemDelegate {
    Q_OBJECT
  public:
    static constexpr int kEinzug = 16;

    // The room the style keeps at each side of a cell's text.
    static int Textrand(const QWidget* liste);

    explicit Listenzeichner(Listenfeld& liste);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    QWidget* Editor() const { return mEditor; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The room a row's depth and folder triangle take at the left of its
    // first cell.
    int Einzug(const QModelIndex& index) const;

    Listenfeld& mListe;
    mutable QWidget* mEditor = nullptr;
    mutable QPersistentModelIndex mBearbeitet;
};

}  // namespace merix
