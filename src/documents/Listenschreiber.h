#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

#include "platform/Dictionary.h"
#include "platform/PdfSchreiber.h"

namespace merix {

// The PDF of a paginated list or data sheet: 15 mm margins, up to six header
// and footer texts with optional rules from the client's settings, three font
// roles, a current write position that the text rectangle follows, table rows
// written column by column, intermediate headings on a coloured bar and a new
// page whenever formatted text runs out of room.
//
// Header and footer texts are written when the file is closed, since only
// then is the page count known; they may use "<dpn>" (page number), "<dpc>"
// (page count) and the page's heading (code "dhl"), besides every other code
// of the caller's dictionary.
//
// Calling order: make the writer, CreateNewPDF, put the heading of the pages
// to come into "dhl", Append; write; EndPage and Append for each further
// page; EndPage and CloseFile after the last.
class Listenschreiber : public PdfSchreiber {
  public:
    // The writer reads the entry "dhl" and writes "dpn", "dpc" and "dhl"
    // into werte, which must outlive the writer; the changes stay there.
    // quer swaps the page's width and height.
    Listenschreiber(Dictionary<QVariant>& werte, bool quer);

    Dictionary<QVariant>& BasicDictionary() const { return *mWerte; }

    // A new page, which begins at the top of the writing area under the
    // heading that "dhl" holds now.
    void Append() override;
    // The header and footer pass over every page, then the file.
    bool CloseFile() override;

    double AktY() const { return mAktY; }
    // Moves the text rectangle to the full width of the writing area from y
    // down to its bottom; the present value changes nothing.
    void AktY(double y);

    // Formatted text in the current text rectangle; AktY follows its last line.
    bool WriteFTextNorm(int ausrichtung, const QString& text);
    // The font and leading of column labels and of contents.
    void InitFeldbeschriftung();
    void InitFeldInhalt();
    // One column of the current row at AktY, start measured from the left
    // margin. kuerzen shortens a text that is too wide to what fits followed
    // by "…"; otherwise it wraps within the column.
    void Spaltensatz(const QString& text, double spaltenanfang, double spaltenbreite,
                     int ausrichtung, bool kuerzen);
    // The last column, to the right edge of the writing area; the next row
    // begins below the lowest line of any column of this row.
    void Spaltenendsatz(const QString& text, double spaltenanfang, int ausrichtung, bool kuerzen);
    // A single line at AktY, on the bar when the settings want one.
    void PrintZwischenhead(const QString& text);
    // The room PrintZwischenhead takes.
    double Zwischenheadheight() const;
    // True when the text (at the width, 0 for the whole writing area) and the
    // extra room still end on or above the bottom of the writing area.
    bool TextWillFitOnPage(const QString& text, int ausrichtung, double zusatzhoehe, double breite);

    // The page frame derived from the settings.
    double RandLinks() const { return mRandLinks; }
    double RandOben() const { return mRandOben; }
    double RandUnten() const { return mRandUnten; }
    double Satzbreite() const { return mSatzbreite; }
    double KopfPosition() const { return mKopfPosition; }
    double KopfLinienPosition() const { return mKopfLinienPosition; }
    double FussPosition() const { return mFussPosition; }
    double FussLinienposition() const { return mFussLinienposition; }
    // The lowest line reached so far by the columns of the current row.
    double MaxY() const { return mMaxY; }
    const QString& Standardfontbezeichnung() const { return mStandardfontbezeichnung; }

  protected:
    int Event_Error(qint64 code, const QString& meldung, qint64 art) override;
    int Event_PageBreak(double letztesX, double letztesY, bool umbruch) override;

  private:
    void AlleKopfUndFusszeilenAnbringen();
    void KUFanbringen(int seite);
    void Textrechteck();
    // Writes the text into a rectangle without lower edge at AktY and returns
    // the y of its last line, or MaxY when the column has no width.
    double Spalte(const QString& text, double spaltenanfang, double spaltenbreite, int ausrichtung,
                  bool kuerzen);

    Dictionary<QVariant>* mWerte;
    QString mFeldbeschriftart;
    qint64 mFeldbeschriftgrad = 0;
    double mFussLinienposition = 0;
    double mFussPosition = 0;
    bool mHatFuss = false;
    bool mHatKopf = false;
    bool mHatLinie = false;
    QString mInhalteschriftart;
    qint64 mInhalteschriftgrad = 0;
    double mKFTrennlinienstaerke = 0;
    std::array<QString, 6> mKopfFuss;
    double mKopfFussSchriftgrad = 0;
    double mKopfLinienPosition = 0;
    double mKopfPosition = 0;
    double mAktY = 0;
    double mMaxY = 0;
    double mRandLinks = 0;
    double mRandOben = 0;
    double mRandUnten = 0;
    double mSatzbreite = 0;
    QString mStandardfontbezeichnung;
    QString mUeberschriftart;
    bool mUeberschriftbalken = false;
    quint32 mUeberschriftbalkenfarbe = 0;
    // Element p is the heading of page p; element 0 stays empty.
    std::vector<QString> mUeberschriften{QString()};
    qint64 mUeberschriftgrad = 0;
    bool mUeberschriftnegativ = false;
};

}  // namespace merix
