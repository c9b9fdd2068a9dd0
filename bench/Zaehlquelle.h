#pragma once

#include <QAbstractTableModel>
#include <set>

#include "platform/gui/Zeilenquelle.h"

namespace merix::bench {

// Rows made up on demand that remember which rows were asked for.
class Zaehlquelle : public Zeilenquelle {
  public:
    explicit Zaehlquelle(int zeilen) : mZeilen(zeilen) {}
    int Zeilenzahl() const override { return mZeilen; }
    QString Zelle(int zeile, int spalte) const override {
        gefragt.insert(zeile);
        return QStringLiteral("Angebot %1 / %2").arg(zeile).arg(spalte);
    }
    mutable std::set<int> gefragt;

  private:
    int mZeilen;
};

// The least a Qt model needs to show the rows of a source.
class RohesModell : public QAbstractTableModel {
  public:
    RohesModell(const Zeilenquelle& quelle, int spalten) : mQuelle(quelle), mSpalten(spalten) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : mQuelle.Zeilenzahl();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : mSpalten;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        return mQuelle.Zelle(index.row(), index.column());
    }

  private:
    const Zeilenquelle& mQuelle;
    int mSpalten;
};

}  // namespace merix::bench
