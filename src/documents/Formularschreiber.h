#pragma once

#include <QColor>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

#include "platform/Dictionary.h"
#include "platform/PdfSchreiber.h"

namespace merix {

// The PDF document every printed business document is typeset into: the list
// area of first and following pages from the settings, the two letterhead
// pages, the page break of the form's sheet blocks and the deferred pass for
// page numbers. One writer per output run.
class Formularschreiber : public PdfSchreiber {
  public:
    // The document's variables, code to value, as the documents fill them.
    using Werte = Dictionary<QVariant>;

    // What the writer needs of the form being printed.
    class Formular {
      public:
        virtual ~Formular();
        // Draws the form's sheet blocks onto the writer's current page.
        virtual void Grundsatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte) = 0;
        // The variables the form was laid out with.
        virtual Werte& Dictmerker() = 0;
    };

    // A sheet block whose drawing waits until the page count is known.
    class Block {
      public:
        virtual ~Block();
        virtual void Satz(Formularschreiber& schreiber, Werte& werte) = 0;
    };

    // Reads the list area and the letterheads from the client's settings and
    // makes the extra font folder usable. Opens no file and appends no page.
    Formularschreiber();

    // The form being printed; its sheet blocks go onto every page that a
    // page break opens.
    std::shared_ptr<Formular> Eigenformular;
    // Whether the document's pages lie on the letterheads.
    bool MitKopfbogen = false;
    double LinkeKante = 0;
    double Satzbreite = 0;

    bool ErsteSeite() const;
    // The top and bottom edges of the current page's list area.
    double TopBorder() const;
    double Getbottom() const;
    // The height between y and the bottom of the current page's list area.
    double Resthoehe(double y) const;
    // Top and height of the list area of that page kind from y down; a y of 0
    // or below stands for the top of the list area.
    double Kopfkante(bool ersteSeite, double y) const;
    double Satzhoehe(bool ersteSeite, double y) const;
    void SetStandardTextRect(double y);
    // Places a letterhead under the current page: 0 the first page's, any
    // other index the following pages', -1 the one for the current page. A
    // letterhead that is not set or could not be read places nothing.
    void UseKopfbogen(qint64 index);
    // Ends the current page and begins the next one as every page of the
    // document begins, whatever broke the page: its letterhead when the
    // document lies on one, then the sheet blocks of Eigenformular.
    void Seitenwechsel();
    // Defers the block to the page-number pass, on the current (last) page.
    void AddToNachsatz(std::shared_ptr<Block> block);
    // The page-number pass: "dpc" the page count, then each deferred block on
    // its page with "dpn" its page number; the entries stay in werte. Without
    // deferred blocks werte is left as it is.
    void Nachsetzen(Werte& werte);
    static quint32 PDFFarbe(const QColor& farbe);

  protected:
    int Event_PageBreak(double letztesX, double letztesY, bool umbruch) override;
    int Event_Error(qint64 code, const QString& meldung, qint64 art) override;

  private:
    qint64 KopfbogenLaden(const QString& einstellung);

    std::array<qint64, 2> mKopfbogenpointer{0, 0};
    double mKopfkanteErsteSeite = 0;
    double mKopfkanteFolgeseite = 0;
    double mSatzhoeheErsteSeite = 0;
    double mSatzhoeheFolgeseite = 0;
    double mUnterkanteErsteSeite = 0;
    double mUnterkanteFolgeSeite = 0;
    std::vector<std::shared_ptr<Block>> mNachsatz;
    std::vector<int> mNachsatzSeite;
};

}  // namespace merix
