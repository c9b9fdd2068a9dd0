#pragma once

#include <QString>
#include <QStringList>

namespace merix {

// A form or a group format is read from a file or from a stored row, and
// either may come from anywhere: a restored backup, a transfer file, an
// imported form. A count, size or position beyond anything a page holds would
// make the reader allocate, or the output lay out, without end. The readers
// of the form classes take such values through this class, which clamps them
// to what a page can hold; while a Formlesung is open, every clamped value is
// noted, and the outermost one tells the user once what was clamped.
class Formlesung {
  public:
    // A page holds no more columns in a row nor rows in a table.
    static constexpr qint64 kGroessteSpaltenzahl = 200;
    static constexpr qint64 kGroessteZeilenzahl = 500;
    // A sheet holds no more blocks. Real forms have some hundreds, and one
    // blown up by a generator to tens of thousands still reads and prints
    // in a second; a million would take gigabytes.
    static constexpr qint64 kGroessteBlockzahl = 50'000;
    // The longest side of a PDF page (200 inches) in points: no width,
    // height, offset, position or font size goes beyond it.
    static constexpr double kGroessteSeite = 14400;

    // Opens a read; one opened while another is open adds its notes to the
    // outer one.
    Formlesung();
    ~Formlesung();
    Formlesung(const Formlesung&) = delete;
    Formlesung& operator=(const Formlesung&) = delete;

    // What this read has clamped so far, one text per value (an inner read
    // keeps none of its own).
    const QStringList& Hinweise() const { return mHinweise; }
    // Tells the user in one message what the read of `was` ("Das Formular
    // „AG“") has clamped; nothing when nothing was, or for an inner read.
    void Melden(const QString& was) const;

    // The count that the attribute text gives, clamped into 0..grenze; a text
    // without a number gives 0.
    static qint64 Anzahl(const QString& name, const QString& text, qint64 grenze);
    // A count found by counting (children of an element) that is beyond grenze.
    static void Ueberzaehlig(const QString& was, qint64 grenze);
    // A size (width, height, line width, font size): the number the text
    // gives, clamped into 0..kGroessteSeite.
    static double Groesse(const QString& name, const QString& text);
    // A position or a distance that may be negative (offset, line spacing):
    // clamped into -kGroessteSeite..kGroessteSeite.
    static double Lage(const QString& name, const QString& text);
    // A code of a few values (0 to hoechster): any other number gives 0.
    static qint64 Code(const QString& name, const QString& text, qint64 hoechster);

  private:
    static double Begrenzen(const QString& name, const QString& text, double kleinste,
                            double groesste);
    static void Vermerken(const QString& hinweis, bool immer = false);
    Formlesung* mAeussere = nullptr;
    QStringList mHinweise;
    qint64 mWeitere = 0;
};

}  // namespace merix
