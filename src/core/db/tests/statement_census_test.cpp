// Every statement that inserts, updates or deletes a row of a table carrying the change counter keeps the two
// promises of a window's write: the row is written only while unchanged since the window loaded it, and a
// save whose commit went unanswered is found again by its mark. The shared pieces keep them for every window
// built on them; any other writer is named below, by file and table, under the reason it needs neither or
// keeps them by itself. This reads the string literals of the sources (adjacent literals joined, as the
// compiler joins them) and names each statement that is neither. A table without the counter is the schema
// catalogue's: it names each such table with its reason. A statement whose table is built in (`%1`, or joined
// on) counts as one on a countered table: what it writes cannot be told from its text.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "testing/source_text.h"
#include "testing/source_tree.h"

namespace zitra {
namespace {

// The folders of the shared pieces: the data layer and the frames that keep the promises for their members.
const QStringList kSharedPieces = {
    "src/core/db/",           "src/core/card_form/", "src/core/code_forms/",
    "src/core/receipt_slip/", "src/core/ledger/",    "src/documents/family/",
};

// The table of a statement whose table the text does not name.
const QString kBuiltIn = QStringLiteral("%");

struct Listed {
    const char* file;
    QStringList tables;  // kBuiltIn for a statement whose table is built in
};

struct Reason {
    const char* reason;
    std::vector<Listed> writers;
    // The listed files must lock and compare the row's counter themselves (a call of the data layer's
    // counter functions in the file), or the reason would no longer hold.
    bool comparesCounter = false;
};

// clang-format off
const std::vector<Reason> kListed = {
    {"a store of its own for one window's record: it locks the row the window loaded, compares the counter and "
     "writes the save's mark in the save's transaction (a save whose answer was lost is read back by its mark)",
     {{"src/account-slips/movement_slip.cpp", {"carihesapislem"}},
      {"src/accounting/account_card_store.cpp", {"hesapplani"}},
      {"src/accounting/voucher_posting.cpp", {"muhasebefis"}},
      {"src/accounts/account_addresses.cpp", {"firmasevk"}},
      {"src/accounts/account_save.cpp", {"firma"}},
      {"src/accounts/payment_plans.cpp", {"odemeplaniana"}},
      {"src/admin/companies.cpp", {"sirket"}},
      {"src/admin/users.cpp", {"user"}},
      {"src/bank/bank_accounts.cpp", {"banka"}},
      {"src/cash/cash_transaction.cpp", {"kasaislem"}},
      {"src/documents/service-invoice/service_cards.cpp", {"hizmetkarti"}},
      {"src/instalments/instalment_sales.cpp", {"kredistkfis"}},
      {"src/labour/foreman_services.cpp", {"cavusservis"}},
      {"src/labour/wage_cards.cpp", {"yevmiye"}},
      {"src/orchard/cks_store.cpp", {"cks"}},
      {"src/orchard/contract_store.cpp", {"cks", "sozlesmebahce"}},
      {"src/orchard/producer_receipts.cpp", {"mustahsilmakbuzu"}},
      {"src/orchard/producer_register.cpp", {"mustahsiltanimi"}},
      {"src/orchard/transport_receipts.cpp", {"kantargiris", "nakliye"}},
      {"src/planning/calendar_store.cpp", {"maliyettakvimi"}},
      {"src/planning/overhead_cards.cpp", {"genelgiderkarti"}},
      {"src/planning/station_definitions.cpp", {kBuiltIn}},
      {"src/production/cost_items.cpp", {"uretim_masraftanimi"}},
      {"src/production/order_store.cpp", {kBuiltIn}},
      {"src/shell/company_parameters.cpp", {"sirket"}},
      {"src/shell/exchange_rate_store.cpp", {"kur"}},
      {"src/stock/campaigns.cpp", {"kampanya"}},
      {"src/stock/price_document.cpp", {kBuiltIn, "fiyatana"}},
      {"src/stock/stock_card_save.cpp", {"stok"}},
      {"src/weighbridge-app/slip_store.cpp", {"kantargiris"}},
      {"src/weighing/pallet_store.cpp", {"kantargirispalet"}},
      {"src/weighing/slip_approval.cpp", {"kantargiris"}},
      {"src/weighing/slip_rows.cpp", {"kantargiris"}}},
     true},
    {"the same for a window with no key to lock: the store locks the table's rows it reads (the one settings "
     "row, a user's rights) and compares the counters the window read",
     {{"src/weighbridge-app/port_store.cpp", {"port"}},
      {"src/admin/rights_store.cpp", {"yet"}}}},
    {"running totals and marks a document's save moves by statements of its own (deltas, states, a flag the "
     "window does not show), never from a window's copy; a card window holding the row is not made stale by them",
     {{"src/accounting/journal_numbers.cpp", {"muhasebefis"}},
      {"src/accounting/voucher_posting.cpp", {"hesapplani"}},
      {"src/cheques/cheque_payments.cpp", {kBuiltIn}},
      {"src/cheques/note_collection.cpp", {kBuiltIn}},
      {"src/cheques/paper_slips.cpp", {kBuiltIn}},
      {"src/instalments/sale_rows.cpp", {kBuiltIn}},
      {"src/loading/pallet_markers.cpp", {"kantargirispalet"}},
      {"src/planning/fulfilment_lines.cpp", {"talepfis"}},
      {"src/planning/request_slip.cpp", {"talepfis"}},
      {"src/reports/bulk_invoice_print.cpp", {"stkfis"}},
      {"src/reports/sales_target.cpp", {"stkfishedef"}},
      {"src/shell/approvals.cpp", {"stkfis"}},
      {"src/stock/card_totals_move.cpp", {"stok"}},
      {"src/stock/price_document.cpp", {"stok"}},
      {"src/weighing/consumption_voucher.cpp", {kBuiltIn, "stkfis"}}}},
    {"a command that writes the columns it is for (prices, groups, a score, costs) over rows no window of its "
     "own loaded, and raises their counter so that a window holding one is refused",
     {{"src/documents/purchase-slip/cost_card.cpp", {"stok"}},
      {"src/documents/sales-return/price_panel.cpp", {"stok"}},
      {"src/planning/costing_run.cpp", {kBuiltIn, "stkfis"}},
      {"src/planning/quality_test_member.cpp", {"stok"}},
      {"src/planning/recipe_update.cpp", {kBuiltIn, "uretimrecetesiana"}},
      {"src/production/production_slip.cpp", {kBuiltIn}},
      {"src/shell/rights_catch_up.cpp", {"yet"}},
      {"src/stock/group_assignment.cpp", {"stok"}},
      {"src/stock/stock_maintenance.cpp", {"stok"}},
      {"src/weighing/bulk_pricing.cpp", {"kantargiris"}},
      {"src/weighing/fruit_reports.cpp", {"kantargiris"}},
      {"src/weighing/raw_intake.cpp", {"kantargiris"}}}},
    {"an in-place grid that writes only the cells typed, by a statement of its own, and raises the counter",
     {{"src/stock/bulk_price_row.cpp", {"stok"}},
      {"src/stock/quick_stock.cpp", {"stok"}}}},
    {"tools that copy, import, rebuild or carry rows whole (a company copied, a year carried over, stock "
     "imported, card totals rebuilt from the documents), with no window's copy",
     {{"src/shell/company_copy.cpp", {kBuiltIn}},
      {"src/stock/card_totals_rebuild.cpp", {kBuiltIn, "stok"}},
      {"src/stock/stock_import.cpp", {"stkfis", "stok"}},
      {"src/tools/year-end/account_carry_over.cpp", {kBuiltIn}},
      {"src/tools/year-end/paper_carry_over.cpp", {kBuiltIn}},
      {"src/tools/year-end/row_batch.cpp", {kBuiltIn}},
      {"src/tools/year-end/stock_carry_over.cpp", {kBuiltIn}}}},
};
// clang-format on

// The calls of the numbering that store a number without a save's mark beside it, by file and the function
// called, under their reason (a call whose function writes a mark is found by that).
struct ListedNumbering {
    const char* reason;
    const char* call;
    QStringList files;
};
// clang-format off
const std::vector<ListedNumbering> kNumberingWithoutMark = {
    {"proposes the number a window shows before anything is stored; the save takes the next free one itself",
     "nextNumber",
     {"src/accounting/voucher_posting.cpp", "src/labour/foreman_services.cpp", "src/loading/slip_store.cpp",
      "src/orchard/contract_store.cpp", "src/orchard/producer_receipts.cpp", "src/orchard/transport_receipts.cpp",
      "src/weighbridge-app/queue_store.cpp", "src/weighbridge-app/slip_store.cpp", "src/weighing/pallet_store.cpp"}},
    {"numbers rows written inside a save whose own row carries the mark (a packed pallet's consumption voucher, "
     "a stock card's opening lines): a save found stored is found by that row",
     "insertAtOrNext", {"src/stock/stock_card_opening.cpp"}},
    {"the same", "insertWithNextNumber", {"src/weighing/consumption_voucher.cpp"}},
    // Found by this census when it came, and not mended with it.
    {"still open: a new foreman service or orchard contract is inserted with the counter 0 and no save's mark, "
     "so a second save after a lost answer stores it again under the next number",
     "insertAtOrNext", {"src/labour/foreman_services.cpp", "src/orchard/contract_store.cpp"}},
    {"takes a document's second number as its header is reserved, when the window opens: the held header, not "
     "a save, is what stores it",
     "nextNumber", {"src/stock/price_document.cpp"}},
};
// clang-format on

QString sourceRoot() {
    return qEnvironmentVariable("ZITRA_SOURCE_DIR");
}

// The source files of src/ outside the tests and the test support, by their path from the root, read once.
const std::map<QString, QString>& sources() {
    static const std::map<QString, QString> files = [] {
        std::map<QString, QString> byPath;
        for (testing::SourceFile& file : testing::suiteSources())
            byPath.emplace(file.path, std::move(file.text));
        return byPath;
    }();
    return files;
}

QString readSource(const QString& path) {
    const auto it = sources().find(path);
    return it == sources().end() ? QString() : it->second;
}

// The tables that carry the change counter, from every schema.sql of the tree.
QSet<QString> counteredTables() {
    QSet<QString> tables;
    const QRegularExpression created(QStringLiteral(R"(CREATE TABLE IF NOT EXISTS `(\w+)` \((.*?)\n\))"),
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression altered(
        QStringLiteral(R"(ALTER TABLE `(\w+)` ADD COLUMN IF NOT EXISTS `SURUM`)"));
    QDirIterator it(QDir(sourceRoot()).filePath(QStringLiteral("src")), {QStringLiteral("schema.sql")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = created.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            if (match.captured(2).contains(QStringLiteral("`SURUM`")))
                tables << match.captured(1).toLower();
        }
        for (auto m = altered.globalMatch(text); m.hasNext();) tables << m.next().captured(1).toLower();
    }
    return tables;
}

// A statement found: where, on which table (kBuiltIn when the text does not name it), and its beginning.
struct Found {
    QString file;
    QString table;
    QString text;
};

bool isSharedPiece(const QString& file) {
    for (const QString& folder : kSharedPieces)
        if (file.startsWith(folder))
            return true;
    return false;
}

// The statements of `literals` that write rows of a countered table, or of a table built in.
std::vector<Found> writingStatements(const QString& file, const QStringList& literals,
                                     const QSet<QString>& countered) {
    // "FOR UPDATE" and "ON DUPLICATE KEY UPDATE" are parts of other statements.
    static const QRegularExpression statement(QStringLiteral(
        R"((?<!FOR )(?<!KEY )\b(INSERT\s+(?:IGNORE\s+)?INTO|REPLACE\s+INTO|UPDATE|DELETE\s+(?:\w+\s+)?FROM)\s+`?(%\d+|\w+)?)"));
    std::vector<Found> found;
    for (const QString& literal : literals) {
        for (auto m = statement.globalMatch(literal); m.hasNext();) {
            const auto match = m.next();
            QString table = match.captured(2).toLower();
            if (table.isEmpty() || table.startsWith(u'%'))
                table = kBuiltIn;
            else if (!countered.contains(table))
                continue;
            found.push_back({file, table, literal.mid(match.capturedStart(), 80)});
        }
    }
    return found;
}

// The listed tables of a file, and the reasons that list it.
std::map<QString, QSet<QString>> listedTables() {
    std::map<QString, QSet<QString>> listed;
    for (const Reason& reason : kListed)
        for (const Listed& writer : reason.writers)
            for (const QString& table : writer.tables) listed[QString::fromLatin1(writer.file)] << table;
    return listed;
}

std::vector<Found> unlisted(const std::vector<Found>& found) {
    const auto listed = listedTables();
    std::vector<Found> left;
    for (const Found& f : found) {
        if (isSharedPiece(f.file))
            continue;
        const auto it = listed.find(f.file);
        if (it == listed.end() || !it->second.contains(f.table))
            left.push_back(f);
    }
    return left;
}

std::vector<Found> treeStatements(const QSet<QString>& countered) {
    std::vector<Found> found;
    for (const auto& [file, text] : sources()) {
        const auto statements = writingStatements(file, testing::sourceText(text).literals, countered);
        found.insert(found.end(), statements.begin(), statements.end());
    }
    return found;
}

class StatementCensus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(sourceRoot()).exists(QStringLiteral("src/core")))
            << "ZITRA_SOURCE_DIR names no source tree";
        countered = counteredTables();
        ASSERT_TRUE(countered.contains(QStringLiteral("stok")));
        ASSERT_TRUE(countered.contains(QStringLiteral("kantarlistesi")));
    }
    QSet<QString> countered;
};

TEST_F(StatementCensus, everyWriteOfACounteredTableIsInTheSharedPiecesOrListedWithItsReason) {
    for (const Found& f : unlisted(treeStatements(countered)))
        ADD_FAILURE() << f.file.toStdString() << " writes " << f.table.toStdString()
                      << " outside the shared pieces and is not listed: " << f.text.toStdString();
}

// A line of the list names a statement that is still there (a writer made safe leaves the list), and a file
// listed as comparing the counter itself still does.
TEST_F(StatementCensus, everyListedWriterIsStillThereAndKeepsItsReason) {
    std::map<QString, QSet<QString>> seen;
    for (const Found& f : treeStatements(countered)) seen[f.file] << f.table;
    static const QRegularExpression comparing(QStringLiteral(
        R"(\b(lockUnchangedRow|lockChangeCounter|requireUnchangedSince|deleteUnchangedRow|unchangedSince|sameStoredValues|updateLoadedRow|StaleWindow)\b)"));
    for (const Reason& reason : kListed) {
        for (const Listed& writer : reason.writers) {
            const QString file = QString::fromLatin1(writer.file);
            EXPECT_FALSE(isSharedPiece(file)) << writer.file << " is a shared piece: take its line out";
            for (const QString& table : writer.tables)
                EXPECT_TRUE(seen[file].contains(table)) << writer.file << " no longer writes "
                                                        << table.toStdString() << ": take it out of the list";
            if (reason.comparesCounter) {
                EXPECT_TRUE(readSource(file).contains(comparing))
                    << writer.file << " compares no counter: \"" << reason.reason << "\" does not hold";
            }
        }
    }
}

// The census itself: a window's planted statement is found, one of a shared piece is not, a table built in
// counts, and the joined literals, comments and other statements' "FOR UPDATE" are read as the compiler does.
TEST_F(StatementCensus, aPlantedUnlistedUpdateOfACounteredTableFailsTheCensus) {
    struct Planted {
        const char* what;
        const char* file;
        const char* source;
        int unlistedCount;
    };
    const Planted planted[] = {
        {"an update of stok in a window", "src/stock/some_window.cpp",
         R"src(db.exec(QStringLiteral("UPDATE stok SET ADI = ? WHERE SIRKOD = ? AND KODU = ?"), {n, c, k});)src",
         1},
        {"the same split over joined literals", "src/stock/some_window.cpp",
         "db.exec(QStringLiteral(\"UPDATE \"\n  \"stok SET ADI = ?\"), {n});", 1},
        {"a table built in", "src/stock/some_window.cpp",
         R"src(QStringLiteral("DELETE FROM %1 WHERE KODU = ?"))src", 1},
        {"a listed file's listed table", "src/stock/stock_card_save.cpp",
         R"src(QStringLiteral("UPDATE stok SET ADI = ?"))src", 0},
        {"a listed file's other table", "src/stock/stock_card_save.cpp",
         R"src(QStringLiteral("UPDATE firma SET ADI = ?"))src", 1},
        {"a shared piece", "src/core/db/some_piece.cpp", R"src(QStringLiteral("UPDATE stok SET ADI = ?"))src",
         0},
        {"a table without the counter", "src/stock/some_window.cpp",
         R"src(QStringLiteral("INSERT INTO log (A) VALUES (?)"))src", 0},
        {"a row lock and an upsert", "src/stock/some_window.cpp",
         R"src(QStringLiteral("SELECT 1 FROM stok FOR UPDATE"); QStringLiteral("INSERT INTO log (A) VALUES (?) ON DUPLICATE KEY UPDATE A = 1");)src",
         0},
        {"a comment", "src/stock/some_window.cpp", "// \"UPDATE stok SET ADI = ?\"\nint x = 0;", 0},
    };
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        const auto found =
            writingStatements(QString::fromLatin1(p.file),
                              testing::sourceText(QString::fromUtf8(p.source)).literals, countered);
        EXPECT_EQ(static_cast<int>(unlisted(found).size()), p.unlistedCount);
    }
}

// The body of the top-level function around `position` of the blanked code: from the line opening it to the
// closing brace at the start of a line.
QString enclosingFunction(const QString& code, qsizetype position) {
    qsizetype start = code.lastIndexOf(QStringLiteral("\n}"), position);
    start = start < 0 ? 0 : start;
    qsizetype end = code.indexOf(QStringLiteral("\n}"), position);
    end = end < 0 ? code.size() : end;
    return code.mid(start, end - start);
}

// Every call of the numbering that stores a number (or proposes one) outside the shared pieces: in a function
// that writes a save's mark, or listed with its reason.
TEST_F(StatementCensus, everyNumberedInsertCarriesASaveMarkOrIsListed) {
    static const QRegularExpression call(
        QStringLiteral(R"(\b(insertWithNextNumber|insertAtOrNext|insertNumberedRow|nextNumber)\s*\()"));
    static const QRegularExpression mark(QStringLiteral(R"(\b(mark|saveMark)\b)"));
    QSet<QString> listed;
    for (const ListedNumbering& group : kNumberingWithoutMark)
        for (const QString& file : group.files) listed << file + u':' + QString::fromLatin1(group.call);
    QSet<QString> used;
    for (const auto& [file, text] : sources()) {
        if (isSharedPiece(file))
            continue;
        const QString code = testing::sourceText(text).code;
        for (auto m = call.globalMatch(code); m.hasNext();) {
            const auto match = m.next();
            if (enclosingFunction(code, match.capturedStart()).contains(mark))
                continue;
            const QString entry = file + u':' + match.captured(1);
            if (listed.contains(entry)) {
                used << entry;
                continue;
            }
            ADD_FAILURE() << file.toStdString() << " calls " << match.captured(1).toStdString()
                          << " in a function that writes no save's mark, and is not listed";
        }
    }
    for (const QString& entry : listed)
        EXPECT_TRUE(used.contains(entry)) << entry.toStdString() << " no longer needs its line: take it out";
}

}  // namespace
}  // namespace zitra
