#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace merix::Steuerelementanlage {

// A control of the window's design: made on its parent (the window or a
// page), named, placed in window coordinates and anchored to the edges the
// letters name ("LTRB": left, top, right, bottom).
template <class T>
T* Element(QWidget* eltern, const char* name, int left, int top, int width, int height,
           const char* anker) {
    auto* element = new T(eltern);
    element->SetName(QString::fromLatin1(name));
    element->Platzieren(left, top, width, height);
    const QByteArray a(anker);
    element->SetAnker(a.contains('L'), a.contains('T'), a.contains('R'), a.contains('B'));
    return element;
}

}  // namespace merix::Steuerelementanlage
