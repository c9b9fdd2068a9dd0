#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "documents/PDFTextBlock.h"
#include "documents/PDFVolltabelle.h"

namespace merix {

// How one kind of printed document looks: the blocks of its first and of its
// following sheets, the text and table before the list of positions and the
// table and text after it. Stored as XML in Bausteine under its form code
// ("AG", "AB", "AZ", "LS", "RG", "GS", "Kundenstammblatt").
class PDFFormularformat : public Formularschreiber::Formular {
  public:
    using Werte = Formularschreiber::Werte;

    // The stored form of the code, or an empty form of that code when none
    // is stored or the stored one cannot be read.
    explicit PDFFormularformat(const QString& code);
    // The form of the document; a null document gives an empty form.
    explicit PDFFormularformat(const XmlDocument& dokument);

    std::vector<std::shared_ptr<PDFTextBlock>> FTeil;
    std::shared_ptr<PDFTextChunk> Nachlistenchunk;
    std::shared_ptr<PDFVolltabelle> NachTabelle;
    QString Name;
    std::vector<std::shared_ptr<PDFTextBlock>> Teil;
    std::shared_ptr<PDFTextChunk> Vorlistenchunk;
    std::shared_ptr<PDFVolltabelle> VorTabelle;

    // A new document each time.
    XmlDocument XML() const;
    // Rebuilds the form from the document; a null document does nothing.
    void XML(const XmlDocument& dokument);

    // Whether a form of the code is stored (readable or not).
    static bool Gespeichert(const QString& code);
    // Whether the form was loaded empty because its stored text could not be
    // had (reported then): saving it would replace a form the user may
    // still want.
    bool Unlesbar() const { return mUnlesbar; }

    // Replaces the stored form of Name; false (reported once) when it failed.
    bool SaveToDatabase();

    // The dictionary of the last layout operation, for the sheets that a
    // page break opens.
    Werte& Dictmerker() override { return mDictmerker; }

    // The sheet blocks of the current page; those showing page numbers wait
    // for the writer's page-number pass.
    void Grundsatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte) override;
    // Text and table before the list; returns the y where the list begins.
    double VorSatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte);
    // Table and text after the list, from y down.
    void NachSatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte, double y);
    // The top edge of the list area on that kind of sheet.
    double Listenstart(Formularschreiber& schreiber, bool ersteSeite) const;

    // The form editor's test page: blocks, texts and tables with a grey bar
    // for the list.
    void BeispielSatz(Formularschreiber& schreiber, bool ersteSeite, Werte& werte);
    // The group format editor's preview: blocks and the text before the list;
    // returns the y below it.
    double BeispielSatz1(Formularschreiber& schreiber, bool ersteSeite, Werte& werte);
    // The text after the list of that preview, from y down.
    void BeispielSatz2(Formularschreiber& schreiber, bool ersteSeite, Werte& werte, double y);

  private:
    void Leeren();
    const std::vector<std::shared_ptr<PDFTextBlock>>& Bloecke(bool ersteSeite) const;

    Werte mDictmerker;
    bool mUnlesbar = false;
};

}  // namespace merix
