#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "documents/PDFTabellenformat.h"
#include "documents/Satzgruppe.h"

namespace merix {

// How a position group is printed on one kind of document form: a head row,
// a detail row for every printed position and a foot row. Stored in Bausteine
// under its name followed directly by the form code ("Zielformular").
class PDFGruppenformat {
  public:
    using Werte = Formularschreiber::Werte;

    // The stored variant for the name and form code, or the default format
    // (three rows of two empty cells) when none is stored or the stored one
    // cannot be read.
    PDFGruppenformat(const QString& name, const QString& zielformular);
    // The format of the document; rows that it lacks are default rows.
    explicit PDFGruppenformat(const XmlDocument& dokument);

    QString Name;
    QString Zielformular;
    std::shared_ptr<PDFTabellenformat> Vortabelle;
    std::shared_ptr<PDFTabellenformat> Detailtabelle;
    std::shared_ptr<PDFTabellenformat> Nachtabelle;

    XmlDocument XML() const;
    // A document whose root is not "PDFGruppenformat" changes nothing.
    void XML(const XmlDocument& dokument);

    // Whether a variant for the name and form code is stored (readable or not).
    static bool Gespeichert(const QString& name, const QString& zielformular);

    // Whether the format was loaded as the default because its stored text
    // could not be had (reported then): storing it would replace a format
    // the user may still want.
    bool Unlesbar() const { return mUnlesbar; }

    // Replaces the stored variant; part of the caller's unit of work, never
    // commits. False at the first failed statement.
    [[nodiscard]] bool InDatenbankSchreiben() const;
    // Replaces the stored variant; false (reported once) when it failed.
    bool SaveToDatabase();

    // Typesets the group into a new template as large as the current page
    // and appends its handle and the height the group used. The template
    // never breaks a page.
    void Satzblock(Formularschreiber& schreiber, const Satzgruppe& gruppe, Werte& werte,
                   qint64 gruppenindex, std::vector<qint64>& vorlagen,
                   std::vector<double>& hoehen) const;
    // A sample of head, one detail row and foot in a new template; returns
    // its handle and sets hoehe to the height it used.
    qint64 Mustersatz(Formularschreiber& schreiber, double& hoehe, const Werte& werte) const;

  private:
    void Standardzeilen();

    bool mUnlesbar = false;
};

}  // namespace merix
