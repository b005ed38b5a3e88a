// "Cari Hesap Listesi" as the user searches, filters and picks.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "accounts/account_pick_list.h"
#include "accounts_test_support.h"
#include "browse/browser_widget.h"
#include "session/open_requests.h"

namespace zitra::accounts::test {
namespace {

class AccountPickListTest : public AccountsTest {
  protected:
    QStringList listedNames(AccountPickList& list) {
        QStringList names;
        for (const QVariantMap& row : list.browser()->rows())
            names << row.value(QStringLiteral("FIRMAADI")).toString();
        return names;
    }

    void search(AccountPickList& list, int kind, const QString& text) {
        widget<QComboBox>(&list, QStringLiteral("kr"))->setCurrentIndex(kind);
        replaceText(list.browser()->searchEdit(), text);
        QTest::qWait(600);  // a search may wait for the typing to pause
    }

    QAction* action(QWidget* window, const QString& caption) {
        for (QAction* candidate : window->actions()) {
            if (candidate->text() == caption)
                return candidate;
        }
        ADD_FAILURE() << "no command " << caption.toStdString();
        throw zitra::testing::WidgetNotFound(caption.toStdString());
    }
};

TEST_F(AccountPickListTest, itOpensOnTheActiveAccountsByCode) {
    addAccount(2, QStringLiteral("İKİ"));
    addAccount(1, QStringLiteral("BİR"));
    addAccount(3, QStringLiteral("PASİF"), QStringLiteral("Pasif"));
    AccountPickList list(run.context);
    EXPECT_EQ(listedNames(list), (QStringList{"BİR", "İKİ"}));
}

TEST_F(AccountPickListTest, twoWordsMatchInTheirOrderOnly) {
    addAccount(1, QStringLiteral("LIMON BAHCE"));
    addAccount(2, QStringLiteral("BAHCE LIMON"));
    AccountPickList list(run.context);
    search(list, 0, QStringLiteral("LIMON BAH"));
    EXPECT_EQ(listedNames(list), QStringList{QStringLiteral("LIMON BAHCE")});
}

TEST_F(AccountPickListTest, aNameTypedInSmallLettersFindsItWhicheverIItWasStoredWith) {
    addAccount(1, QStringLiteral("LIMON"));
    addAccount(2, QStringLiteral("LİMON"));
    addAccount(3, QStringLiteral("Limon Bahçe"));
    addAccount(4, QStringLiteral("LAMON"));
    AccountPickList list(run.context);
    search(list, 0, QStringLiteral("limon"));
    EXPECT_EQ(listedNames(list),
              (QStringList{QStringLiteral("LIMON"), QStringLiteral("LİMON"), QStringLiteral("Limon Bahçe")}));
}

TEST_F(AccountPickListTest, aPassiveAccountIsFoundByCodeAndAddressButNotByName) {
    addAccount(41, QStringLiteral("ESKİ MÜŞTERİ"), QStringLiteral("Pasif"), 0, QStringLiteral("ÇARŞI CAD"));
    AccountPickList list(run.context);
    search(list, 0, QStringLiteral("ESK"));
    EXPECT_TRUE(listedNames(list).isEmpty());
    search(list, 1, QStringLiteral("41"));
    EXPECT_EQ(listedNames(list), QStringList{QStringLiteral("ESKİ MÜŞTERİ")});
    search(list, 2, QStringLiteral("ÇARŞI"));
    EXPECT_EQ(listedNames(list), QStringList{QStringLiteral("ESKİ MÜŞTERİ")});
}

TEST_F(AccountPickListTest, theStatusChoiceListsPassiveAccounts) {
    addAccount(1, QStringLiteral("AKTİF"));
    addAccount(2, QStringLiteral("PASİF"), QStringLiteral("Pasif"));
    AccountPickList list(run.context);
    auto* status = widget<QComboBox>(&list, QStringLiteral("durumu"));
    status->setCurrentIndex(1);
    emit status->activated(1);
    EXPECT_EQ(listedNames(list), QStringList{QStringLiteral("PASİF")});
}

TEST_F(AccountPickListTest, theTypeFilterSurvivesASearch) {
    addType(1, QStringLiteral("ALICI"));
    addType(2, QStringLiteral("SATICI"));
    addAccount(1, QStringLiteral("LIMON ALAN"), QStringLiteral("Aktif"), 1);
    addAccount(2, QStringLiteral("LIMON SATAN"), QStringLiteral("Aktif"), 2);
    AccountPickList list(run.context);
    list.filterByType(QStringLiteral("SATICI"));
    EXPECT_EQ(listedNames(list), QStringList{QStringLiteral("LIMON SATAN")});
    search(list, 0, QStringLiteral("LIMON"));
    EXPECT_EQ(listedNames(list), QStringList{QStringLiteral("LIMON SATAN")});
    list.filterByType(QStringLiteral("[Filter cancelled]"));
    EXPECT_EQ(listedNames(list).size(), 2);
}

TEST_F(AccountPickListTest, enterOnAnEmptyResultAnswersNoAndOnARowGivesTheWholeAccount) {
    addAccount(1, QStringLiteral("LIMON"));
    exec(QStringLiteral("UPDATE firma SET DOVIZCINSI = 'USD', SATICIKODU = 4, ODEMETIPI = 'NAKİT'"));
    {
        AccountPickList list(run.context);
        search(list, 0, QStringLiteral("YOK"));
        pressKey(list.browser()->searchEdit(), Qt::Key_Return);
        EXPECT_EQ(list.pickResult(), AccountPickList::Result::No);
    }
    run.dialogs.expect(QStringLiteral("QDialog"), [](QDialog& dialog) {
        auto& list = static_cast<AccountPickList&>(dialog);
        pressKey(list.browser()->searchEdit(), Qt::Key_Return);
        return dialog.result();
    });
    const auto row = run.context.forms().pick(QStringLiteral("Tfirmag"), {});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("FIRKOD")).toDouble(), 1);
    EXPECT_EQ(row->value(QStringLiteral("DOVIZCINSI")).toString(), QStringLiteral("USD"));
    EXPECT_EQ(row->value(QStringLiteral("SATICIKODU")).toDouble(), 4);
    EXPECT_EQ(row->value(QStringLiteral("ODEMETIPI")).toString(), QStringLiteral("NAKİT"));
}

TEST_F(AccountPickListTest, aDocumentCommandTurnsLiveOnceItsEditorIsRegistered) {
    {
        AccountPickList list(run.context);
        EXPECT_FALSE(action(&list, QStringLiteral("Satış  Faturası"))->isEnabled());
        EXPECT_FALSE(action(&list, QStringLiteral("E-Fatura GIB Kontrol"))->isEnabled());
        EXPECT_FALSE(action(&list, QStringLiteral("Cari  Hesap Ekstresi"))->isEnabled());
    }
    std::vector<session::DocumentOpenRequest> requests;
    zitra::testing::registerFormTakingAnyRequest(
        run.context.forms(), QStringLiteral("TTahsilatGirisi"),
        [&requests](session::FormContext&, const std::any& request) -> QWidget* {
            requests.push_back(std::any_cast<session::DocumentOpenRequest>(request));
            return nullptr;
        });
    AccountPickList list(run.context);
    QAction* collection = action(&list, QStringLiteral("Tahsilat Girişi"));
    EXPECT_TRUE(collection->isEnabled());
    pressKey(list.browser()->searchEdit(), Qt::Key_T, Qt::ControlModifier);
    collection->trigger();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].SourceFISTUR, 22);
    EXPECT_EQ(requests[0].FISTUR, 0);
    EXPECT_FALSE(requests[1].OpenExisting);
}

}  // namespace
}  // namespace zitra::accounts::test
