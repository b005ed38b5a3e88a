#include "documents/family/reservations.h"

namespace zitra::documents {

db::HeldTables heldTables(const DocumentTables& tables) {
    return {tables.header, tables.lines, QString::fromLatin1(kNeverSavedCondition)};
}

double reserveHeader(db::Database& db, const DocumentTables& tables, DocRow& header, int owner,
                     bool printedFollows) {
    return db::HeldRows::of(db).reserve(db, tables.header, header.text("SIRKOD"), header.num("FISTUR"),
                                        header.num("FISNO"), owner, [&](double number) {
                                            header.set("FISNO", number);
                                            if (printedFollows)
                                                header.set("FATNO", number);
                                            insertRow(db, tables.header, header);
                                        });
}

}  // namespace zitra::documents
