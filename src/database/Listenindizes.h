#pragma once

#include <functional>

namespace merix {
class SQLiteDatabase;
}

namespace merix::Merixmodul {

// The program's own indexes: for the document lists, the columns their joins
// and groups meet and the columns they sort by other than texts (a text
// sorts by a key that no index holds); for the documents, their groups by
// offer and their positions by group. Their names begin with
// "merix_liste_". They are no part of the file's format: any program reads
// a file with them, and none of them uses a function of this program's
// connection.
//
// Customer and document numbers also get an index that ignores letter case:
// the records find a row by number with "= ? collate nocase", which only such
// an index serves (an escaped LIKE would scan the table).

// True when one of them is missing from the file.
bool ListenindizesFehlen(SQLiteDatabase& db);

// Creates the missing ones, all in one unit of work, and reports after each
// (`fertig` of `alle`). A failure (a full disk) takes them all back and gives
// false; the lists work without them, only slower, and the next opening tries
// again.
bool ListenindizesAnlegen(SQLiteDatabase& db,
                          const std::function<void(int fertig, int alle)>& schritt = {});

}  // namespace merix::Merixmodul
