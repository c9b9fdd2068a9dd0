#include "lists/Listenzeilenquelle.h"

#include <algorithm>

#include "database/Sortiertext.h"
#include "lists/Listenzellen.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

Listenzeilenquelle::Listenzeilenquelle(SQLiteDatabase& db, Listenabfrage abfrage, QStringList typen,
                                       QStringList formate)
    : mDb(&db),
      mAbfrage(std::move(abfrage)),
      mTypen(std::move(typen)),
      mFormate(std::move(formate)) {}

bool Listenzeilenquelle::Laden() {
    mZeilenIds.clear();
    mSchluessel.clear();
    mBloecke.clear();
    if (mAbfrage.Leer()) return false;
    Merixmodul::SortiertextBereitstellen(*mDb);
    auto rs = mDb->SQLSelect(mAbfrage.Schluesselanweisung(), mAbfrage.Werte());
    if (!rs) return false;
    for (; !rs->AtEnd(); rs->MoveNext()) {
        mZeilenIds.push_back(rs->IdxField(1).IntegerValue());
        mSchluessel.push_back(rs->IdxField(2).Value());
    }
    rs->Close();
    mZeilenIds.shrink_to_fit();
    mSchluessel.shrink_to_fit();
    return true;
}

QVariant Listenzeilenquelle::RowTag(int zeile) const {
    if (zeile < 0 || zeile >= Zeilenzahl()) return {};
    return mSchluessel[size_t(zeile)];
}

QString Listenzeilenquelle::Zelle(int zeile, int spalte) const {
    const Block* block = BlockFuer(zeile);
    if (!block) return {};
    return block->texte[size_t(zeile % kBlockzeilen)].value(spalte);
}

QVariant Listenzeilenquelle::CellTag(int zeile, int spalte) const {
    const Block* block = BlockFuer(zeile);
    if (!block) return {};
    return block->tags[size_t(zeile % kBlockzeilen)].value(spalte);
}

const Listenzeilenquelle::Block* Listenzeilenquelle::BlockFuer(int zeile) const {
    if (zeile < 0 || zeile >= Zeilenzahl()) return nullptr;
    const int nummer = zeile / kBlockzeilen;
    auto it = mBloecke.find(nummer);
    if (it == mBloecke.end()) {
        if (int(mBloecke.size()) >= kBloeckeHoechstens) {
            auto aeltester = std::min_element(
                mBloecke.begin(), mBloecke.end(),
                [](const auto& a, const auto& b) { return a.second.benutzt < b.second.benutzt; });
            mBloecke.erase(aeltester);
        }
        it = mBloecke.emplace(nummer, Block()).first;
        BlockLesen(nummer, it->second);
    }
    it->second.benutzt = ++mZugriffe;
    return &it->second;
}

void Listenzeilenquelle::BlockLesen(int nummer, Block& block) const {
    const size_t erste = size_t(nummer) * kBlockzeilen;
    const size_t anzahl = std::min<size_t>(kBlockzeilen, mZeilenIds.size() - erste);
    block.texte.assign(anzahl, QStringList());
    block.tags.assign(anzahl, QList<QVariant>());
    // Always as many placeholders as a block has rows (unused ones bound to
    // NULL), so that every block runs the one cached statement.
    SqlWerte ids;
    QHash<qint64, size_t> position;
    for (size_t i = 0; i < size_t(kBlockzeilen); ++i) {
        if (i < anzahl) {
            ids.append(mZeilenIds[erste + i]);
            position.insert(mZeilenIds[erste + i], i);
        } else {
            ids.append(QVariant());
        }
    }
    auto rs = mDb->SQLSelect(mAbfrage.Zellenanweisung(kBlockzeilen), ids);
    if (!rs) return;
    const int spalten = std::min(int(mTypen.size()), rs->FieldCount() - 1);
    for (; !rs->AtEnd(); rs->MoveNext()) {
        auto gefunden = position.constFind(rs->IdxField(1).IntegerValue());
        if (gefunden == position.constEnd()) continue;
        QStringList& texte = block.texte[*gefunden];
        // A join that gives a row twice shows its first reading.
        if (!texte.isEmpty()) continue;
        QList<QVariant>& tags = block.tags[*gefunden];
        texte.reserve(spalten);
        tags.reserve(spalten);
        for (int i = 0; i < spalten; ++i) {
            const DatabaseField feld = rs->IdxField(i + 2);
            texte.append(Listenzellen::Zelltext(feld, mTypen[i], mFormate.value(i)));
            tags.append(Listenzellen::Zelltag(feld, mTypen[i]));
        }
    }
    rs->Close();
}

qint64 Listenzeilenquelle::Insgesamt() const {
    if (mAbfrage.Leer()) return 0;
    return mDb->SelectValue(mAbfrage.Zaehlanweisung()).toLongLong();
}

QString Listenzeilenquelle::Zeilenzahltext() const {
    return Listenabfrage::Zeilenzahltext(Zeilenzahl(), Insgesamt());
}

int Listenzeilenquelle::GehalteneZeilen() const {
    int zeilen = 0;
    for (const auto& [nummer, block] : mBloecke) zeilen += int(block.texte.size());
    return zeilen;
}

qsizetype Listenzeilenquelle::GehalteneBytes() const {
    qsizetype bytes = qsizetype(mZeilenIds.capacity() * sizeof(qint64) +
                                mSchluessel.capacity() * sizeof(QVariant));
    for (const QVariant& schluessel : mSchluessel)
        if (schluessel.typeId() == QMetaType::QString)
            bytes += schluessel.toString().capacity() * qsizetype(sizeof(QChar));
    for (const auto& [nummer, block] : mBloecke)
        for (size_t i = 0; i < block.texte.size(); ++i) {
            bytes += block.texte[i].capacity() * qsizetype(sizeof(QString)) +
                     block.tags[i].capacity() * qsizetype(sizeof(QVariant));
            for (const QString& text : block.texte[i])
                bytes += text.capacity() * qsizetype(sizeof(QChar));
        }
    return bytes;
}

}  // namespace merix
