#include <QString>

// clang-format off
#define KOPFZEILE(text) \
    QStringLiteral(text)
// clang-format on

// What a list reads stays beside its window; only writes go to database/,
// as "Update Papiere set" would.
QString Papiere() {
    return QStringLiteral("Select PapName from Papiere order by PapName");
}

QString Knopf() {
    return KOPFZEILE("Update");
}

QString Hinweis() {
    return QStringLiteral("Einträge löschen: Delete oder Entf");
}
