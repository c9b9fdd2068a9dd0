#pragma once

#include <QString>
#include <memory>

namespace merix {

// Starts a program file as a process of its own, without arguments, and
// leaves it running. The program uses the system's; tests install one that
// records the files, so that nothing is started.
class Programmstarter {
  public:
    virtual ~Programmstarter();

    // 0 when the program was started, otherwise the error code: 2 the file
    // is missing, 5 it may not be run, 1 the system refused it otherwise.
    virtual int Starten(const QString& datei) = 0;

    // The installed starter; before anything is installed, the system's.
    // Installing nullptr brings the system's back.
    static Programmstarter& Current();
    static void Install(std::shared_ptr<Programmstarter> starter);
};

}  // namespace merix
