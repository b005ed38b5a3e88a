/*
 * Empties the slip tables, inserts two stock cards and gives the request and plan slip tests short
 * steps for entering slips and reading back what was stored. A test builds the fixture first,
 * takes a numbered editor from it, types lines into that editor, and passes it to a save or delete
 * together with the fixture's services. Stored values are then read by SQL and not from the
 * editor, so a check sees what reached the database.
 */
#pragma once

// A company with two stock cards for the request and plan slips, and typed lines as the grid enters them.

#include <gtest/gtest.h>

#include "documents/family/slip_save.h"
#include "documents/family/tests/documents_test_support.h"
#include "planning/request_slip.h"
#include "testing/scripted_prompter.h"

namespace zitra::planning::test {

using documents::test::company;
using documents::test::login;
using zitra::testing::testDatabase;

// Header and line tables of both kinds, requests first and then plans. The list is built on the
// first call and handed out by reference.
inline const QStringList& requestTables() {
    static const QStringList tables{"talepfis", "talepdetay", "uretimplanlamafis", "uretimplanlamadetay"};
    return tables;
}

struct RequestFixture {
    zitra::testing::ScriptedPrompter prompter;

    // Clearing comes before the inserts. The card figures are the base of the expected amounts: 20
    // VD make 100, less 10 % is 90, plus 18 % VAT is 106.2.
    RequestFixture() {
        documents::test::clearDocuments();
        zitra::testing::clearTables({"talepfis", "talepdetay", "uretimplanlamafis", "uretimplanlamadetay"});
        documents::test::insertCard("VD", "VİDA",
                                    {{"BIRIM", "ADET"},
                                     {"ALISFIYAT", 5.0},
                                     {"ALISISKONTO", 10.0},
                                     {"KDV", 18.0},
                                     {"2BIRIM", "KUTU"},
                                     {"2BIRIMMIKTAR", 12.0}});
        documents::test::insertCard("SM", "SOMUN", {{"BIRIM", "ADET"}, {"ALISFIYAT", 2.0}, {"KDV", 8.0}});
    }

    // The time is a fixed one, not the machine's clock, and the callback says yes to whatever name
    // it is asked about.
    documents::CommandServices services() {
        return {
            prompter, QDateTime(QDate(2026, 3, 10), QTime(10, 30)), [](const QString&) { return true; }, {}};
    }

    // A new slip numbered as the number field is left, of workplace 3, section 4, department "ÜRETİM".
    std::unique_ptr<RequestSlipEditor> numbered(SlipKind kind = SlipKind::Request) {
        auto editor = std::make_unique<RequestSlipEditor>(testDatabase(), kind, login());
        editor->slipNew();
        editor->header().set("ISYERI", 3.0);
        editor->header().set("BOLUM", 4.0);
        editor->header().set("DEPARTMAN", QStringLiteral("ÜRETİM"));
        // Comes after the fields are set. From here on FISNO holds the slip's number, so tests can
        // read it before they save.
        editor->headerUpsert();
        return editor;
    }

    std::unique_ptr<RequestSlipEditor> reopen(double number, SlipKind kind = SlipKind::Request) {
        auto editor = std::make_unique<RequestSlipEditor>(testDatabase(), kind, login());
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(editor->openExisting(number, 0));
        return editor;
    }
};

// A line typed as the user does: the code (the card comes in), then the quantity, then what was supplied.
inline int requestLine(documents::DocumentEditor& editor, const char* code, double quantity,
                       double supplied = 0) {
    const int row = editor.appendLine();
    editor.lines()[std::size_t(row)].set("MALKODU", QString::fromLatin1(code));
    EXPECT_EQ(editor.lineLookupCode(row), documents::DocumentEditor::LineResult::Updated) << code;
    editor.lines()[std::size_t(row)].set("MIKTAR", quantity);
    editor.lineLookupCell(row, QStringLiteral("MIKTAR"));
    // With 0 the supplied cell is never touched, as when the user skips it.
    if (supplied != 0) {
        editor.lines()[std::size_t(row)].set("TEMINEDILEN_MIKTAR", supplied);
        editor.lineLookupCell(row, QStringLiteral("TEMINEDILEN_MIKTAR"));
    }
    return row;
}

inline QVariant stored(const char* table, const char* column, double number, double line = 0) {
    const bool header = line == 0;
    return testDatabase().scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE SIRKOD = ? AND FISTUR = 219 AND FISNO = ?%3")
            .arg(QString::fromLatin1(column), QString::fromLatin1(table),
                 header ? QString() : QStringLiteral(" AND SIRA = ?")),
        header ? QVariantList{company(), number} : QVariantList{company(), number, line});
}

inline int count(const QString& sql, const QVariantList& params = {}) {
    return testDatabase().scalar(sql, params).toInt();
}

}  // namespace zitra::planning::test
