#pragma once

#include <QHash>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QMimeData;

namespace merix {

// What a drag carries: texts under drag types, plain text, files, and the
// picture the user sees while dragging. A drop hands the receiving control
// the same object, read back from the platform's data.
class Ziehobjekt {
  public:
    void SetRawData(const QString& typ, const QString& daten) { mRohdaten.insert(typ, daten); }
    bool RawDataAvailable(const QString& typ) const { return mRohdaten.contains(typ); }
    QString RawData(const QString& typ) const { return mRohdaten.value(typ); }
    QStringList Typen() const { return mRohdaten.keys(); }

    void SetText(const QString& text) { mText = text; }
    bool TextAvailable() const { return mText.has_value(); }
    QString Text() const { return mText.value_or(QString()); }

    // Local paths of dropped files.
    void SetDateien(const QStringList& dateien) { mDateien = dateien; }
    bool FolderItemAvailable() const { return !mDateien.isEmpty(); }
    QStringList Dateien() const { return mDateien; }

    QPixmap DragPicture;
    // The point of the picture that stays under the mouse while dragging.
    QPoint Griffpunkt;
    // Where the drop landed, in the receiving control's coordinates.
    QPoint Position;

    std::unique_ptr<QMimeData> AlsMimeDaten() const;
    // Reads dropped data without trusting it: a payload under one of our
    // types that is no clean text makes the whole drop malformed (nothing and
    // the reason in fehler). Links that are no local files are left out.
    static std::optional<Ziehobjekt> AusMimeDaten(const QMimeData& daten, QString* fehler);
    // A drop as its receiver reads it: AusMimeDaten, and a malformed drop is
    // refused with its reason told to the user.
    static std::optional<Ziehobjekt> AusAblage(const QMimeData& daten);

  private:
    QHash<QString, QString> mRohdaten;
    std::optional<QString> mText;
    QStringList mDateien;
};

}  // namespace merix
