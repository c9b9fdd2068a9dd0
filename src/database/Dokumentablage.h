#pragma once

#include <QString>

// The document storage folder of the current client: where the generated
// offers, order papers and invoices are written and the documents filed for a
// customer are kept. Records store a reference text for their file, relative
// to the storage folder, so that the folder can move without the references
// going stale.
//
// Files and folders are absolute paths; the empty text is "none".
namespace merix::Merixmodul {

// The storage folder. The first call of a client reads the local setting
// "AblageOrdner"; when none is set it asks the user for a folder (and tells
// them that no documents can be made without one). The folder found is kept
// until the client changes.
QString AblageOrdnerHolen();
// Forgets the kept folder: the next call reads the setting again. A client
// switch calls it.
void AblageOrdnerVergessen();

// The subfolders of the storage folder, created when missing (a failure to
// create one shows when a document is written into it); none without a
// storage folder.
QString AngebotsLagerOrdner();
QString AuftragsLagerOrdner();
QString RechnungslagerOrdner();
// Holds a folder per customer number (Dateinamensteil of the number).
QString KundenLagerOrdner();

// A document's own folder inside its subfolder, created when missing: an
// offer's is named by its key, an order's and an invoice's by
// Dateinamensteil of the number (invoice and credit note share it). None
// without a storage folder.
QString AngebotsOrdner(quint64 idNr);
QString AuftragsOrdner(const QString& nummer);
QString RechnungsOrdner(const QString& nummer);

// A document number or customer number made fit to be one file or folder name
// inside its folder: path separators, the characters that file systems
// reserve and control characters become "_", and a name of dots only (or no
// name at all) becomes underscores, so that a number read from a transfer file
// can never name a place outside the folder.
QString Dateinamensteil(const QString& text);
// praefix + Dateinamensteil(nummer) + zusatz + ".pdf", e.g.
// "Angebot_2022-017_MK.pdf"; an empty number leaves it out
// ("Angebot__MK.pdf").
QString Dokumentdateiname(const QString& praefix, const QString& nummer,
                          const QString& zusatz = QString());
// The name's mark of a document printed with or without letterhead, "_MK" or
// "_OK", so that the two never replace each other.
QString Kopfbogenzusatz(bool mitKopfbogen);

// Asks the user what to do about a document file that exists already: keep
// and open it ("Öffnen", false: write nothing), replace it ("Überschreiben":
// true, the file stays until a complete new one takes its place) or write a
// numbered version beside it ("Version erstellen": datei becomes the first
// free name + "_V" + n, true).
bool DokumentDateiKonflikt(QString& datei);

// The reference text to store for an existing file: the escaped rest of its
// URL path behind the storage folder's, or "url://" and its complete path for
// a file outside the storage folder. The empty text for none or a missing file.
QString AblagePfad(const QString& datei);
// The file a stored reference names (which need not exist), or none: for the
// empty text, for PDF content kept in place of a reference ("%PDF"), for a
// relative reference without a storage folder, and for one that would lead
// out of the storage folder.
QString AblageDatei(const QString& verweis);

// Opens the document of a stored reference in the system's viewer, if the
// reference leads to an existing PDF file inside the storage folder (or is the
// complete reference that AblagePfad writes for a file outside it). Anything
// else is shown to the user and nothing is opened: references come from the
// database, and a restored backup or an imported transfer file can hold any
// text. True when the viewer was asked to open the file.
bool AblageDokumentOeffnen(const QString& verweis);
// The same for a document file just written or kept: it must be an existing
// PDF file.
bool DokumentdateiOeffnen(const QString& datei);

}  // namespace merix::Merixmodul
