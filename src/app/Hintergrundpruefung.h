#pragma once

#include <QObject>
#include <QString>
#include <atomic>

class QThread;

namespace merix {

// The check of a client file that was closed cleanly and has not changed
// since: it runs on a thread of its own with a connection of its own, after
// the main window is usable, so that the start does not wait for a read of
// the whole file. When it finds damage, the file is noted as damaged (the
// tidy-up writes nothing more to it) and the user is told to restore a
// backup.
class Hintergrundpruefung : public QObject {
    Q_OBJECT

  public:
    static Hintergrundpruefung* Starten(const QString& datei);
    // True while a check of the file runs.
    static bool Laeuft(const QString& datei);

    ~Hintergrundpruefung() override;

  private:
    explicit Hintergrundpruefung(const QString& datei);
    void Fertig(bool unbeschaedigt);

    QString mDatei;
    QThread* mThread = nullptr;
    // Set when the program quits meanwhile: the check stops at once.
    std::atomic<bool> mAbbrechen{false};
};

}  // namespace merix
