// A document of tables keyed by other columns than a number, reserved under its key when the last of the
// key's fields is left: the key is this window's until its save stores the document or its close gives it
// back.
#include "db/change_counter.h"
#include "db/held_rows.h"
#include "db/transaction.h"
#include "documents/family/document_editor.h"
#include "documents/family/document_store.h"

namespace zitra::documents {

DocumentEditor::KeyReservation DocumentEditor::reserveByKey() {
    const DocumentTables& tables = profile_.tables;
    if (profile_.reservation != HeaderReservation::OnLeavingKey || documentsNumbered(tables) ||
        missingKeyColumn(tables, header_))
        return {};
    header_.set("SIRKOD", login_.company);
    const DocumentKey key = keyOf(tables, header_);
    auto& book = db::HeldRows::of(db_);
    if (book.ownsRow(tables.header, key, owner_))
        return {};
    if (storedUnder(db_, tables.header, tables, key)) {
        // A header without lines that another window or program holds is a document being entered there.
        const bool hasLines = storedUnder(db_, tables.lines, tables, key);
        const db::HeldRows::Claim claim = book.claim(db_, tables.header, key, owner_);
        if (claim == db::HeldRows::Claim::Claimed)
            book.drop(db_, tables.header, key, owner_);
        else if (!hasLines)
            return {false, keyTakenText(profile_.keyTakenMessage, key)};
        openByKey(key.values);
        return {true, std::nullopt};
    }
    // What the window held under another key goes back first.
    book.release(db_, heldHeaders(), owner_);
    if (book.claim(db_, tables.header, key, owner_) != db::HeldRows::Claim::Claimed)
        return {false, keyTakenText(profile_.keyTakenMessage, key)};
    try {
        setIfPresent(header_, db::kChangeCounterColumn, db::firstChangeCounter());
        db::retryOnConflict(db_, [&] {
            db::Transaction transaction(db_);
            insertRow(db_, tables.header, header_);
            transaction.commit();
            return 0;
        });
    } catch (...) {
        book.drop(db_, tables.header, key, owner_);
        throw;
    }
    return {};
}

}  // namespace zitra::documents
