// The gate's short account and stock cards, as the weighbridge program registers them, against another window
// and a lost answer, driven as the gate clerk drives them: the second of two cards on one record is refused
// and the first one's write stands, every column of it; a card whose commit was cut is stored once, with what
// was typed after the cut when it is saved again, and the clerk is told "Kayıt yapılmış." exactly when the
// first commit landed, never that the code is taken or that another window changed the card.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

#include "db/change_counter.h"
#include "testing/cut_commit.h"
#include "testing/dropping_relay.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "weighbridge-app/gate_cards.h"
#include "weighbridge-app/weighbridge_forms.h"

namespace zitra::weighbridge {
namespace {

using testing::pressKey;
using testing::replaceText;
using testing::typeText;
using testing::widget;

// One card of the table: its stored record, a new one, and the two fields two windows change.
struct GateCard {
    const char* name;
    const char* className;
    const char* table;
    const char* codeColumn;
    const char* storedRow;  // the INSERT of the stored record
    const char* storedCode;
    const char* newCode;
    // What a new record needs besides its code (the account's type, chosen by typing in its box).
    std::function<void(QWidget*)> fillNew;
    const char* fieldA;
    const char* valueA;
    const char* fieldB;
    const char* valueB;
};

void PrintTo(const GateCard& card, std::ostream* out) {
    *out << card.name;
}

class GateCardWrites : public ::testing::TestWithParam<GateCard> {
  protected:
    void SetUp() override {
        testing::clearTables({"firma", "stok", "hesapturu", "malidonem"});
        db.exec("INSERT INTO hesapturu (SIRKOD, KODU, ADI) VALUES ('1', 3, 'ÜRETİCİ')");
        db.exec("INSERT INTO malidonem (DONEM, SIRA) VALUES (2024, 7)");
        db.exec(QString::fromLatin1(GetParam().storedRow));
        run.context.setDatabase(relayed.get());
        run.session.SirketBilgileri.SIRKOD = "1";
        registerGateCards(run.context);
    }

    void TearDown() override {
        for (const QPointer<QWidget>& window : windows) delete window.data();
    }

    QWidget* open() {
        QWidget* window = run.context.forms().open(QString::fromLatin1(GetParam().className));
        windows.emplace_back(window);
        window->show();
        activate(window);
        return window;
    }

    static void activate(QWidget* window) {
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
    }

    static QLineEdit* field(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    static void enterCode(QWidget* window, const char* code) {
        QLineEdit* edit = field(window, "Edit1");
        edit->setFocus();
        replaceText(edit, QString::fromLatin1(code));
        pressKey(edit, Qt::Key_Return);
    }

    // The rows of the two codes, every column.
    std::string stored() {
        const GateCard& c = GetParam();
        QStringList out;
        for (const QVariantMap& row :
             db.rows(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (?, ?) ORDER BY %2")
                         .arg(QLatin1String(c.table), QLatin1String(c.codeColumn)),
                     {QString::fromLatin1(c.storedCode), QString::fromLatin1(c.newCode)})) {
            QStringList cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it) cells << it.key() + u'=' + it->toString();
            out << cells.join(u'|');
        }
        return out.join(u'\n').toStdString();
    }

    int count(const char* code, const char* column = nullptr, const char* value = nullptr) {
        const GateCard& c = GetParam();
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(c.table), QLatin1String(c.codeColumn));
        QVariantList params{QString::fromLatin1(code)};
        if (column) {
            sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(column));
            params << QString::fromUtf8(value);
        }
        return db.scalar(sql, params).toInt();
    }

    QString shown() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }

    // Declared before the context that holds it, so that it outlives the windows.
    testing::DroppingRelay relay{testing::privateServer().port};
    std::unique_ptr<db::Database> relayed = testing::connectThrough(relay);
    testing::TestContext run;
    std::vector<QPointer<QWidget>> windows;
    db::Database& db = testing::testDatabase();
};

TEST_P(GateCardWrites, theSecondOfTwoCardsOnOneRecordIsRefusedAndEveryColumnKeepsTheFirstOnesWrite) {
    const GateCard& c = GetParam();
    QWidget* a = open();
    enterCode(a, c.storedCode);
    QWidget* b = open();
    enterCode(b, c.storedCode);

    activate(a);
    replaceText(field(a, c.fieldA), QString::fromUtf8(c.valueA));
    pressKey(field(a, c.fieldA), Qt::Key_F2);
    ASSERT_EQ(count(c.storedCode, c.fieldA, c.valueA), 1) << shown().toStdString();
    const std::string afterA = stored();

    activate(b);
    replaceText(field(b, c.fieldB), QString::fromUtf8(c.valueB));
    pressKey(field(b, c.fieldB), Qt::Key_F2);
    ASSERT_FALSE(run.prompter.messageTexts().isEmpty());
    EXPECT_EQ(run.prompter.messageTexts().last(), db::staleWindowMessage()) << shown().toStdString();
    EXPECT_EQ(stored(), afterA);
    EXPECT_EQ(count(c.storedCode, c.fieldB, c.valueB), 0);
}

TEST_P(GateCardWrites, aNewCardWhoseCommitWasCutIsStoredOnceWithWhatWasTypedSince) {
    const GateCard& c = GetParam();
    for (const testing::CutCommit& cut : testing::cutCommitsWithChanges()) {
        SCOPED_TRACE(cut.what);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                    .arg(QLatin1String(c.table), QLatin1String(c.codeColumn)),
                {QString::fromLatin1(c.newCode)});
        run.prompter.clearRecorded();
        QPointer<QWidget> window = open();
        enterCode(window, c.newCode);
        if (c.fillNew)
            c.fillNew(window);
        replaceText(field(window, c.fieldA), QString::fromUtf8(c.valueA));
        ASSERT_TRUE(testing::saveInDoubt(relay, run.prompter, window, field(window, c.fieldA), cut));
        EXPECT_EQ(count(c.newCode), cut.landed() ? 1 : 0) << stored();
        if (cut.changed)
            replaceText(field(window, c.fieldB), QString::fromUtf8(c.valueB));

        run.prompter.clearRecorded();
        testing::saveAgain(run.prompter, window, field(window, c.fieldA), cut, {0, true});
        EXPECT_EQ(count(c.newCode), 1) << stored();
        const bool changeStored = cut.changed && !cut.thenClose;
        EXPECT_EQ(count(c.newCode, c.fieldB, c.valueB), changeStored ? 1 : 0) << stored();
        if (!changeStored || QLatin1String(c.fieldA) != QLatin1String(c.fieldB)) {
            EXPECT_EQ(count(c.newCode, c.fieldA, c.valueA), 1) << stored();
        }
        EXPECT_FALSE(shown().contains(QString::fromUtf8("Daha Önce Kullanılmıştır")))
            << shown().toStdString();
        for (const QPointer<QWidget>& open : windows) delete open.data();
        windows.clear();
    }
}

const GateCard kGateCards[] = {
    {"accountCard", forms::kAccountCard, "firma", "FIRKOD",
     "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, HESAPTURU, ADRES1) VALUES ('1', 500, 'ESKI', 3, 'ADRES "
     "A')",
     "500", "501",
     [](QWidget* window) {
         auto* type = widget<QComboBox>(window, "HESAPTURU");
         type->setFocus();
         typeText(type, QString::fromUtf8("Ü"));
         replaceText(widget<QLineEdit>(window, "FIRMAADI"), "YENI");
     },
     "ADRES1", "ADRES B", "TELEFON1", "555"},
    {"stockCard",
     forms::kStockCard,
     "stok",
     "KODU",
     "INSERT INTO stok (SIRKOD, KODU, ADI, BARKODU, OZELKODU) VALUES ('1', '77', 'ESKI', 77, 77)",
     "77",
     "78",
     {},
     "ADI",
     "A KAYDETTI",
     "ADI",
     "B KAYDETTI"},
};

INSTANTIATE_TEST_SUITE_P(Cards, GateCardWrites, ::testing::ValuesIn(kGateCards),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra::weighbridge
