#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

namespace merix::Merixmodul {

// The texts of a customer and one of its contact persons that make up a
// postal address. A customer shown without a contact leaves the four name
// fields empty.
struct Anschriftsfelder {
    QString Anrede;
    QString Firma;
    QString Zusatz;
    QString KontaktAnrede;
    QString Titel;
    QString Vorname;
    QString Zuname;
    QString Strasse;
    QString PLZ;
    QString Ort;
};

// The postal address block, one line each: the customer's salutation,
// company and addition (each only when not empty), the person's name line
// (salutation, title, first and last name joined by single blanks; only when
// one of them is set), the street (always, also when empty) and postcode and
// town. Lines end in "\n"; none follows the last line. The values are copied
// as stored: a value of blanks counts as set. Equal fields give the same text,
// which the address fields rely on when they compare an earlier block.
QString Anschriftsblock(const Anschriftsfelder& felder);

// The block of a stored contact person with its customer; empty when the
// contact or its customer does not exist.
QString Anschriftstext(quint64 apid);

// Stores the text as a further delivery address of the customer, under the
// next free key (LAID), as one unit of work; the key it was stored under. A
// failure is reported to the user and gives nothing.
std::optional<qint64> LieferanschriftHinzufuegen(const QString& kundennummer,
                                                 const QString& inhalt);

struct Lieferanschrifteintrag {
    qint64 LAID = 0;
    QString LAInhalt;
};
// The delivery addresses of the customer, in the order the database keeps
// them. The number matches stored numbers apart from the letter case of
// ASCII letters; "%" and "_" match only themselves, so "K_1" never lists the
// addresses of "K11". Nothing when the query fails.
std::optional<std::vector<Lieferanschrifteintrag>> LieferanschriftenDesKunden(
    const QString& kundennummer);

// The line by which lists and pickers show a customer: the company name as
// it is, also when it holds blanks only; without one the contact's last name,
// followed by ", " and the first name when there is one ("Lindner, Petra").
QString Kundenanzeige(const QString& firma, const QString& zuname, const QString& vorname);

// Recomputes the customer's display name (column KnAnzeige) from its company
// name or, without one, from its main contact ("Lindner, Petra"), and writes
// it. Not committed: the change goes with the caller's unit of work.
void KundenanzeigeAktualisieren(const QString& kundennummer);

}  // namespace merix::Merixmodul
