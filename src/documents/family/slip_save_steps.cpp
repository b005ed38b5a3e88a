// The steps of the family's save that run inside its transaction.
#include <QSet>
#include <algorithm>

#include "db/change_counter.h"
#include "db/column_widths.h"
#include "db/held_rows.h"
#include "db/joined_rows.h"
#include "db/numbering.h"
#include "db/primary_key.h"
#include "documents/family/account_entry.h"
#include "documents/family/account_totals.h"
#include "documents/family/document_store.h"
#include "documents/family/invoiced_marks.h"
#include "documents/family/order_reservations.h"
#include "documents/family/purchase_prices.h"
#include "documents/family/quoted_names.h"
#include "documents/family/rate_breakdown.h"
#include "documents/family/reservations.h"
#include "documents/family/saved_marker.h"

#include "documents/family/slip_save_run.h"
#include "documents/family/source_marks.h"
#include "documents/family/stock_effect.h"
#include "documents/family/totals_calc.h"
#include "documents/family/variant_rows.h"
#include "stock/audit_log.h"

namespace zitra::documents::save_steps {

namespace {

const QString& counterColumn() {
    static const QString column = QString::fromLatin1(db::kChangeCounterColumn);
    return column;
}

// Whether every line holds the same value in the column, as bound.
bool sameInEveryLine(const std::vector<DocRow>& lines, int column) {
    const QVariant& first = lines.front().at(column);
    return std::all_of(lines.begin() + 1, lines.end(),
                       [&](const DocRow& line) { return db::boundAlike(line.at(column), first); });
}

// What the lines' statement of a table makes of the columns its lines hold values in: the columns named
// and their types, the widths a text is cut to, and the statement's text around its rows. The same lines'
// shape comes at every save of a document of the same kind, and working this out again cost a long
// document's save a look-up of every column's type and width and a text of every column named twice.
struct LinesShape {
    QString database, table;
    QStringList columns;
    std::vector<bool> holds;  // for each column, whether some line holds a value in it
    std::vector<int> held, from, widths;
    QStringList heldNames, types;
    QString head, tail;
};

const LinesShape& linesShape(db::Database& db, const QString& table, const QStringList& columns,
                             const std::vector<bool>& holds) {
    // A few shapes, the latest used first, kept by each thread for the connections it runs.
    thread_local std::vector<LinesShape> kept;
    const QString database = db.databaseName();
    const auto found = std::find_if(kept.begin(), kept.end(), [&](const LinesShape& shape) {
        return shape.holds == holds && shape.table == table && shape.database == database &&
               shape.columns == columns;
    });
    if (found != kept.end()) {
        std::rotate(kept.begin(), found, found + 1);
        return kept.front();
    }
    LinesShape shape{database, table, columns, holds};
    QStringList quoted, updates;
    for (int c = 0; c < columns.size(); ++c) {
        quoted << q(columns[c]);
        updates << q(columns[c]) + QStringLiteral(" = VALUES(") + q(columns[c]) + u')';
        shape.from.push_back(holds[std::size_t(c)] ? int(shape.held.size()) : -1);
        if (holds[std::size_t(c)]) {
            shape.held.push_back(c);
            shape.heldNames << columns[c];
            shape.types << db::columnType(db, table, columns[c]);
            // A text goes no longer than its column.
            shape.widths.push_back(db::columnWidth(db, table, columns[c]));
        }
    }
    shape.head = QStringLiteral("INSERT INTO %1 (%2) ").arg(q(table), quoted.join(", "));
    shape.tail = QStringLiteral(" ON DUPLICATE KEY UPDATE ") + updates.join(", ");
    constexpr std::size_t kShapesKept = 8;
    if (kept.size() >= kShapesKept)
        kept.pop_back();
    kept.insert(kept.begin(), std::move(shape));
    return kept.front();
}

// Inserts the lines, or overwrites their stored rows, with as many rows per statement as the server takes.
// With `noneStored` (no line of the document can be in the table yet) they go in as a plain INSERT: the
// server neither looks for a row to overwrite nor evaluates an assignment for every column, and a row that is
// there after all fails the statement with a duplicate key.
void upsertLines(db::Database& db, const QString& table, const std::vector<DocRow>& lines,
                 bool noneStored = false) {
    if (lines.empty())
        return;
    const QStringList& columns = lines.front().layout().columns();
    // Most of a line's columns are empty in every line: they are written as the constant NULL, and only the
    // columns some line holds a value in are sent, in the same shape for every row (read from a JSON table,
    // the server finds a value by walking its row from the start, so a row costs it the square of its
    // length); for the same reason a column every line holds alike (the document's number, date and
    // account, a rate, a zero) is read once.
    std::vector<bool> holds(std::size_t(columns.size()));
    for (int c = 0; c < columns.size(); ++c)
        holds[std::size_t(c)] = std::any_of(lines.begin(), lines.end(),
                                            [c](const DocRow& line) { return !db::boundAsNull(line.at(c)); });
    // A copy: a reference would move with the next shape kept.
    const LinesShape shape = linesShape(db, table, columns, holds);
    // Only rows sent as JSON tables read the alike columns apart.
    std::vector<bool> alike;
    if (lines.size() * shape.held.size() > db::kBoundValuesAtMost)
        for (const int c : shape.held) alike.push_back(sameInEveryLine(lines, c));
    const db::JoinedRows rows(
        shape.heldNames, shape.types, lines.size(),
        [&](std::size_t i, QVariantList& values) {
            for (std::size_t h = 0; h < shape.held.size(); ++h)
                values << db::fittedToWidth(lines[i].at(shape.held[h]), shape.widths[h]);
        },
        alike);
    for (const db::JoinedRows::Part& part : rows.inserted(shape.from, QStringLiteral("zitra_lines")))
        db.exec(noneStored ? shape.head + part.sql : shape.head + part.sql + shape.tail, part.params);
}

}  // namespace

void writeFigures(const DocumentProfile& profile, DocRow& header, const DocumentFigures& figures) {
    writeColumn(profile, header, "FISTUT", figures.gross);
    writeColumn(profile, header, "ISKTUT", figures.totalDiscount);
    writeColumn(profile, header, "NETFISTUT", figures.net);
    writeColumn(profile, header, "OTVTOPLAMI", figures.specialTax);
    writeColumn(profile, header, "KDVTUT", figures.vat);
    writeColumn(profile, header, "GENTUT", figures.grandTotal);
    writeColumn(profile, header, "MASRAF1", figures.expense1);
    writeColumn(profile, header, "MASRAF2", figures.expense2);
    writeColumn(profile, header, "MASRAF3", figures.expense3);
    writeColumn(profile, header, "DOVIZTUTAR", figures.currencyTotal);
    writeColumn(profile, header, "TLTEMP", figures.grandTotal);
    writeColumn(profile, header, "DOVTEMP", figures.currencyTotal);
}

namespace {

// The header row written as the run holds it, and kept as written.
void insertHeader(SaveRun& run) {
    insertRow(run.db, run.profile.tables.header, run.header);
    run.insertedAs = run.header;
}

}  // namespace

namespace {

// The header of a document saved under another number than it was loaded with, inserted there as a new row:
// the server numbers the copy's auto-numbered column anew, and every line is written as new.
std::optional<CommandResult> storeAsCopy(SaveRun& run, const DocumentKey& wanted) {
    const DocumentTables& tables = run.profile.tables;
    if (lockHeader(run.db, tables, wanted))
        return CommandResult::refused(
            numberText(wanted.number) + QStringLiteral("    Nolu Belge Daha Önce Kullanılmıştır"),
            tables.numberColumn);
    for (const QString& column : autoNumberedColumns(run.db, tables.header))
        run.header.set(column, QVariant());
    for (const QString& column : autoNumberedColumns(run.db, tables.lines))
        for (DocRow& line : run.lines) line.set(column, QVariant());
    setIfPresent(run.header, db::kChangeCounterColumn, run.mark);
    insertHeader(run);
    run.inserted = true;
    run.key = wanted;
    return std::nullopt;
}

}  // namespace

namespace {

// A key another document holds: the member's text, or the family's naming the key.
CommandResult keyTakenRefusal(const DocumentProfile& profile, const DocumentKey& wanted) {
    return CommandResult::refused(keyTakenText(profile.keyTakenMessage, wanted),
                                  profile.tables.keyedBy.value(0));
}

// A loaded document typed under another key: its stored rows leave the key it was loaded under and the
// window's header goes in under the new one (the lines and further tables follow as a new document's).
std::optional<CommandResult> moveToTypedKey(SaveRun& run, const DocumentKey& from,
                                            const DocumentKey& wanted) {
    const DocumentTables& tables = run.profile.tables;
    const std::optional<DocRow> stored = lockHeader(run.db, tables, from);
    if (!stored)
        return CommandResult::refused(
            run.profile.documentWord +
            QStringLiteral(" Başka Bir Kullanıcı Tarafından Silinmiş. Değişiklikler Kaydedilmedi."));
    if (stored->has(counterColumn()) &&
        !db::unchangedSince(stored->value(counterColumn()), run.document.header().value(counterColumn())))
        return CommandResult::staleWindow();
    if (lockHeader(run.db, tables, wanted))
        return keyTakenRefusal(run.profile, wanted);
    QStringList rowTables{tables.lines};
    for (const ExtraLineTable& extra : tables.extraLines) rowTables << extra.table;
    rowTables << tables.header;
    for (const QString& table : rowTables)
        run.db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(table), keyCondition(tables)),
                    keyValues(tables, from));
    setIfPresent(run.header, db::kChangeCounterColumn, run.mark);
    insertHeader(run);
    run.inserted = true;
    run.movedFrom = from;
    run.key = wanted;
    return std::nullopt;
}

}  // namespace

bool claimsReservationByWrite(const SaveRun& run) {
    const DocumentProfile& profile = run.profile;
    const DocumentTables& tables = profile.tables;
    const auto layout = tableLayout(run.db, tables.header);
    // A source document the invoicing marks is claimed so only while the window's header holds no mark of an
    // invoice, done or under way: the claim then proves the stored marks are the window's, and the save
    // carries them as the locked read would. Any other goes through the locked read and its refusals.
    const DocRow& windowHeader = run.document.header();
    const bool marksOpen = !profile.invoiced.marksOwnedByInvoicing ||
                           (!isInvoiced(windowHeader) && windowHeader.num("Kalan") != kOrderReserved);
    return documentsNumbered(tables) && !run.document.isLoaded() &&
           profile.savedMarker == QLatin1String("FIRKODTEMP") && marksOpen &&
           layout->indexOf(counterColumn()) >= 0 && run.header.has(counterColumn()) &&
           db::HeldRows::of(run.db).insertedBy(tables.header, keyOf(tables, run.header),
                                               run.document.owner());
}

namespace {

// The columns, besides the change counter, that the claiming UPDATE requires to still hold the window's
// values: the printed number, and the invoicing marks of a member whose marks the invoicing owns (nobody else
// writes them while the window holds the row, but taking an order into an invoice does not raise the
// counter).
QStringList claimedAsLeft(db::Database& db, const DocumentProfile& profile, const DocRow& windowHeader) {
    QStringList columns{QStringLiteral("FATNO")};
    if (profile.invoiced.marksOwnedByInvoicing)
        for (const char* mark : kInvoicingHeaderMarks) columns << QString::fromLatin1(mark);
    columns.removeDuplicates();
    const auto layout = tableLayout(db, profile.tables.header);
    QStringList present;
    for (const QString& column : columns)
        if (layout->indexOf(column) >= 0 && windowHeader.has(column))
            present << column;
    return present;
}

// Claims the header this window reserved by writing the save's header over it in one conditioned UPDATE. The
// UPDATE matches only while this connection holds the row's named lock and the row is still as the window
// left it (its change counter, printed number and a source document's invoicing marks) and never saved. The
// checks found no line under it. False when the UPDATE matched no row and so wrote nothing.
bool claimReservationByWrite(SaveRun& run, const DocumentKey& wanted) {
    const DocumentTables& tables = run.profile.tables;
    const DocRow& windowHeader = run.document.header();
    const QVariant counter = windowHeader.value(counterColumn());
    DocRow written = run.header;
    setIfPresent(written, db::kChangeCounterColumn, run.mark);
    QString condition =
        QStringLiteral("IS_USED_LOCK(?) = CONNECTION_ID() AND %1 <=> ? AND COALESCE(%2, 0) = 0")
            .arg(q(counterColumn()), q(run.profile.savedMarker));
    QVariantList values{db::HeldRows::lockName(run.db.databaseName(), tables.header, wanted), counter};
    for (const QString& column : claimedAsLeft(run.db, run.profile, windowHeader)) {
        condition += QStringLiteral(" AND %1 <=> ?").arg(q(column));
        values << windowHeader.value(column);
    }
    // The invoicing's marks are the stored ones, which the condition finds to be the window's.
    if (run.profile.invoiced.marksOwnedByInvoicing)
        carryInvoicingMarks(written, windowHeader);
    // The row holds what the window last wrote into it, as the condition proves: only what differs from that
    // is written.
    const std::optional<DocRow>& reservedAs = run.document.reservedAs();
    const int claimed =
        reservedAs && keyOf(tables, *reservedAs) == wanted
            ? updateChangedColumns(run.db, tables.header, written, *reservedAs, keyColumns(tables),
                                   keyValues(tables, wanted), condition, values)
            : updateRow(run.db, tables.header, written, keyColumns(tables), keyValues(tables, wanted),
                        condition, values);
    if (claimed != 1)
        return false;
    run.header = written;
    run.insertedAs = written;
    // The UPDATE's condition proved the stored row was the window's header, never saved: the later steps read
    // that as the stored header.
    DocRow stored = windowHeader;
    stored.set(run.profile.savedMarker, 0.0);
    run.stored = std::move(stored);
    run.inserted = false;
    run.neverSaved = true;
    run.key = wanted;
    return true;
}

}  // namespace

std::optional<CommandResult> claimHeader(SaveRun& run) {
    DocumentEditor& document = run.document;
    const DocumentTables& tables = run.profile.tables;
    auto& book = db::HeldRows::of(run.db);
    const DocumentKey wanted = keyOf(tables, run.header);
    if (run.profile.keyChangeMovesDocument && document.isLoaded() && document.loadedKey() &&
        !(*document.loadedKey() == wanted))
        return moveToTypedKey(run, *document.loadedKey(), wanted);
    // A stored document typed under a different number is stored there as a new copy: the document it was
    // loaded as is left unchanged, and a number another document holds is never overwritten.
    if (run.profile.typedNumberStoresCopy && document.isLoaded() &&
        !book.ownsRow(tables.header, wanted, document.owner()))
        return storeAsCopy(run, wanted);
    bool ours = document.isLoaded();
    bool locked = false;
    std::optional<bool> linesStored;
    if (!ours && run.reservedLines == false && claimsReservationByWrite(run) &&
        claimReservationByWrite(run, wanted))
        return std::nullopt;
    if (!ours && book.insertedBy(tables.header, wanted, document.owner())) {
        // The header this window reserved, locked, with the window's hold on its number and whether lines are
        // stored under it asked in the same statement; a lock nobody holds (the connection was lost since) is
        // taken now.
        if (auto held =
                lockHeldHeader(run.db, tables, wanted,
                               db::HeldRows::lockName(run.db.databaseName(), tables.header, wanted))) {
            ours = held->held ? *held->held : book.holdsLock(run.db, tables.header, wanted);
            run.stored = std::move(held->row);
            locked = true;
            // Looked at before the lock was taken now, the lines are looked at again after it.
            if (held->held)
                linesStored = held->hasLines;
        } else {
            ours = book.holdsLock(run.db, tables.header, wanted);
        }
    }
    if (ours) {
        if (!locked)
            run.stored = lockHeader(run.db, tables, wanted);
        // A stored document another user deleted while this window held it is not brought back from the
        // window's copy: its stock, ledger and sources were undone by that delete.
        if (!run.stored && document.isLoaded())
            return CommandResult::refused(
                run.profile.documentWord +
                QStringLiteral(" Başka Bir Kullanıcı Tarafından Silinmiş. Değişiklikler Kaydedilmedi."));
        // A number reserved by this window whose row another document saved meanwhile (the lock was lost with
        // the connection) is not this document's.
        if (run.stored && !document.isLoaded() &&
            (run.profile.savedMarker.isEmpty() && linesStored
                 ? *linesStored
                 : storedAsSaved(run.db, run.profile, *run.stored)))
            ours = false;
        // The invoicing's marks are the stored ones; an invoiced document keeps its lines as they are.
        if (ours && run.stored && run.profile.invoiced.marksOwnedByInvoicing) {
            if (takenByLiveInvoice(run.db, run.profile, *run.stored))
                return CommandResult::refused(run.profile.invoiced.taken);
            // An order a gone window had taken is open again: its marks are read anew.
            if (run.stored->num("Kalan") == kOrderReserved)
                run.stored = lockHeader(run.db, tables, wanted);
            carryInvoicingMarks(run.header, *run.stored);
            if (isInvoiced(*run.stored)) {
                if (linesDifferFromStored(document, run.lines, lockLines(run.db, tables, wanted)))
                    return CommandResult::refused(run.profile.invoiced.save);
                run.headerOnly = true;
            }
        }
        // What the stored header of a document saved before says refuses the save before the window's copy
        // is compared with it: a document finished by another command since is refused as finished, not as
        // changed. A header this window reserved holds nothing of another command's yet.
        if (ours && run.stored && document.isLoaded()) {
            if (const auto refusal = document.saveRefusalOnStored(*run.stored))
                return CommandResult::refused(refusal->message, refusal->column);
            for (const QString& column : run.profile.storedOnlyColumns)
                if (run.header.has(column) && run.stored->has(column))
                    run.header.set(column, run.stored->value(column));
        }
        // Another window saved, cancelled or restored the document since this one loaded it: writing this
        // window's copy would undo that work.
        if (ours && run.stored && run.stored->has(counterColumn()) &&
            !db::unchangedSince(run.stored->value(counterColumn()), document.header().value(counterColumn())))
            return CommandResult::staleWindow();
    }
    if (!ours)
        run.stored.reset();
    run.inserted = !run.stored;
    if (run.inserted && !documentsNumbered(tables)) {
        // A document keyed by other columns goes in under its key; a key another document holds is refused.
        if (lockHeader(run.db, tables, wanted))
            return keyTakenRefusal(run.profile, wanted);
        setIfPresent(run.header, db::kChangeCounterColumn, run.mark);
        insertHeader(run);
    } else if (run.inserted) {
        setIfPresent(run.header, db::kChangeCounterColumn, run.mark);
        const auto insertAt = [&](double number) {
            run.header.set(tables.numberColumn, number);
            insertHeader(run);
        };
        // The window's own number when the row is merely gone; else the next free one.
        db::insertAtOrNext(
            run.db, numberSeries(tables, run.who.company, run.profile.type),
            // A member that writes no header before its save tries the number the window shows first.
            // So does a document this window deleted and kept.
            ours || run.profile.reservation == HeaderReservation::Never || document.standsAsNew()
                ? wanted.number
                : 0.0,
            insertAt);
    } else {
        setIfPresent(run.header, db::kChangeCounterColumn, run.mark);
    }
    run.key = keyOf(tables, run.header);
    // The header this window reserved and no save has written holds no lines, and none can come while its row
    // is locked here: a plain look says so without the locking read, which would also lock the gap after
    // the key where every new document's lines go (two new documents saved at once waited on each other
    // there). Lines found after all are locked and read as a stored document's.
    run.neverSaved = ours && run.stored && !document.isLoaded() &&
                     !(linesStored ? *linesStored : storedUnder(run.db, tables.lines, tables, run.key));
    // A loaded document's header was found above as the window loaded it.
    const bool asLoaded = document.isLoaded() && run.stored && run.stored->has(counterColumn()) &&
                          document.loadedKey() && *document.loadedKey() == run.key;
    if (!run.inserted && !run.neverSaved)
        run.storedLines = asLoaded ? lockLoadedLines(run.db, tables, run.key, document.loadedLines())
                                   : lockLines(run.db, tables, run.key);
    if (linesNumbered(tables))
        for (const DocRow& line : run.storedLines)
            run.storedBySira.insert(line.num(tables.lineNumberColumn), &line);
    return std::nullopt;
}

void prepareLines(SaveRun& run) {
    const DocRow& header = run.header;
    // Lines posted each to its own account keep the account and take its attributes, not the header's.
    static const QStringList lineAccountColumns{
        "FIRKOD",        "FIRMAADI",         "MERKEZHESAP",       "HESAPTURU",
        "FIRMAGRUPKODU", "FIRMAALTGRUPKODU", "FIRMAALTGRUPKODU1", "FIRMAALTGRUPKODU2"};
    const bool ownAccounts = !run.profile.headerAccount;
    // The header's columns the lines take, found once for the lines' table: the header's value, and whether
    // a line keeps a value of its own there.
    struct Taken {
        int index;
        QVariant value;
        bool ownKept;
    };
    std::vector<Taken> taken;
    std::optional<std::shared_ptr<const RowLayout>> takenFor;
    const auto takenOf = [&](const std::shared_ptr<const RowLayout>& layout) {
        taken.clear();
        takenFor = layout;
        for (const char* name : {"SIRKOD",
                                 "FISNO",
                                 "FISTUR",
                                 "FATNO",
                                 "FIRKOD",
                                 "FIRMAADI",
                                 "SATICIKODU",
                                 "DEPOKODU",
                                 "GIRISDEPOKODU",
                                 "SERI",
                                 "MERKEZHESAP",
                                 "HESAPTURU",
                                 "FIRMAGRUPKODU",
                                 "FIRMAALTGRUPKODU",
                                 "FIRMAALTGRUPKODU1",
                                 "FIRMAALTGRUPKODU2",
                                 "SATICIADI",
                                 "DEPOADI",
                                 "SIRKETADI",
                                 "CARIDENSORUMLU",
                                 "ODEMETIPI",
                                 "SOZLESMENO"}) {
            const QString column = QString::fromLatin1(name);
            const int index = layout ? layout->indexOf(column) : -1;
            if (index < 0 || !header.has(column) || (ownAccounts && lineAccountColumns.contains(column)))
                continue;
            taken.push_back({index, header.value(column), run.profile.lineOwnColumns.contains(column)});
        }
    };
    // The further columns every line takes, found once for the lines of one table, and the header's values
    // they take.
    enum LineColumn { kGroupCode, kSpecialCode, kPosition, kSavedAccount, kPeriod, kPeriodCode };
    ColumnPlaces linePlaces({QStringLiteral("TGKODU"), QStringLiteral("OZELKODU"), QStringLiteral("POZISYON"),
                             QStringLiteral("FIRKODTEMP"), QStringLiteral("DONEM"),
                             QStringLiteral("DONEMKODU")});
    const QVariant groupCode = header.isEmpty("TGKODU") ? QVariant(0.0) : header.value("TGKODU");
    const QVariant specialCode = header.value("OZELKOD");
    const QVariant position = header.value("POSZISYON");
    for (DocRow& line : run.lines) {
        if (!takenFor || line.layoutPtr() != *takenFor)
            takenOf(line.layoutPtr());
        for (const Taken& column : taken) {
            const QVariant& own = line.at(column.index);
            const bool ownEmpty =
                own.isNull() || (own.typeId() == QMetaType::QString && own.toString().isEmpty());
            if (!(column.ownKept && !ownEmpty))
                line.setAt(column.index, column.value);
        }
        // The document's number, under the column the member's tables keep it in.
        takeHeaderKey(run.profile.tables, header, line);
        // The document's date, under the column the member's tables keep it in.
        const QString& date = saveDateColumn(run.profile);
        if (line.has(date) && header.has(date) &&
            !(run.profile.lineOwnColumns.contains(date) && !line.isEmpty(date)))
            line.set(date, header.value(date));
        if (ownAccounts && run.lineAccounts.contains(line.num("FIRKOD"))) {
            const QVariantMap& account = run.lineAccounts[line.num("FIRKOD")];
            const auto a = [&account](const char* column) {
                return account.value(QString::fromLatin1(column));
            };
            // The line and its ledger row carry the name the card has at the save.
            setIfPresent(line, "FIRMAADI", a("FIRMAADI"));
            setIfPresent(line, "MERKEZHESAP", a("MERKEZHESAP"));
            setIfPresent(line, "HESAPTURU", a("HESAPTURU"));
            setIfPresent(line, "FIRMAGRUPKODU", a("FGRUP"));
            setIfPresent(line, "FIRMAALTGRUPKODU", a("FIRMAALTGRUP"));
            setIfPresent(line, "FIRMAALTGRUPKODU1", a("FIRMAALTGRUP1"));
            setIfPresent(line, "FIRMAALTGRUPKODU2", a("FIRMAALTGRUP2"));
        }
        if (ownAccounts && !run.profile.ledgerPerLine)
            for (const char* column : kAccountColumns) setIfPresent(line, column, 0.0);
        const std::vector<int>& at = linePlaces.of(line);
        if (at[kGroupCode] >= 0)
            line.setAt(at[kGroupCode], groupCode);
        // A line whose own code keys its ledger row keeps it.
        if (run.profile.lineLedger.keyColumn != QLatin1String("OZELKODU") && at[kSpecialCode] >= 0)
            line.setAt(at[kSpecialCode], specialCode);
        if (at[kPosition] >= 0)
            line.setAt(at[kPosition], position);
        for (const QString& column : run.profile.lineColumnsFromHeader)
            line.set(column, header.value(column));
        // A stored line keeps the invoice number the invoicing wrote on it.
        if (run.profile.invoiced.marksOwnedByInvoicing)
            if (const DocRow* stored = run.storedBySira.value(line.num(run.profile.tables.lineNumberColumn)))
                line.set("FATNO", stored->value("FATNO"));
        writeColumn(run.profile, line, "USER", run.who.userCode);
        // A line posted to its own account keeps the account it was saved with; others keep none.
        if (at[kSavedAccount] >= 0)
            line.setAt(at[kSavedAccount], run.profile.ledgerPerLine ? line.value("FIRKOD") : QVariant());
        if (at[kPeriod] >= 0 && line.numAt(at[kPeriod]) == 0)
            line.setAt(at[kPeriod], run.who.period);
        if (at[kPeriodCode] >= 0 && line.numAt(at[kPeriodCode]) == 0)
            line.setAt(at[kPeriodCode], run.who.periodCode);
        run.document.saveLine(line, header);
    }
}

void moveStock(SaveRun& run) {
    const DocumentProfile& profile = run.profile;
    const QString& lineNumber = profile.tables.lineNumberColumn;
    // The queued deletions take off their records, every line moves its card by what changed.
    std::vector<const DocRow*> deleted;
    for (const DocRow& queued : run.document.queuedDeletions())
        if (const DocRow* row = run.storedBySira.value(queued.num(lineNumber)))
            deleted.push_back(row);
    CardMoves& moves = run.cardMoves;
    const bool stockMoves = profile.stockSide != StockSide::None;
    // Lines without a number of their own are rewritten whole: every stored line goes off its card and every
    // line goes on as new.
    if (!linesNumbered(profile.tables))
        for (const DocRow& row : run.storedLines) deleted.push_back(&row);
    for (const DocRow* row : deleted)
        if (stockMoves)
            addRecordRemoval(moves, *row);
    // A line this document never stored; of those, one no source document booked either (a dispatch note's
    // line arrives with its snapshot) is new to its card.
    std::vector<bool>& firstSave = run.firstSave;
    std::vector<bool>& newToCard = run.newToCard;
    firstSave.assign(run.lines.size(), false);
    newToCard.assign(run.lines.size(), false);
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        firstSave[i] = !run.storedBySira.contains(run.lines[i].num(lineNumber));
        newToCard[i] = firstSave[i] && run.lines[i].isEmpty("MALKODUTEMP");
    }
    // A snapshot column and the line's column it copies (none: the unit's multiplier); a line table of a
    // member may keep no barcode snapshot.
    struct Snapshot {
        const char* column;
        const char* from;
        bool optional;
    };
    static constexpr Snapshot kSnapshots[] = {
        {"MIKTARTEMP", "MIKTAR", false},    {"MALKODUTEMP", "MALKODU", false},
        {"BARKODUTEMP", "BARKODU", true},   {"MALADITEMP", "MALADI", false},
        {"TLTEMP", "TUTAR", false},         {"DOVIZFIYATITEMP", "DOVIZFIYATI", false},
        {"BIRIMMIKTARTEMP", nullptr, false}};
    ColumnPlaces snapshotPlaces = [] {
        QStringList names;
        for (const Snapshot& snapshot : kSnapshots)
            names << QString::fromLatin1(snapshot.column) << QString::fromLatin1(snapshot.from);
        return ColumnPlaces(names);
    }();
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        DocRow& line = run.lines[i];
        const DocRow* before = run.storedBySira.value(line.num(lineNumber));
        if (stockMoves) {
            LineCardEffect effect = lineCardEffect(line, run.checked[i].goods, run.checked[i].multiplier,
                                                   before, profile.serviceCardsMove);
            // An order books its quantity alone.
            if (profile.stockSide == StockSide::Ordered) {
                for (auto& [code, move] : effect.moves.stock) move.value = move.currencyValue = 0;
                for (auto& [code, move] : effect.moves.service) move.value = move.currencyValue = 0;
                effect.record.value = effect.record.currencyValue = 0;
            }
            addMoves(moves, effect.moves);
            setRecord(line, effect.record);
        }
        // The snapshot of what the line moved, each column beside the one it copies.
        const std::vector<int>& at = snapshotPlaces.of(line);
        for (std::size_t k = 0; k < std::size(kSnapshots); ++k) {
            const Snapshot& snapshot = kSnapshots[k];
            const int to = at[2 * k], from = at[2 * k + 1];
            const QVariant value =
                !snapshot.from ? QVariant(profile.storesUnitMultiplier ? run.checked[i].multiplier : 0.0)
                : from >= 0    ? line.at(from)
                               : QVariant();
            if (to >= 0)
                line.setAt(to, value);
            else if (!snapshot.optional)
                writeColumn(profile, line, snapshot.column, value);
        }
    }
    if (!deleted.empty() && linesNumbered(profile.tables)) {
        QStringList marks;
        QVariantList params = keyValues(profile.tables, run.key);
        for (const DocRow* row : deleted) {
            marks << QStringLiteral("?");
            params << row->value(lineNumber);
        }
        run.db.exec(
            QStringLiteral("DELETE FROM %1 WHERE %3 AND %4 IN (%2)")
                .arg(q(profile.tables.lines), marks.join(", "), keyCondition(profile.tables), q(lineNumber)),
            params);
        writeDeletedLines(run.db, profile, run.who, deleted, run.services.now);
    }
}

void settleCards(SaveRun& run) {
    const DocumentProfile& profile = run.profile;
    // The cards' purchase prices go to them with their moves.
    const std::optional<PurchasePrices> prices =
        run.document.cardPrices(run.lines, run.newToCard, run.header);
    applyCardMoves(run.db, profile, run.who.company, run.cardMoves, prices ? &*prices : nullptr);
    run.document.stockHook(run.lines, run.firstSave);
}

std::optional<CommandResult> markSourceDocuments(SaveRun& run) {
    const SourceMarking marking{run.who.company, run.profile.sourcesMarkedOnSave,
                                &run.document.orderReservations()};
    // Claimed by the new account, the sources would be found under neither.
    if (!marking.types.empty() && run.stored && run.stored->num("FIRKOD") != run.header.num("FIRKOD") &&
        drawsOnSources(run.storedLines))
        return CommandResult::refused(sourcesKeepAccountMessage(), QStringLiteral("FIRKOD"));
    if (auto refusal = claimSources(run.db, marking, run.header, run.lines, run.storedLines,
                                    run.stored ? run.stored->num("FATNO") : 0.0))
        return CommandResult::refused(*refusal);
    return std::nullopt;
}

namespace {

// Lines without a number of their own: the stored ones go and the window's are written in their place, in
// its order. A line keeps the server's row number it was loaded with; a copy of another line, or a line
// brought from another document, is numbered anew.
void rewriteLines(SaveRun& run) {
    const DocumentTables& tables = run.profile.tables;
    run.db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(tables.lines), keyCondition(tables)),
                keyValues(tables, run.key));
    for (const QString& column : autoNumberedColumns(run.db, tables.lines)) {
        QSet<QString> stored;
        for (const DocRow& line : run.storedLines)
            if (!line.isEmpty(column))
                stored.insert(line.text(column));
        for (DocRow& line : run.lines) {
            if (line.isEmpty(column))
                continue;
            // Each stored number is taken once, by the first line that holds it.
            if (!stored.remove(line.text(column)))
                line.set(column, QVariant());
        }
    }
}

}  // namespace

namespace {

// The figures the totals and the tax buckets are made of that a lines' table holds, and whether every one is
// a column that keeps a double as it came: the same at every save into the table.
struct ReadBackFigures {
    std::shared_ptr<const RowLayout> layout;
    QStringList present;
    bool allDouble = true;
};

std::shared_ptr<const ReadBackFigures> readBackFigures(db::Database& db, const QString& table) {
    // Each thread keeps its own: workers of one program save at once.
    thread_local std::vector<std::shared_ptr<const ReadBackFigures>> kept;
    const auto layout = tableLayout(db, table);
    for (const auto& figures : kept)
        if (figures->layout == layout)
            return figures;
    auto figures = std::make_shared<ReadBackFigures>();
    figures->layout = layout;
    QStringList wanted(summedColumns().begin(), summedColumns().end());
    wanted += rateBreakdownColumns();
    wanted.removeDuplicates();
    for (const QString& column : wanted)
        if (layout->indexOf(column) >= 0)
            figures->present << column;
    for (const QString& column : figures->present)
        if (db::columnType(db, table, column).compare(QLatin1String("double"), Qt::CaseInsensitive) != 0)
            figures->allDouble = false;
    // A few tables, each on the connections the thread opened.
    constexpr std::size_t kKept = 16;
    if (kept.size() >= kKept)
        kept.erase(kept.begin());
    kept.push_back(figures);
    return figures;
}

// Whether the document's lines now stand in the table exactly as this save wrote them, figure for figure, so
// that reading them back would only return what the save holds: every stored line was written over or taken
// off, no two lines share a number, and every figure went as a number into a column that keeps a double as it
// came (a text, or a column that rounds, is read back).
bool linesStandAsWritten(const SaveRun& run, const ReadBackFigures& readBack) {
    const QStringList& figures = readBack.present;
    const DocumentTables& tables = run.profile.tables;
    if (!linesNumbered(tables))
        return false;
    QSet<double> numbers;
    for (const DocRow& line : run.lines)
        if (!numbers.contains(line.num(tables.lineNumberColumn)))
            numbers.insert(line.num(tables.lineNumberColumn));
        else
            return false;
    QSet<double> gone;
    for (const DocRow& queued : run.document.queuedDeletions())
        gone.insert(queued.num(tables.lineNumberColumn));
    for (const DocRow& stored : run.storedLines) {
        const double number = stored.num(tables.lineNumberColumn);
        if (!numbers.contains(number) && !gone.contains(number))
            return false;
    }
    if (!readBack.allDouble)
        return false;
    // Each column's place is found once for the lines of one table.
    ColumnPlaces places(figures);
    for (qsizetype c = 0; c < figures.size(); ++c) {
        for (const DocRow& line : run.lines) {
            const int place = places.of(line)[std::size_t(c)];
            if (place < 0)
                return false;
            const QVariant& value = line.at(place);
            if (db::boundAsNull(value))
                continue;
            const int type = value.typeId();
            if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong)
                return false;
        }
    }
    return true;
}

}  // namespace

namespace {

// Rows of just those columns (and the line's number) taken from the lines: the totals read no other, and a
// column a row lacks reads as NULL does.
std::vector<DocRow> lineFigureRows(const std::vector<DocRow>& lines, const QStringList& present,
                                   const QString& lineNumberColumn) {
    QStringList taken = present;
    if (!lineNumberColumn.isEmpty())
        taken << lineNumberColumn;
    const auto figuresLayout = std::make_shared<const RowLayout>(taken);
    const QStringList& figureColumns = figuresLayout->columns();
    const std::shared_ptr<const RowLayout> linesLayout = lines.empty() ? nullptr : lines.front().layoutPtr();
    std::vector<int> from;
    for (const QString& column : figureColumns)
        from.push_back(linesLayout ? linesLayout->indexOf(column) : -1);
    std::vector<DocRow> rows;
    rows.reserve(lines.size());
    for (const DocRow& line : lines) {
        DocRow figuresOnly(figuresLayout);
        const bool sameTable = line.layoutPtr() == linesLayout;
        for (std::size_t c = 0; c < from.size(); ++c)
            if (!sameTable)
                figuresOnly.setAt(int(c), line.value(figureColumns[c]));
            else if (from[c] >= 0)
                figuresOnly.setAt(int(c), line.at(from[c]));
        rows.push_back(std::move(figuresOnly));
    }
    return rows;
}

}  // namespace

DocumentFigures figuresOfLines(const SaveRun& run, const std::vector<DocRow>& lines) {
    const FooterTotals footer = totalsCalc(lines, run.document.expenses(), run.header.num("DOVIZKUR"),
                                           !run.profile.lineCalcRules.containedSpecialTax);
    return documentFigures(footer, run.document.expenses(), run.profile.figuresAtTwoDecimals);
}

namespace {

// What the document moves its account's balance by: its total on its side.
double balanceMovement(const SaveRun& run, const DocumentFigures& figures) {
    return run.profile.ledgerDebit ? figures.grandTotal : -figures.grandTotal;
}

}  // namespace

void writeFiguresAndBalances(SaveRun& run, const DocumentFigures& figures) {
    DocRow& header = run.header;
    // A header that still holds the total it was stored with keeps the balance it was stored with.
    const bool totalChanged = header.isEmpty("GENTUT") || header.num("GENTUT") != figures.grandTotal;
    fillBalances(header, run.balance - run.ownMovement, balanceMovement(run, figures), totalChanged,
                 run.profile.figuresAtTwoDecimals);
    writeFigures(run.profile, header, figures);
}

namespace {

// The header's totals and tax buckets from the lines as they stand stored. Lines that stand otherwise than
// the save holds them (a column that rounds, a line another program wrote under the number) give it another
// total: the balance after the document, where the header keeps one, moves with it. A header its member's
// save left without balances stays so.
void writeLineFigures(SaveRun& run, const std::vector<DocRow>& figures) {
    const DocumentFigures read = figuresOfLines(run, figures);
    DocRow& header = run.header;
    const bool totalChanged = header.num("GENTUT") != read.grandTotal;
    writeFigures(run.profile, header, read);
    const bool keepsBalances = header.has(QStringLiteral("ESKIBAKIYE")) &&
                               header.has(QStringLiteral("YENIBAKIYE")) && !header.isEmpty("ESKIBAKIYE") &&
                               !header.isEmpty("YENIBAKIYE");
    if (totalChanged && keepsBalances)
        fillBalances(header, header.num("ESKIBAKIYE"), balanceMovement(run, read), true,
                     run.profile.figuresAtTwoDecimals);
    if (keepsRateBreakdown(run.profile, run.header))
        writeRateBreakdown(rateBreakdown(figures, run.profile.lineCalcRules.containedSpecialTax), run.header);
}

// True when the line table cannot hold a row of this document yet, so its lines may go in as a plain INSERT:
// the header was inserted by this save, or it is this window's reservation that no save has written and
// under which the claim found no line (no other connection adds one while this one holds the header's
// number); and no two lines share a line number (an upsert would write the second over the first).
bool noLineStoredYet(const SaveRun& run) {
    const DocumentTables& tables = run.profile.tables;
    if (!(run.inserted || run.neverSaved) || !run.storedLines.empty() || !linesNumbered(tables))
        return false;
    QSet<double> numbers;
    numbers.reserve(qsizetype(run.lines.size()));
    for (const DocRow& line : run.lines) numbers.insert(line.num(tables.lineNumberColumn));
    return std::size_t(numbers.size()) == run.lines.size();
}

// Inserts the lines of a document that cannot have a stored line yet. A row that turns up under the
// document's number anyway (written by a program that does not take the header's lock) is never overwritten:
// the duplicate key fails the whole save with the family's "number already used" refusal.
void insertNewLines(SaveRun& run) {
    try {
        upsertLines(run.db, run.profile.tables.lines, run.lines, true);
    } catch (const db::DbError& error) {
        if (!error.isDuplicateKey())
            throw;
        const DocumentKey& key = run.key;
        throw db::DbError(
            keyTakenText(run.profile.keyTakenMessage,
                         DocumentKey{key.company, key.type, key.number, {numberText(key.number)}}),
            error.nativeCode(), error.statement());
    }
}

}  // namespace

void writeLines(SaveRun& run) {
    if (!linesNumbered(run.profile.tables))
        rewriteLines(run);
    if (noLineStoredYet(run))
        insertNewLines(run);
    else
        upsertLines(run.db, run.profile.tables.lines, run.lines);
    // The figures the header and the ledger keep are those of the lines as they now stand in the table.
    // Only the figures the totals and the tax buckets are made of are read back: a long document's whole rows
    // cost more to read than to write. Lines that stand as this save wrote them are not read again.
    const DocumentTables& tables = run.profile.tables;
    const auto readBack = readBackFigures(run.db, tables.lines);
    const auto& layout = readBack->layout;
    const QStringList& present = readBack->present;
    std::vector<DocRow> stored;
    if (linesStandAsWritten(run, *readBack)) {
        // The same figures as a read would give, taken from the lines written.
        stored = lineFigureRows(run.lines, present, tables.lineNumberColumn);
    } else {
        QStringList figures;
        if (linesNumbered(tables))
            figures << q(tables.lineNumberColumn);
        for (const QString& column : present) figures << q(column);
        if (figures.isEmpty())
            figures << QStringLiteral("NULL AS NO_FIGURES");
        for (const QVariantMap& row :
             run.db.rows(QStringLiteral("SELECT %2 FROM %1%5 WHERE %3%4")
                             .arg(q(tables.lines), figures.join(u", "), keyCondition(tables),
                                  lineOrder(run.db, tables),
                                  db::primaryKeyHint(run.db, tables.lines, keyColumns(tables))),
                         keyValues(tables, run.key))) {
            DocRow line(layout);
            line.copyFrom(row);
            stored.push_back(std::move(line));
        }
    }
    writeLineFigures(run, stored);
    // The colour and size rows follow the lines as stored: a removed line takes its rows with it.
    // A document that had none and has none asks nothing of the table.
    if (run.profile.variantRows &&
        !(run.document.variantRows().empty() && run.document.loadedVariantRows().empty()))
        writeVariantRows(run.db, run.profile.variantTable, run.key,
                         variantRowsAsStored(run.document.variantRows(), run.header, run.lines));
}

void writeExtraLines(SaveRun& run) {
    const DocumentTables& tables = run.profile.tables;
    // A document written under another number than the window showed takes its rows with it.
    const QVariantList values = keyValues(tables, run.key);
    run.extraLines.clear();
    for (std::size_t table = 0; table < tables.extraLines.size(); ++table) {
        const QString& name = tables.extraLines[table].table;
        run.db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(q(name), keyCondition(tables)), values);
        std::vector<DocRow> rows = run.document.extraLines(table);
        for (DocRow& row : rows) {
            setKey(row, tables, run.key);
            run.document.saveExtraLine(table, row, run.header);
        }
        upsertLines(run.db, name, rows);
        run.extraLines.push_back(std::move(rows));
    }
}

void postLedger(SaveRun& run) {
    const DocumentProfile& profile = run.profile;
    // Ledger rows a stored document posted before the rows carried their source type (KAYNAKFISTUR) are given
    // it now. A header that no save has written has posted no rows and is skipped.
    if (run.stored && !run.neverSaved) {
        QList<double> accounts{savedAccount(profile, *run.stored), run.accountCode};
        for (const DocRow& line : run.storedLines) accounts << line.num("FIRKOD");
        if (profile.ledgerPerLine)
            for (const DocRow& line : run.lines) accounts << line.num("FIRKOD");
        adoptUntypedLedgerRows(run.db, profile, run.key.company, run.key.number, accounts);
    }
    if (profile.ledgerPerLine) {
        postLineLedgerRows(run.db, profile, run.who, run.header, run.lines, run.lineAccounts,
                           run.storedLines);
    } else if (!profile.movementText.isEmpty()) {
        // The ledger row follows the account: the row of the account saved before goes when it changed.
        const double previous = run.stored ? savedAccount(profile, *run.stored) : 0.0;
        if (previous != 0 && previous != run.accountCode)
            ledger::removeLedgerRows(run.db, ledgerKeyOf(profile, run.key.company, run.key.number, previous,
                                                         profile.movementText));
        QString description = run.header.text("ACIKLAMA");
        if (profile.ledgerNamesDocument)
            description += QStringLiteral("Fisno No:=") + numberText(run.header.value("FISNO"));
        // A header that no save has written, or that this save inserted, has no ledger row yet. Its row is
        // keyed by FISNO, which only this document carries and this transaction holds locked, so the row is
        // inserted without first looking for one to update.
        const bool fresh = !profile.ledgerByDocument &&
                           profile.tables.numberColumn == QLatin1String("FISNO") &&
                           (run.neverSaved || run.inserted);
        postLedgerRow(run.db, profile, run.who, run.header, *run.account, profile.movementText,
                      profile.ledgerDebit, description, run.document.ledgerAmount(run.header, run.extraLines),
                      &run.document, fresh);
    }
    if (profile.movesAccountTotals)
        moveAccountShare(run.db, run.who.company, profile.ledgerDebit,
                         run.stored ? accountShareOf(*run.stored) : AccountShare{},
                         accountShareOf(run.header));
}

void writeHeader(SaveRun& run) {
    const DocumentTables& tables = run.profile.tables;
    // The row holds what this save wrote into it, or else what the save read of it under its lock: only the
    // columns the steps since changed are written, and none when the steps changed nothing.
    const DocRow* stands = run.insertedAs ? &*run.insertedAs : run.stored ? &*run.stored : nullptr;
    if (!stands) {
        updateRow(run.db, tables.header, run.header, keyColumns(tables), keyValues(tables, run.key));
        return;
    }
    if (boundAlike(*stands, run.header))
        return;
    updateChangedColumns(run.db, tables.header, run.header, *stands, keyColumns(tables),
                         keyValues(tables, run.key));
}

void writeAudit(SaveRun& run) {
    const DocumentProfile& profile = run.profile;
    if (!profile.audited)
        return;
    const EditorLogin& who = run.who;
    const DocRow& header = run.header;
    std::vector<stock::AuditEntry> audit;
    audit.reserve(run.lines.size() + 1);
    const DocumentProfile::LineAuditTexts& texts = profile.lineAudit;
    const QString& newLineScreen =
        profile.auditNewLineScreen.isEmpty() ? profile.auditScreenName : profile.auditNewLineScreen;
    for (const DocRow& line : run.lines) {
        const bool stored = run.storedBySira.contains(line.num(profile.tables.lineNumberColumn));
        const QString described = lineAuditText(line, saveDateColumn(profile), texts);
        if (stored)
            audit.push_back({who.company, run.services.now, texts.storedLine, profile.auditScreenName,
                             who.userName, described});
        if (!stored || texts.newLineRowForEveryLine)
            audit.push_back(
                {who.company, run.services.now, texts.newLine, newLineScreen, who.userName, described});
    }
    if (profile.auditsHeaderOnSave)
        audit.push_back({who.company, run.services.now,
                         run.inserted ? QStringLiteral("EKLENDİ") : QStringLiteral("DÜZELTİLDİ"),
                         profile.auditScreenName, who.userName,
                         headerAuditText(header, true, saveDateColumn(profile))});
    stock::appendAuditRows(run.db, audit);
}

}  // namespace zitra::documents::save_steps
