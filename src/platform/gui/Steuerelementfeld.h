#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace merix {

// A control array: controls of one name, each with its index (the indexes
// may leave gaps). The window binds one set of handlers for all of them: the
// binding runs for every element added, also for one made at run time, and a
// handler learns from the element it is given which index raised the event.
//
//   efDeckung.Binden([this](Textfeld& ef) {
//       ef.TextChange = [this, &ef] { efDeckung_TextChange(ef.Index()); };
//   });
template <class T>
class Steuerelementfeld {
  public:
    using Bindung = std::function<void(T& element)>;
    using Erzeugung = std::function<T*()>;

    explicit Steuerelementfeld(QString name) : mName(std::move(name)) {}

    QString Name() const { return mName; }

    // Binds the handlers of the set to its elements, those there and those to
    // come.
    void Binden(Bindung bindung) {
        mBindung = std::move(bindung);
        for (auto& [index, element] : mElemente)
            if (element) mBindung(*element);
    }

    // Takes the element into the set under the index.
    T* Hinzufuegen(int index, T* element) {
        element->SetName(mName);
        element->SetIndex(index);
        mElemente[index] = element;
        if (mBindung) mBindung(*element);
        return element;
    }

    // How a new element is made at run time (its class, parent and design
    // properties).
    void SetErzeugung(Erzeugung erzeugung) { mErzeugung = std::move(erzeugung); }
    // A new element at the index, made as SetErzeugung says; nullptr without.
    T* Neu(int index) { return mErzeugung ? Hinzufuegen(index, mErzeugung()) : nullptr; }

    // nullptr for an index without an element.
    T* operator()(int index) const {
        const auto it = mElemente.find(index);
        return it == mElemente.end() ? nullptr : it->second.data();
    }
    int Count() const { return int(mElemente.size()); }
    // The indexes in ascending order.
    std::vector<int> Indizes() const {
        std::vector<int> indizes;
        for (const auto& [index, element] : mElemente)
            if (element) indizes.push_back(index);
        return indizes;
    }

  private:
    QString mName;
    std::map<int, QPointer<T>> mElemente;
    Bindung mBindung;
    Erzeugung mErzeugung;
};

}  // namespace merix
