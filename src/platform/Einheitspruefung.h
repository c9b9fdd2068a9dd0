#pragma once

#include <QString>
#include <functional>

// Whether every write runs inside a unit of work. A write outside one opens
// a transaction that nobody owns: whoever commits next would store it as part
// of work that is not its own. The count is kept per thread, as each thread
// writes through connections of its own.
namespace merix::Einheitspruefung {

// A unit of work begins and ends on this thread; `Transaktionsrahmen` calls
// both.
void Betreten();
void Verlassen();

// Called by a connection when a writing statement is about to open a
// transaction on this thread.
void TransaktionOeffnet(const char* anweisung);

// The tests' check: `verstoss` gets the text of each writing statement that
// opens a transaction outside every unit of work on this thread. An empty
// one, as in the program, checks nothing.
void Setzen(std::function<void(const QString& anweisung)> verstoss);

}  // namespace merix::Einheitspruefung
