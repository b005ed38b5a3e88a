#pragma once

// Tables of a member's own for the family's tests: stock-document shaped, keyed by company and number without
// a type column, the lines numbered by SATIRNO; a second line table and a side table beside them.

#include <gtest/gtest.h>

#include <cmath>

#include "documents/family/document_editor.h"
#include "documents/family/line_commands.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "documents_test_support.h"
#include "testing/scripted_prompter.h"

namespace zitra::documents::test::own {

using zitra::testing::ScriptedPrompter;
using zitra::testing::testDatabase;

// Tables shaped as the stock documents' but without FISTUR, the lines numbered by SATIRNO instead of SIRA:
// the shape of a member's own tables, made for these tests only.
// `table` made like `model`, its keys going without `dropped` and the key `primaryKey` put in their place.
inline void tableLike(const QString& table, const QString& model, const QString& dropped,
                      const QString& change, const QString& primaryKey) {
    auto& db = testDatabase();
    if (!db.scalar(
               QStringLiteral("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                              "TABLE_NAME = ?"),
               {table})
             .isNull())
        return;
    db.exec(QStringLiteral("CREATE TABLE %1 LIKE %2").arg(table, model));
    QStringList drops;
    for (const QVariantMap& row :
         db.rows(QStringLiteral("SELECT DISTINCT INDEX_NAME FROM information_schema.STATISTICS "
                                "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?"),
                 {table})) {
        const QString index = row.value(QStringLiteral("INDEX_NAME")).toString();
        drops << (index == QLatin1String("PRIMARY") ? QStringLiteral("DROP PRIMARY KEY")
                                                    : QStringLiteral("DROP INDEX `%1`").arg(index));
    }
    db.exec(QStringLiteral("ALTER TABLE %1 %2, DROP COLUMN %3%4, ADD PRIMARY KEY (%5)")
                .arg(table, drops.join(QStringLiteral(", ")), dropped, change, primaryKey));
}

inline void makeOwnTables() {
    auto& db = testDatabase();
    tableLike(QStringLiteral("zt_ownfis"), QStringLiteral("stkfis"), QStringLiteral("FISTUR"), QString(),
              QStringLiteral("SIRKOD, FISNO"));
    tableLike(QStringLiteral("zt_owndet"), QStringLiteral("stkdet"), QStringLiteral("FISTUR"),
              QStringLiteral(", CHANGE COLUMN SIRA SATIRNO DOUBLE NOT NULL DEFAULT 0"),
              QStringLiteral("SIRKOD, FISNO, SATIRNO"));
    // A second line table (a summary of the lines) and a side table the member marks.
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS zt_ownsum (SIRKOD VARCHAR(3) NOT NULL DEFAULT '', FISNO DOUBLE NOT NULL "
        "DEFAULT 0, SATIRNO DOUBLE NOT NULL DEFAULT 0, MALKODU VARCHAR(20) DEFAULT NULL, MIKTAR DOUBLE "
        "DEFAULT 0, "
        "IDNO BIGINT NOT NULL AUTO_INCREMENT, PRIMARY KEY (SIRKOD, FISNO, SATIRNO), UNIQUE KEY uk_idno "
        "(IDNO))"));
    db.exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS zt_ownmark (SIRKOD VARCHAR(3) NOT NULL DEFAULT '', KODU "
                       "VARCHAR(20) NOT NULL, FISNO DOUBLE NOT NULL DEFAULT 0, PRIMARY KEY (SIRKOD, KODU))"));
    // A further line table of priced rows, numbered by SIRA.
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS zt_ownpriced (SIRKOD VARCHAR(3) NOT NULL DEFAULT '', FISNO DOUBLE NOT "
        "NULL "
        "DEFAULT 0, SIRA DOUBLE NOT NULL DEFAULT 0, MALKODU VARCHAR(20) DEFAULT NULL, ACIKLAMA VARCHAR(50) "
        "DEFAULT NULL, MIKTAR DOUBLE DEFAULT 0, FIYATI DOUBLE DEFAULT 0, TUTAR DOUBLE DEFAULT 0, PRIMARY KEY "
        "(SIRKOD, FISNO, SIRA))"));
    // The priced rows of a document of the stock tables, keyed by type too.
    db.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS zt_typedpriced (SIRKOD VARCHAR(3) NOT NULL DEFAULT '', FISTUR DOUBLE NOT "
        "NULL DEFAULT 0, FISNO DOUBLE NOT NULL DEFAULT 0, SIRA DOUBLE NOT NULL DEFAULT 0, MALKODU "
        "VARCHAR(20) "
        "DEFAULT NULL, MIKTAR DOUBLE DEFAULT 0, FIYATI DOUBLE DEFAULT 0, TUTAR DOUBLE DEFAULT 0, PRIMARY KEY "
        "(SIRKOD, FISTUR, FISNO, SIRA))"));
    for (const char* table :
         {"zt_ownfis", "zt_owndet", "zt_ownsum", "zt_ownmark", "zt_ownpriced", "zt_typedpriced"})
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// A member's profile moved onto the tables of its own.
inline DocumentProfile onOwnTables(DocumentProfile p) {
    p.tables.header = QStringLiteral("zt_ownfis");
    p.tables.lines = QStringLiteral("zt_owndet");
    p.tables.typeColumn.clear();
    p.tables.lineNumberColumn = QStringLiteral("SATIRNO");
    p.stock = StockPolicy::NoneKeepingUnits;
    p.movementText.clear();
    p.audit = AuditRows::None;
    p.archivesDeletions = false;
    return p;
}

inline DocumentProfile ownTablesProfile() {
    return onOwnTables(salesProfile());
}

inline DocumentProfile withSummary() {
    DocumentProfile p = ownTablesProfile();
    p.tables.extraLines = {{QStringLiteral("zt_ownsum"), QStringLiteral("SATIRNO")}};
    return p;
}

// Two further line tables: the summary and the priced rows, the document posting its own ledger row.
inline DocumentProfile withTwoTables(DocumentProfile base = salesProfile()) {
    DocumentProfile p = onOwnTables(std::move(base));
    p.tables.extraLines = {{QStringLiteral("zt_ownsum"), QStringLiteral("SATIRNO")},
                           {QStringLiteral("zt_ownpriced"), QStringLiteral("SIRA")}};
    p.movementText = QStringLiteral("400");
    return p;
}

// A member that prices the rows of its second further table (TUTAR = MIKTAR x FIYATI, at 2 decimals) as a
// cell is finished and again as the save stores them, and posts their sum instead of the lines' total.
class PricedRowsEditor : public DocumentEditor {
  public:
    // `pricedTable`: which further table holds the priced rows.
    PricedRowsEditor(zitra::db::Database& db, DocumentProfile profile, EditorLogin login,
                     std::size_t pricedTable = 1)
        : DocumentEditor(db, std::move(profile), std::move(login)), pricedTable_(pricedTable) {}
    std::vector<QString> finishedCells;

    LineResult extraLineCell(std::size_t table, int row, const QString& column) override {
        finishedCells.push_back(QString::number(table) + u':' + QString::number(row) + u':' + column);
        if (table != pricedTable_ || column == QLatin1String("ACIKLAMA"))
            return LineResult::Unchanged;
        price(extraLines(table)[std::size_t(row)]);
        return LineResult::Updated;
    }
    void saveExtraLine(std::size_t table, DocRow& row, const DocRow&) const override {
        if (table == pricedTable_)
            price(row);
    }
    std::optional<double> ledgerAmount(const DocRow&,
                                       const std::vector<std::vector<DocRow>>& extra) const override {
        double sum = 0;
        for (const DocRow& row : extra.at(pricedTable_)) sum += row.num("TUTAR");
        return sum;
    }

  private:
    std::size_t pricedTable_;
    static void price(DocRow& row) {
        row.set("TUTAR", std::round(row.num("MIKTAR") * row.num("FIYATI") * 100) / 100);
    }
};

// The priced rows of the document, as "SIRA:MALKODU MIKTARxFIYATI=TUTAR".
inline QString pricedRows(double number, const QString& company) {
    QStringList rows;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral("SELECT SIRA, MALKODU, MIKTAR, FIYATI, TUTAR FROM zt_ownpriced WHERE SIRKOD = ? "
                            "AND FISNO = ? ORDER BY SIRA"),
             {company, number}))
        rows << row.value("SIRA").toString() + u':' + row.value("MALKODU").toString() + u' ' +
                    row.value("MIKTAR").toString() + u'x' + row.value("FIYATI").toString() + u'=' +
                    row.value("TUTAR").toString();
    return rows.join(u' ');
}

// The debit (or credit) of the document's ledger row of the movement; none without one.
inline std::optional<double> ledgerAmountOf(double number, const QString& movement,
                                            const QString& side = QStringLiteral("BORC")) {
    const QVariant amount = testDatabase().scalar(
        QStringLiteral("SELECT %1 FROM carihareket WHERE SIRKOD = ? AND FISNO = ? AND ISLEMTURU = ?")
            .arg(side),
        {company(), number, movement});
    return amount.isNull() ? std::nullopt : std::optional<double>(amount.toDouble());
}

// The debit of the document's own "400" ledger row; none without one.
inline std::optional<double> ledgerDebit(double number) {
    return ledgerAmountOf(number, QStringLiteral("400"));
}

inline CommandServices servicesOf(ScriptedPrompter& prompter) {
    return {prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return false; }};
}

// The cards, the account and the member's tables as every test of them starts.
inline void prepareOwnTables() {
    clearDocuments();
    makeOwnTables();
    insertCard("K1", "ÜRÜN 1", {{"BIRIM", "KG"}});
    insertCard("K2", "ÜRÜN 2", {{"BIRIM", "KG"}});
    insertAccount(100, "ALICI A");
}

// The second line table's rows of the document, as "SATIRNO:MALKODUxMIKTAR".
inline QString summary(double number, const QString& company) {
    QStringList rows;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral(
                 "SELECT SATIRNO, MALKODU, MIKTAR FROM zt_ownsum WHERE SIRKOD = ? AND FISNO = ? ORDER "
                 "BY SATIRNO"),
             {company, number}))
        rows << row.value("SATIRNO").toString() + u':' + row.value("MALKODU").toString() + u'x' +
                    row.value("MIKTAR").toString();
    return rows.join(u' ');
}

struct OwnTables : ::testing::Test {
    ScriptedPrompter prompter;

    void SetUp() override { prepareOwnTables(); }
    CommandServices services() { return servicesOf(prompter); }
    std::unique_ptr<DocumentEditor> newDocument() {
        auto editor = std::make_unique<DocumentEditor>(testDatabase(), ownTablesProfile(), login());
        editor->slipNew();
        editor->accountEnter(100);
        return editor;
    }
    static double scalar(const QString& sql, const QVariantList& params = {}) {
        return testDatabase().scalar(sql, params).toDouble();
    }
    static QString lineNumbers(double number, const QString& company = test::company()) {
        QStringList numbers;
        for (const QVariantMap& row : testDatabase().rows(
                 QStringLiteral(
                     "SELECT SATIRNO, MALKODU FROM zt_owndet WHERE SIRKOD = ? AND FISNO = ? ORDER BY "
                     "SATIRNO"),
                 {company, number}))
            numbers << row.value("SATIRNO").toString() + u':' + row.value("MALKODU").toString();
        return numbers.join(u' ');
    }
};

}  // namespace zitra::documents::test::own
