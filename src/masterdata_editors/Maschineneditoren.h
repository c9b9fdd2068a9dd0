#pragma once

#include <QString>

class QWidget;

// What the press editors (toner machine, large-format printer) share beyond
// their editor base.
namespace merix::Maschineneditoren {

// The question asked before a press's unsaved changes are lost.
void Sichernfrage(QString& message, QString& explanation);

// The editor closes: a field still being edited delivers its value, then what
// the connection holds pending is committed (a failure is reported once).
void Schliessen(QWidget* editor);

}  // namespace merix::Maschineneditoren
