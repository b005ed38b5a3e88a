// A member's writes to other tables inside the save's and the delete's transaction: what it marks follows the
// document, and its refusal leaves nothing of the save written.
#include "own_tables_fixture.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using namespace zitra::documents::test::own;

namespace {

// A member whose save marks each line's code with the document's number in a side table, as loaded pallets
// are: a code another document marked is refused, a code no longer on the lines is set free, and the delete
// frees every code of the document.
class MarkingEditor : public DocumentEditor {
  public:
    using DocumentEditor::DocumentEditor;

    std::optional<Refusal> saveSideWrites(const DocRow& header, const std::vector<DocRow>& lines,
                                          const std::vector<DocRow>& storedLines) override {
        auto& db = database();
        const QVariant company = header.value("SIRKOD");
        const QVariant number = header.value("FISNO");
        for (const DocRow& line : lines) {
            const QVariant other = db.scalar(
                QStringLiteral("SELECT FISNO FROM zt_ownmark WHERE SIRKOD = ? AND KODU = ? FOR UPDATE"),
                {company, line.value("MALKODU")});
            if (!other.isNull() && other.toDouble() != number.toDouble())
                return Refusal{
                    line.text("MALKODU") + QStringLiteral(" taken by ") + other.toString(), {}, -1};
            db.exec(QStringLiteral("REPLACE INTO zt_ownmark (SIRKOD, KODU, FISNO) VALUES (?, ?, ?)"),
                    {company, line.value("MALKODU"), number});
        }
        seenStored = storedLines.size();
        db.exec(
            QStringLiteral("DELETE FROM zt_ownmark WHERE SIRKOD = ? AND FISNO = ? AND KODU NOT IN (SELECT "
                           "MALKODU FROM zt_owndet WHERE SIRKOD = ? AND FISNO = ?)"),
            {company, number, company, number});
        return std::nullopt;
    }
    void deleteHook(const DocRow& stored) override {
        database().exec(QStringLiteral("DELETE FROM zt_ownmark WHERE SIRKOD = ? AND FISNO = ?"),
                        {stored.value("SIRKOD"), stored.value("FISNO")});
    }

    std::size_t seenStored = 99;
};

QString marks() {
    QStringList found;
    for (const QVariantMap& row :
         testDatabase().rows(QStringLiteral("SELECT KODU, FISNO FROM zt_ownmark ORDER BY KODU")))
        found << row.value("KODU").toString() + u'=' + row.value("FISNO").toString();
    return found.join(u' ');
}

TEST_F(OwnTables, theMembersSideWritesRunInTheSaveAndTheDeleteAndARefusalWritesNothing) {
    MarkingEditor first(testDatabase(), withSummary(), login());
    first.slipNew();
    first.accountEnter(100);
    const double firstNumber = first.header().num("FISNO");
    typedLine(first, "K1", "ÜRÜN 1", "KG", 2, 10, 0);
    typedLine(first, "K2", "ÜRÜN 2", "KG", 1, 10, 0);
    ASSERT_TRUE(slipSave(first, services()).done());
    EXPECT_EQ(first.seenStored, 0u);
    EXPECT_EQ(marks(), QStringLiteral("K1=%1 K2=%1").arg(firstNumber));

    // A second document naming a code the first one marked is refused whole: no line, no summary, no mark.
    MarkingEditor second(testDatabase(), withSummary(), login());
    second.slipNew();
    second.accountEnter(100);
    const double secondNumber = second.header().num("FISNO");
    typedLine(second, "K2", "ÜRÜN 2", "KG", 3, 10, 0);
    DocRow row = second.newExtraLine(0);
    row.set("SATIRNO", 1);
    row.set("MALKODU", QStringLiteral("K2"));
    second.extraLines(0).push_back(row);
    const CommandResult refused = slipSave(second, services());
    EXPECT_FALSE(refused.done());
    EXPECT_EQ(refused.message, QStringLiteral("K2 taken by %1").arg(firstNumber));
    EXPECT_EQ(lineNumbers(secondNumber), QString());
    EXPECT_EQ(summary(secondNumber, company()), QString());
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT COALESCE(FIRKODTEMP, 0) FROM zt_ownfis WHERE SIRKOD = ? AND "
                              "FISNO = ?"),
               {company(), secondNumber}),
        0);
    EXPECT_EQ(marks(), QStringLiteral("K1=%1 K2=%1").arg(firstNumber));

    // A line removed from the first document frees its code; the second document may then take it.
    prompter.expectQuestion(QStringLiteral("Satırı Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(lineDelete(first, 1, services()).done());
    ASSERT_TRUE(slipSave(first, services()).done());
    EXPECT_EQ(first.seenStored, 2u);
    EXPECT_EQ(marks(), QStringLiteral("K1=%1").arg(firstNumber));
    ASSERT_TRUE(slipSave(second, services()).done());
    EXPECT_EQ(marks(), QStringLiteral("K1=%1 K2=%2").arg(firstNumber).arg(secondNumber));

    prompter.expectQuestion(QStringLiteral("Silmek"), zitra::session::Answer::Yes);
    ASSERT_TRUE(slipDelete(first, services()).done());
    EXPECT_EQ(marks(), QStringLiteral("K2=%1").arg(secondNumber));
    first.close();
    second.close();
}

}  // namespace
