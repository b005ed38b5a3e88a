// A member whose own ledger row is found by the account and the document's number in BELGENO: the save
// updates the row stored under that key (never a second one), with the member's own columns; a changed
// account moves it, the delete removes it, and either lands whole or not at all.
#include "documents/family/number_text.h"
#include "own_tables_fixture.h"
#include "proven_whole.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

DocumentProfile byDocumentProfile() {
    DocumentProfile p = ownTablesProfile();
    p.movementText = QStringLiteral("400");
    p.ledger = LedgerPolicy::OneRowFoundByDocumentText;
    return p;
}

// Posts its own amount (not the lines' total) and names the batch and the user code on the row.
class BatchEditor : public DocumentEditor {
  public:
    using DocumentEditor::DocumentEditor;
    std::optional<double> ledgerAmount(const DocRow&,
                                       const std::vector<std::vector<DocRow>>&) const override {
        return amount;
    }
    void ledgerColumns(const DocRow& header, QVariantMap& columns) const override {
        columns.insert(QStringLiteral("PARTINO"), QStringLiteral("P-12"));
        columns.insert(QStringLiteral("USER"), login().userCode);
        columns.insert(QStringLiteral("ACIKLAMA"),
                       (header.text("ACIKLAMA") + QStringLiteral("Parti No:=P-12")).left(50));
    }
    double amount = 8320.5;
};

std::unique_ptr<BatchEditor> batchDocument() {
    auto editor = std::make_unique<BatchEditor>(testDatabase(), byDocumentProfile(), login());
    editor->slipNew();
    editor->accountEnter(100);
    // The printed number differs from the document's: the row must not take it.
    editor->header().set("FATNO", 777);
    editor->header().set("ACIKLAMA", QStringLiteral("YÜKLEME"));
    typedLine(*editor, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    return editor;
}

// The document's "400" rows, as "FIRKOD:BELGENO:FISNO:KAYNAKFISTUR:BORC:DOVIZTUTAR:BNO:PARTINO:USER".
QString saleRows() {
    QStringList rows;
    for (const QVariantMap& row : testDatabase().rows(
             QStringLiteral("SELECT FIRKOD, BELGENO, FISNO, KAYNAKFISTUR, BORC, DOVIZTUTAR, BNO, PARTINO, "
                            "`USER` FROM carihareket WHERE ISLEMTURU = '400' ORDER BY FIRKOD, BELGENO")))
        rows << QStringList{row.value("FIRKOD").toString(), row.value("BELGENO").toString(),
                            row.value("FISNO").toString(),  row.value("KAYNAKFISTUR").toString(),
                            row.value("BORC").toString(),   row.value("DOVIZTUTAR").toString(),
                            row.value("BNO").toString(),    row.value("PARTINO").toString(),
                            row.value("USER").toString()}
                    .join(u':');
    return rows.join(u' ');
}

TEST_F(OwnTables, theRowIsKeyedByTheDocumentsNumberAndCarriesTheMembersColumns) {
    auto editor = batchDocument();
    ASSERT_TRUE(slipSave(*editor, services()).done());
    const QString number = numberText(editor->header().num("FISNO"));
    EXPECT_EQ(saleRows(), QStringLiteral("100:%1:%1:0:8320.5:8320.5:B:P-12:1").arg(number));
    EXPECT_EQ(testDatabase()
                  .scalar(QStringLiteral("SELECT ACIKLAMA FROM carihareket WHERE ISLEMTURU = '400'"))
                  .toString(),
              QStringLiteral("YÜKLEMEParti No:=P-12"));

    // Saved again with another amount: the same row follows, no second one.
    editor->amount = 100;
    ASSERT_TRUE(slipSave(*editor, services()).done());
    EXPECT_EQ(saleRows(), QStringLiteral("100:%1:%1:0:100:100:B:P-12:1").arg(number));
}

TEST_F(OwnTables, aRowStoredUnderTheDocumentsNumberIsUpdatedAndAnotherDocumentsRowIsLeftAlone) {
    auto editor = batchDocument();
    ASSERT_TRUE(slipSave(*editor, services()).done());
    const double number = editor->header().num("FISNO");
    editor->close();
    // The row as an earlier save left it (no posting type), and a row of another document type under the
    // same FISNO but its own document number.
    testDatabase().exec(QStringLiteral("UPDATE carihareket SET BORC = 1, TUTAR = 1, KAYNAKFISTUR = 0"));
    testDatabase().exec(
        QStringLiteral("INSERT INTO carihareket (SIRKOD, FIRKOD, BELGENO, FISNO, ISLEMTURU, KAYNAKFISTUR, "
                       "BORC) VALUES (?, 100, 'X9', ?, '400', 20, 5)"),
        {company(), number});

    BatchEditor reopened(testDatabase(), byDocumentProfile(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(
        saleRows(),
        QStringLiteral("100:%1:%1:0:8320.5:8320.5:B:P-12:1 100:X9:%1:20:5:0:::").arg(numberText(number)));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(saleRows(), QStringLiteral("100:X9:%1:20:5:0:::").arg(numberText(number)));
    reopened.close();
}

TEST_F(OwnTables, anAccountChangedMovesTheRowByDocumentNumber) {
    insertAccount(200, "ALICI B");
    auto editor = batchDocument();
    ASSERT_TRUE(slipSave(*editor, services()).done());
    const double number = editor->header().num("FISNO");
    editor->close();

    BatchEditor reopened(testDatabase(), byDocumentProfile(), login());
    ASSERT_TRUE(reopened.openExisting(number, 100));
    reopened.accountEnter(200);
    ASSERT_TRUE(slipSave(reopened, services()).done());
    EXPECT_EQ(saleRows(), QStringLiteral("200:%1:%1:0:8320.5:8320.5:B:P-12:1").arg(numberText(number)));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(reopened, services()).done());
    EXPECT_EQ(saleRows(), QString());
    reopened.close();
}

struct ByDocumentRun {
    ScriptedPrompter prompter;
    ByDocumentRun() {
        prepareOwnTables();
        insertAccount(200, "ALICI B");
    }
};

TEST(LedgerByDocumentProvenWhole, aSaveAndADeleteKeyedByDocumentLandWholeOrNotAtAll) {
    const QStringList tables{"zt_ownfis", "zt_owndet", "carihareket"};
    const auto saving = [](ByDocumentRun& f, DocumentEditor& e) {
        return slipSave(e, servicesOf(f.prompter));
    };
    provenWhole<ByDocumentRun>(
        "new document", tables, [](ByDocumentRun&) { return batchDocument(); }, saving);
    const auto stored = [](ByDocumentRun& f) {
        auto first = batchDocument();
        EXPECT_TRUE(slipSave(*first, servicesOf(f.prompter)).done());
        auto editor = std::make_unique<BatchEditor>(testDatabase(), byDocumentProfile(), login());
        EXPECT_TRUE(editor->openExisting(first->header().num("FISNO"), 100));
        editor->accountEnter(200);
        first->close();
        return editor;
    };
    provenWhole<ByDocumentRun>("account changed", tables, stored, saving);
    provenWhole<ByDocumentRun>("delete", tables, stored, [](ByDocumentRun& f, DocumentEditor& e) {
        f.prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
        return slipDelete(e, servicesOf(f.prompter));
    });
}

}  // namespace
