#include "lists/Listenzeilenquelle.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "database/Wertehilfen.h"
#include "lists/Listenzellen.h"
#include "platform/SQLiteDatabase.h"

namespace merix {

Listenzeilenquelle::Listenzeilenquelle(SQLiteDatabase& db, Listenabfrage abfrage, QStringList typen,
                                       QStringList formate)
    : mDb(db.Oeffnungsbezug()),
      mAbfrage(std::move(abfrage)),
      mTypen(std::move(typen)),
      mFormate(std::move(formate)) {}

Listenzeilenquelle::~Listenzeilenquelle() = default;

bool Listenzeilenquelle::Laden(Listenabfrage abfrage) {
    mAbfrage = std::move(abfrage);
    return Laden();
}

bool Listenzeilenquelle::Laden() {
    ++mLesung;
    if (mLeser) mLeser->Close();
    mLeser.reset();
    mZeilenIds = {};
    mSchluessel = {};
    mReihenfolge = {};
    mBloecke.clear();
    mZelltexte.clear();
    mZellfehlerGemeldet = false;
    SQLiteDatabase* const db = mDb.Verbindung();
    if (mAbfrage.Leer() || !db) return false;
    // Its columns are fixed by the configuration, which may name a column
    // the file lacks: that shows now, as an empty list, and not later as
    // rows without cells. No row id is bound, so nothing is read.
    if (!db->SQLSelect(mAbfrage.Zellenanweisung(kBlockzeilen), SqlWerte(kBlockzeilen, QVariant())))
        return false;
    if (mAbfrage.SortiertImSpeicher()) return AlleSortiertLesen(*db);
    if (!SchluesselAnweisung(*db)) return false;
    // Nothing is read yet: the first rows asked for read the first slice.
    SchluesselLesen(0);
    return true;
}

void Listenzeilenquelle::Loslassen() {
    if (mLeser) mLeser->Close();
    mLeser.reset();
    mDb = {};
}

bool Listenzeilenquelle::SchluesselAnweisung(SQLiteDatabase& db) const {
    mLeser = db.SQLSelect(mAbfrage.Schluesselanweisung(), mAbfrage.Werte());
    mLesestand = db.AktuellerDatenstand();
    return mLeser != nullptr;
}

void Listenzeilenquelle::NeuLesen(SQLiteDatabase& db) const {
    mLeser->Close();
    mLeser.reset();
    mZeilenIds = {};
    mSchluessel = {};
    mBloecke.clear();
    mZelltexte.clear();
    ++mNeulesungen;
    ++mLesung;
    // All at once: a further slice could meet a further save.
    if (SchluesselAnweisung(db)) SchluesselLesen(std::numeric_limits<int>::max());
}

void Listenzeilenquelle::SchluesselLesen(int bisZeilen) const {
    if (!mLeser) return;
    SQLiteDatabase* const db = mDb.Verbindung();
    // Closing the connection ended the statement; nothing more will come.
    if (!db) return mLeser.reset();
    if (!(db->AktuellerDatenstand() == mLesestand)) return NeuLesen(*db);
    while (int(mZeilenIds.size()) < bisZeilen && !mLeser->AtEnd()) {
        mZeilenIds.push_back(mLeser->IdxField(1).IntegerValue());
        mSchluessel.push_back(mLeser->IdxField(2).Value());
        mLeser->MoveNext();
    }
    if (!mLeser->AtEnd()) return;
    // All read: the statement lets go of the file.
    mLeser->Close();
    mLeser.reset();
    mZeilenIds.shrink_to_fit();
    mSchluessel.squeeze();
}

namespace {

// True when the UTF-8 text holds only ASCII and the German letters whose
// sort keys are as long as they are ("Ä"/"ä" give "ae", "ß" gives "ss").
bool NurDeutsch(const char* text, qsizetype n) {
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) continue;
        const auto folgt = i + 1 < n ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (c != 0xC3 || (folgt != 0x84 && folgt != 0xA4 && folgt != 0x96 && folgt != 0xB6 &&
                          folgt != 0x9C && folgt != 0xBC && folgt != 0x9F))
            return false;
        ++i;
    }
    return true;
}

// Appends the sort key of a text, the same as the connection's sort function
// gives. A shop's texts are mostly ASCII and German letters, whose keys are
// made in place; any other letter takes the way through QString.
void SortierschluesselAnhaengen(QByteArray& puffer, const QByteArray& text) {
    if (!NurDeutsch(text.constData(), text.size())) {
        puffer += Merixmodul::UmlauteErsetzen(QString::fromUtf8(text)).toUtf8();
        return;
    }
    const qsizetype anfang = puffer.size();
    puffer += text;
    char* z = puffer.data() + anfang;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (z[i] >= 'A' && z[i] <= 'Z') {
            z[i] = char(z[i] - 'A' + 'a');
        } else if (static_cast<unsigned char>(z[i]) == 0xC3) {
            switch (static_cast<unsigned char>(z[i + 1])) {
                case 0x84:
                case 0xA4:
                    z[i] = 'a';
                    break;
                case 0x96:
                case 0xB6:
                    z[i] = 'o';
                    break;
                case 0x9C:
                case 0xBC:
                    z[i] = 'u';
                    break;
                default:
                    z[i] = 's';
                    break;
            }
            z[i + 1] = z[i] == 's' ? 's' : 'e';
            ++i;
        }
    }
}

// One row in the sort: where its key lies in the keys' common buffer, and
// its first eight bytes as a number, so that most comparisons stay here.
struct Sortiereintrag {
    quint64 anfang;
    qsizetype stelle;
    quint32 laenge;
    quint32 position;
    bool null;
};

quint64 Anfang(const char* text, quint32 laenge) {
    quint64 anfang = 0;
    for (quint32 i = 0; i < 8; ++i)
        anfang = (anfang << 8) | (i < laenge ? static_cast<unsigned char>(text[i]) : 0u);
    return anfang;
}

}  // namespace

bool Listenzeilenquelle::AlleSortiertLesen(SQLiteDatabase& db) {
    auto rs = db.SQLSelect(mAbfrage.Schluesselanweisung(), mAbfrage.Werte());
    if (!rs) return false;
    std::vector<Sortiereintrag> eintraege;
    constexpr size_t kVorrat = 4096;
    eintraege.reserve(kVorrat);
    mZeilenIds.reserve(kVorrat);
    mSchluessel.reserve(kVorrat);
    QByteArray puffer;
    puffer.reserve(1 << 20);
    for (; !rs->AtEnd(); rs->MoveNext()) {
        const DatabaseField feld = rs->IdxField(3);
        Sortiereintrag eintrag{0, puffer.size(), 0, quint32(mZeilenIds.size()), feld.IsNull()};
        if (!eintrag.null) {
            SortierschluesselAnhaengen(puffer, feld.BlobValue());
            eintrag.laenge = quint32(puffer.size() - eintrag.stelle);
        }
        eintraege.push_back(eintrag);
        mZeilenIds.push_back(rs->IdxField(1).IntegerValue());
        mSchluessel.append(rs->IdxField(2).Value());
    }
    rs->Close();
    const char* texte = puffer.constData();
    for (Sortiereintrag& eintrag : eintraege)
        eintrag.anfang = Anfang(texte + eintrag.stelle, eintrag.laenge);
    // NULL first, as SQL sorts it, then byte by byte; equal keys keep the
    // statement's order in both directions.
    const auto vergleichen = [texte](const Sortiereintrag& a, const Sortiereintrag& b) {
        if (a.null || b.null) return int(b.null) - int(a.null);
        if (a.anfang != b.anfang) return a.anfang < b.anfang ? -1 : 1;
        const int v = std::memcmp(texte + a.stelle, texte + b.stelle, std::min(a.laenge, b.laenge));
        if (v != 0) return v < 0 ? -1 : 1;
        return a.laenge == b.laenge ? 0 : (a.laenge < b.laenge ? -1 : 1);
    };
    const int richtung = mAbfrage.Sortierung().Richtung < 0 ? -1 : 1;
    std::sort(eintraege.begin(), eintraege.end(),
              [&vergleichen, richtung](const Sortiereintrag& a, const Sortiereintrag& b) {
                  const int v = vergleichen(a, b) * richtung;
                  return v != 0 ? v < 0 : a.position < b.position;
              });
    // The keys stay where the read put them; the rows find them through
    // the order.
    mReihenfolge.reserve(eintraege.size());
    for (const Sortiereintrag& eintrag : eintraege) mReihenfolge.push_back(eintrag.position);
    mZeilenIds.shrink_to_fit();
    mSchluessel.squeeze();
    return true;
}

bool Listenzeilenquelle::Weiterlesen(int anzahl) const {
    SchluesselLesen(int(std::min<qint64>(qint64(GeleseneZeilen()) + std::max(anzahl, 0),
                                         std::numeric_limits<int>::max())));
    return !Vollstaendig();
}

int Listenzeilenquelle::Zeilenzahl() const {
    SchluesselLesen(std::numeric_limits<int>::max());
    return GeleseneZeilen();
}

bool Listenzeilenquelle::Bekannt(int zeile) const {
    if (zeile < 0) return false;
    // The keys of the row's whole block, so that its cells come in one read.
    if (zeile >= GeleseneZeilen())
        SchluesselLesen(int(std::min<qint64>((qint64(zeile) / kBlockzeilen + 1) * kBlockzeilen,
                                             std::numeric_limits<int>::max())));
    return zeile < GeleseneZeilen();
}

QVariant Listenzeilenquelle::RowTag(int zeile) const {
    if (!Bekannt(zeile)) return {};
    return mSchluessel[qsizetype(Stelle(zeile))];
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
    if (!Bekannt(zeile)) return nullptr;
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
    SQLiteDatabase* const db = mDb.Verbindung();
    if (!db) return;
    // Always as many placeholders as a block has rows (unused ones bound to
    // NULL), so that every block runs the one cached statement.
    SqlWerte ids;
    QHash<qint64, size_t> position;
    for (size_t i = 0; i < size_t(kBlockzeilen); ++i) {
        if (i < anzahl) {
            const qint64 id = mZeilenIds[Stelle(int(erste + i))];
            ids.append(id);
            position.insert(id, i);
        } else {
            ids.append(QVariant());
        }
    }
    auto rs = db->SQLSelect(mAbfrage.Zellenanweisung(kBlockzeilen), ids);
    if (!rs) {
        if (!mZellfehlerGemeldet)
            qWarning("SQL list: the cells could not be read: %s",
                     qUtf8Printable(db->ErrorMessage()));
        mZellfehlerGemeldet = true;
        return;
    }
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

namespace {

bool Texttyp(const QString& typ) {
    return typ.compare(QLatin1String("String"), Qt::CaseInsensitive) == 0 ||
           typ.compare(QLatin1String("Enum"), Qt::CaseInsensitive) == 0;
}

// The typed characters a pattern holds at most: the database refuses a
// pattern of more than 50,000 bytes, and each character takes at most two.
constexpr qsizetype kMusterzeichen = 10'000;

// A pattern for "like" that every text beginning with `anfang` regardless of
// case matches: "like" ignores the case of ASCII letters only, so any other
// character stands for any one character, and the texts are compared again.
// A longer text is matched by its beginning, and compared again whole.
QString Suchmuster(const QString& anfang) {
    QString muster;
    for (const char32_t zeichen : anfang.left(kMusterzeichen).toUcs4()) {
        if (zeichen == U'%' || zeichen == U'_' || zeichen == U'\\') muster += u'\\';
        if (zeichen < 0x80)
            muster += QChar(char16_t(zeichen));
        else
            muster += u'_';
    }
    return muster + u'%';
}

}  // namespace

void Listenzeilenquelle::StellenNachtragen() const {
    if (mStellenlesung != mLesung) {
        mStellen.clear();
        mGestellt = 0;
        mStellenlesung = mLesung;
    }
    for (; mGestellt < GeleseneZeilen(); ++mGestellt)
        mStellen.insert(mZeilenIds[Stelle(mGestellt)], mGestellt);
}

bool Listenzeilenquelle::TexteFinden(SQLiteDatabase& db, const QString& anfang) const {
    SqlWerte werte = mAbfrage.Werte();
    werte.append(Suchmuster(anfang));
    auto rs = db.SQLSelect(mAbfrage.Suchanweisung(mTreffer.spalte), werte);
    if (!rs) return false;
    for (; !rs->AtEnd(); rs->MoveNext())
        mTreffer.zeilen.emplace_back(rs->IdxField(1).IntegerValue(), rs->IdxField(2).StringValue());
    rs->Close();
    return true;
}

bool Listenzeilenquelle::ZelltexteLesen(SQLiteDatabase& db, int spalte, int anzahl) const {
    Zelltexte& texte = mZelltexte[spalte];
    // Read at one stand of the file, a slice after another; once whole they
    // are the load's, as its cells are: a save of the list's kind loads the
    // list anew.
    const Datenstand stand = db.AktuellerDatenstand();
    if (texte.lesung != mLesung || (!texte.fertig && !(texte.stand == stand))) {
        texte = Zelltexte();
        texte.stand = stand;
        texte.lesung = mLesung;
    }
    if (texte.fertig) return true;
    SqlWerte werte = mAbfrage.Werte();
    werte.append(texte.bisId);
    werte.append(anzahl);
    auto rs = db.SQLSelect(mAbfrage.Spaltenanweisung(spalte), werte);
    if (!rs) {
        mZelltexte.erase(spalte);
        return false;
    }
    const QString& typ = mTypen[spalte];
    const QString format = mFormate.value(spalte);
    int gelesen = 0;
    for (; !rs->AtEnd(); rs->MoveNext(), ++gelesen) {
        const DatabaseField feld = rs->IdxField(2);
        // Amounts, dates and yes/no marks repeat (no date, the two marks).
        QByteArray wert = feld.Textbytes();
        wert.prepend(char(feld.IsNull() ? 0 : feld.Value().typeId()));
        auto text = texte.texte.constFind(wert);
        if (text == texte.texte.constEnd())
            text = texte.texte.insert(wert, Listenzellen::Zelltext(feld, typ, format));
        texte.bisId = rs->IdxField(1).IntegerValue();
        texte.zeilen.emplace_back(texte.bisId, *text);
    }
    rs->Close();
    if (anzahl < 0 || gelesen < anzahl) {
        texte.fertig = true;
        texte.texte = {};
        texte.zeilen.shrink_to_fit();
    }
    return true;
}

bool Listenzeilenquelle::ZelltexteFinden(SQLiteDatabase& db, const QString& anfang) const {
    if (!ZelltexteLesen(db, mTreffer.spalte, -1)) return false;
    for (const auto& zeile : mZelltexte[mTreffer.spalte].zeilen)
        if (zeile.second.startsWith(anfang, Qt::CaseInsensitive)) mTreffer.zeilen.push_back(zeile);
    return true;
}

bool Listenzeilenquelle::TexteVorbereiten(int anzahl) const {
    SQLiteDatabase* const db = mDb.Verbindung();
    if (!db) return false;
    for (int spalte = 0; spalte < Spaltenzahl(); ++spalte) {
        if (Texttyp(mTypen[spalte])) continue;
        const auto it = mZelltexte.find(spalte);
        if (it != mZelltexte.end() && it->second.fertig && it->second.lesung == mLesung) continue;
        return ZelltexteLesen(*db, spalte, anzahl);
    }
    return false;
}

std::optional<int> Listenzeilenquelle::Suchen(int spalte, const QString& anfang, int ab,
                                              int zeilen) const {
    if (spalte < 0 || spalte >= Spaltenzahl()) return std::nullopt;
    SQLiteDatabase* const db = mDb.Verbindung();
    if (!db) return std::nullopt;
    const Datenstand stand = db->AktuellerDatenstand();
    const bool weiter = mTreffer.spalte == spalte && mTreffer.lesung == mLesung &&
                        mTreffer.stand == stand && !mTreffer.anfang.isEmpty() &&
                        anfang.startsWith(mTreffer.anfang, Qt::CaseInsensitive);
    if (!weiter) {
        mTreffer = Suchtreffer{spalte, anfang, stand, mLesung, {}};
        const bool gefunden =
            Texttyp(mTypen[spalte]) ? TexteFinden(*db, anfang) : ZelltexteFinden(*db, anfang);
        if (!gefunden) {
            mTreffer = {};
            return std::nullopt;
        }
    }
    // The rows found narrow to those that begin so: "like" let through any
    // character for one it cannot compare, and typed on, fewer begin so.
    std::erase_if(mTreffer.zeilen, [&anfang](const std::pair<qint64, QString>& zeile) {
        return !zeile.second.startsWith(anfang, Qt::CaseInsensitive);
    });
    mTreffer.anfang = anfang;
    StellenNachtragen();
    zeilen = std::min(zeilen, GeleseneZeilen());
    int davor = -1;
    int danach = -1;
    for (const auto& [id, text] : mTreffer.zeilen) {
        const auto stelle = mStellen.constFind(id);
        if (stelle == mStellen.constEnd() || *stelle >= zeilen) continue;
        int& beste = *stelle >= ab ? danach : davor;
        if (beste < 0 || *stelle < beste) beste = *stelle;
    }
    return danach >= 0 ? danach : davor;
}

qint64 Listenzeilenquelle::Insgesamt() const {
    if (mAbfrage.Leer()) return 0;
    SQLiteDatabase* const db = mDb.Verbindung();
    // Without the connection, the last count is all there is.
    if (!db) return std::max<qint64>(mInsgesamt, 0);
    const QString anweisung = mAbfrage.Zaehlanweisung();
    const Datenstand stand = db->AktuellerDatenstand();
    if (mInsgesamt >= 0 && anweisung == mGezaehlt && stand == mZaehlstand) return mInsgesamt;
    mInsgesamt = db->SelectValue(anweisung).toLongLong();
    mGezaehlt = anweisung;
    mZaehlstand = stand;
    return mInsgesamt;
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
                                mSchluessel.capacity() * sizeof(QVariant) +
                                mReihenfolge.capacity() * sizeof(quint32));
    for (const QVariant& schluessel : mSchluessel)
        if (schluessel.typeId() == QMetaType::QString)
            bytes += schluessel.toString().capacity() * qsizetype(sizeof(QChar));
    for (const auto& [spalte, texte] : mZelltexte)
        bytes += qsizetype(texte.zeilen.capacity() * sizeof(std::pair<qint64, QString>));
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
