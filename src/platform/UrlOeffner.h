#pragma once

#include <QString>
#include <QUrl>
#include <memory>

namespace merix {

// Opening a web address or a file in the system (browser, PDF viewer). The
// program installs the desktop implementation; tests install one that records
// the addresses, so that nothing leaves the machine.
class UrlOeffner {
  public:
    virtual ~UrlOeffner();

    // True when the system took the address.
    virtual bool Oeffnen(const QUrl& url) = 0;

    // The installed implementation. Before anything is installed, a silent one
    // logs the address and opens nothing; installing nullptr brings it back.
    static UrlOeffner& Current();
    static void Install(std::shared_ptr<UrlOeffner> oeffner);
};

// Opens a web address in the system's browser; when no browser takes it,
// tells the user once which address could not be opened, so that a help or
// web link is never silently dead. True when the browser took it.
bool WebadresseOeffnen(const QUrl& url);

// Shows a file (a PDF, a written report) in the system's viewer; when no
// program takes it, tells the user where the file lies, so that a document
// just written is never silently lost from sight. True when a program took it.
bool DateiAnzeigen(const QString& datei);
// Opens the folder that holds the file; when no file manager takes it, tells
// the user where the file lies. True when a program took it.
bool OrdnerDerDateiAnzeigen(const QString& datei);

// A page of the online manual: the help site's address, "index.php?page=" and
// the page's topic ("handbuch" is the manual's start page).
QUrl Hilfeseite(const QString& thema);

}  // namespace merix
