#pragma once

#include <QString>
#include <QVariant>

#include "documents/Masseinheiten.h"
#include "platform/Dictionary.h"

namespace merix::Merixmodul {

// Replaces the placeholders of a form or list text: a code of three
// characters between "<" and ">" gets the code's text in the document's value
// dictionary (codes match without regard to case), or nothing when the
// dictionary has no entry. "<" with anything else up to the next ">" is
// removed; "<<>" (and "&&&&&") writes a literal "<"; a "<" with no ">" after
// it stays, with the rest of the text. "<Qxx>" without an entry of its own is
// the due date: the invoice date "rdt" plus xx days.
//
// A value is inserted as it is: a customer's name or a typed remark that
// happens to hold "<kbk>" is printed as typed and never pulls another value
// into the document. Only a due date in a value ("Zahlbar bis <Q07> ohne
// Abzug.") is worked out, since payment terms carry it that way.
//
// Without a dictionary the text is returned unchanged.
QString VariablenEinsetzen(const QString& text, const Dictionary<QVariant>* werte);

// A new value dictionary with the variables every document shares: today's
// date "ddt" and the VAT rates "duv" and "dur", formatted by the catalogue.
Dictionary<QVariant> AllgemeineVariablenSetzen();

}  // namespace merix::Merixmodul
