#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/gui/Zeilenquelle.h"

namespace merix {

// The rows of a list box: kept in the model (each row its texts, tags and
// check marks, and its depth below a folder row), or asked of a Zeilenquelle
// cell by cell. The list box is the only user; rows are flat, as the runtime
// numbered them: the children of an open folder are the rows after it.
class Listenmodell : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum class Spaltenart { Normal, Kontrollkaestchen, Bearbeitbar };

    struct Zeile {
        QStringList Zellen;
        std::vector<QVariant> Zelltags;
        std::vector<bool> Haken;
        QVariant Tag;
        int Tiefe = 0;
        bool Ordner = false;
        bool Offen = false;
    };

    explicit Listenmodell(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    void SetSpaltenzahl(int anzahl);
    void SetUeberschrift(int spalte, const QString& text);
    // Every heading at once, with one notice to the view.
    void SetUeberschriften(const QStringList& texte);
    QString Ueberschrift(int spalte) const { return mUeberschriften.value(spalte); }
    void SetSpaltenart(int spalte, Spaltenart art);
    Spaltenart Art(int spalte) const;
    void SetAusrichtung(int spalte, Qt::Alignment ausrichtung);
    Qt::Alignment Ausrichtung(int spalte) const;
    // The cell that EditCell opens, whatever its column's kind.
    void SetOffeneZelle(int zeile, int spalte);

    void Einfuegen(int zeile, Zeile inhalt);
    void Entfernen(int erste, int anzahl);
    // Moves the row to the gap before row `luecke` (ListCount for the end),
    // counted before the move. False when it would stay where it is.
    bool Verschieben(int zeile, int luecke);
    void Leeren();
    // nullptr for a row beyond the end and for every row of a source.
    Zeile* Gespeichert(int zeile);
    const Zeile* Gespeichert(int zeile) const;
    void ZeileGeaendert(int zeile, int spalte = -1);

    void SetQuelle(std::shared_ptr<Zeilenquelle> quelle);
    Zeilenquelle* Quelle() const { return mQuelle.get(); }
    // The source's rows changed (a new count, other contents).
    void QuelleNeu();
    // Takes over the rows the source has read since (as inserted rows), and
    // with `alle` first has it read every row that remains.
    void QuelleGewachsen(bool alle = false);
    // How many rows the model keeps as objects of its own; 0 with a source.
    int Zeilenobjekte() const { return int(mZeilen.size()); }

    QString Zelle(int zeile, int spalte) const;
    // What the view is given of a cell's or heading's text, to paint and to
    // measure: no cell shows more than its first thousand characters, and
    // a text of megabytes (one field of a file) would be shaped whole at
    // every paint and every measure. Longer texts end in "…".
    static QString Angezeigt(const QString& text);

  signals:
    // A click of the user on a check box.
    void HakenGesetzt(int zeile, int spalte);

  private:
    std::vector<Zeile> mZeilen;
    std::shared_ptr<Zeilenquelle> mQuelle;
    // The source's rows as the views know them: a source that reads on
    // grows only through inserted rows.
    int mQuellzeilen = 0;
    int mSpalten = 1;
    QStringList mUeberschriften;
    std::vector<Spaltenart> mArten;
    std::vector<Qt::Alignment> mAusrichtungen;
    int mOffeneZeile = -1;
    int mOffeneSpalte = -1;
};

}  // namespace merix
