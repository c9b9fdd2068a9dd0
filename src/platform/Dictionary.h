#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace merix {

// Text keys compared without regard to letter case; entries keep the order in
// which their keys were first set. Setting an existing key (in any letter
// case) replaces its value and keeps the key's first spelling and position.
template <typename T>
class Dictionary {
  public:
    void SetValue(const QString& key, T value) {
        const QString folded = key.toCaseFolded();
        auto it = mIndex.constFind(folded);
        if (it != mIndex.constEnd()) {
            mEntries[*it].second = std::move(value);
            return;
        }
        mIndex.insert(folded, mEntries.size());
        mEntries.emplace_back(key, std::move(value));
    }

    bool HasKey(const QString& key) const { return mIndex.contains(key.toCaseFolded()); }
    // The key's position in insertion order, -1 when it is not present.
    qsizetype Position(const QString& key) const { return mIndex.value(key.toCaseFolded(), -1); }

    // The value of the key, or the default when the key is not present.
    T Lookup(const QString& key, const T& fallback = T()) const {
        auto it = mIndex.constFind(key.toCaseFolded());
        return it == mIndex.constEnd() ? fallback : mEntries[*it].second;
    }

    const T* Find(const QString& key) const {
        auto it = mIndex.constFind(key.toCaseFolded());
        return it == mIndex.constEnd() ? nullptr : &mEntries[*it].second;
    }
    T* Find(const QString& key) {
        auto it = mIndex.constFind(key.toCaseFolded());
        return it == mIndex.constEnd() ? nullptr : &mEntries[*it].second;
    }

    void Remove(const QString& key) {
        auto it = mIndex.find(key.toCaseFolded());
        if (it == mIndex.end()) return;
        const qsizetype removed = *it;
        mIndex.erase(it);
        mEntries.erase(mEntries.begin() + removed);
        for (auto& position : mIndex)
            if (position > removed) --position;
    }

    void Clear() {
        mIndex.clear();
        mEntries.clear();
    }

    qsizetype Count() const { return qsizetype(mEntries.size()); }
    bool IsEmpty() const { return mEntries.empty(); }

    // By position, in insertion order.
    const QString& Key(qsizetype index) const { return mEntries[index].first; }
    const T& Value(qsizetype index) const { return mEntries[index].second; }

    QStringList Keys() const {
        QStringList keys;
        keys.reserve(qsizetype(mEntries.size()));
        for (const auto& entry : mEntries) keys.append(entry.first);
        return keys;
    }

    auto begin() const { return mEntries.begin(); }
    auto end() const { return mEntries.end(); }

  private:
    QHash<QString, qsizetype> mIndex;
    std::vector<std::pair<QString, T>> mEntries;
};

}  // namespace merix
