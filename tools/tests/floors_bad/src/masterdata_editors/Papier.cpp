#include <QString>

// Renaming writes through the data floor; "Delete from Papiere" in a comment
// is no statement.
QString Umbenennen() {
    return QStringLiteral("Update Papiere set PapName = ? where PapID = ?");
}

QString Entfernen() {
    return QStringLiteral(
        "Delete "
        "from Papiere where PapID = ?");
}
