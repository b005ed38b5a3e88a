// The account definition windows and their pick lists, driven as a user would.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

#include "accounts_test_support.h"

namespace zitra::accounts::test {
namespace {

class AccountDefinitionsTest : public AccountsTest {
  protected:
    QLineEdit* field(QWidget* window, const char* name) {
        return widget<QLineEdit>(window, QString::fromLatin1(name));
    }

    void enterCode(QWidget* window, const char* code) {
        typeText(field(window, "kodu"), QString::fromLatin1(code));
        pressKey(field(window, "kodu"), Qt::Key_Return);
    }
};

TEST_F(AccountDefinitionsTest, aKnownCodeShowsItsNameAndSaveRenamesIt) {
    addType(3, QStringLiteral("MÜŞTERİ"));
    QWidget* window = open("Tcarihesaturutanimi");
    enterCode(window, "3");
    EXPECT_EQ(field(window, "adi")->text(), QStringLiteral("MÜŞTERİ"));
    EXPECT_EQ(window->focusWidget(), field(window, "adi"));
    replaceText(field(window, "adi"), QStringLiteral("alici"));
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM hesapturu WHERE SIRKOD = ? AND KODU = 3"), {company()})
                  .toString(),
              QStringLiteral("ALİCİ"));
    EXPECT_EQ(count("hesapturu"), 1);
    EXPECT_TRUE(field(window, "kodu")->text().isEmpty());
}

TEST_F(AccountDefinitionsTest, deleteRightAfterOpeningDeletesNothing) {
    addGroup(1, QStringLiteral("TOPTAN"));
    QWidget* window = open("Tfirmagrup");
    run.prompter.expectQuestion(QStringLiteral("Kaydı Silmek İstiyormusunuz"), Answer::Yes);
    zitra::testing::click(window, QStringLiteral("sil"));
    EXPECT_EQ(count("fgrup"), 1);
}

TEST_F(AccountDefinitionsTest, aRoleWithoutDeleteRightIsRefused) {
    addGroup(1, QStringLiteral("TOPTAN"));
    run.context.sirketBilgileri().YETKI = QStringLiteral("N");
    QWidget* window = open("Tfirmagrup");
    enterCode(window, "1");
    zitra::testing::click(window, QStringLiteral("sil"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("Kayıt Silme Yetkiniz Yok")});
    EXPECT_EQ(count("fgrup"), 1);
}

TEST_F(AccountDefinitionsTest, aCodeSavedMeanwhileByAnotherUserIsNotOverwritten) {
    QWidget* window = open("Tstctnm");
    enterCode(window, "7");
    typeText(field(window, "adi"), QStringLiteral("Ayşe"));
    exec(QStringLiteral("INSERT INTO satici (SIRKOD, KODU, ADI) VALUES (?, 7, 'MEHMET')"), {company()});
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT ADI FROM satici WHERE SIRKOD = ? AND KODU = 7"), {company()}).toString(),
        QStringLiteral("MEHMET"));
    ASSERT_EQ(run.prompter.messages().size(), 1);
    EXPECT_TRUE(run.prompter.messageTexts().first().startsWith(QStringLiteral("7 kodu")));
}

TEST_F(AccountDefinitionsTest, representativesAreStoredAsTypedAndTradeGroupsRaiseOnlyLatinLetters) {
    QWidget* representatives = open("Tstctnm");
    enterCode(representatives, "1");
    typeText(field(representatives, "adi"), QStringLiteral("Ayşe"));
    zitra::testing::click(representatives, QStringLiteral("kaydet"));
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM satici WHERE KODU = 1")).toString(),
              QStringLiteral("Ayşe"));

    QWidget* trade = open("Tticarigrup");
    enterCode(trade, "2");
    typeText(field(trade, "adi"), QStringLiteral("şube"));
    zitra::testing::click(trade, QStringLiteral("kaydet"));
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM ticarigrup WHERE KODU = 2")).toString(),
              QStringLiteral("şUBE"));
    const QAbstractItemModel* rows = widget<QTableView>(trade, QStringLiteral("grid"))->model();
    EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kullanıcı"));
}

TEST_F(AccountDefinitionsTest, theTradeGroupOffersUndoDisabledAndAsksOnCloseWithDataOnScreen) {
    QWidget* window = open("Tticarigrup");
    bool undoListed = false;
    for (QAction* action : window->actions()) {
        if (action->text() == QLatin1String("Geri Al")) {
            undoListed = true;
            EXPECT_FALSE(action->isEnabled());
        }
    }
    EXPECT_TRUE(undoListed);
    enterCode(window, "4");
    typeText(field(window, "adi"), QStringLiteral("NAKLİYE"));
    run.pickers.expectPick(QStringLiteral("Tfrmdialog"), QVariantMap{{QStringLiteral("DialogResult"), 1}});
    window->close();
    EXPECT_EQ(value(QStringLiteral("SELECT ADI FROM ticarigrup WHERE KODU = 4")).toString(),
              QStringLiteral("NAKLİYE"));
}

TEST_F(AccountDefinitionsTest, theNeighbourhoodNeedsADistrict) {
    exec(QStringLiteral("INSERT INTO iltanimi (ILKODU, ILADI) VALUES ('07', 'ANTALYA')"));
    exec(QStringLiteral("INSERT INTO ilcetanimi (ILKODU, ILCE) VALUES ('07', 'KUMLUCA')"));
    QWidget* window = open("Tmahaletanimlari");
    auto* province = widget<QComboBox>(window, QStringLiteral("ilKodu"));
    province->setCurrentIndex(0);
    typeText(widget<QLineEdit>(window, QStringLiteral("mahalle")), QStringLiteral("merkez"));
    widget<QComboBox>(window, QStringLiteral("ilce"))->setCurrentIndex(-1);
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{QStringLiteral("İlçe Girmelisiniz ")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM mahaletanimi")).toInt(), 0);

    widget<QComboBox>(window, QStringLiteral("ilce"))->setCurrentIndex(0);
    zitra::testing::click(window, QStringLiteral("kaydet"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT MAHALE FROM mahaletanimi WHERE ILKODU = '07' AND ILCEADI = 'KUMLUCA'"))
            .toString(),
        QStringLiteral("MERKEZ"));
}

TEST_F(AccountDefinitionsTest, theTypePickListGivesTheChosenCode) {
    addType(1, QStringLiteral("ALICI"));
    addType(2, QStringLiteral("SATICI"));
    QTimer::singleShot(0, [] {
        QWidget* list = QApplication::activeModalWidget();
        ASSERT_TRUE(list);
        typeText(widget<QLineEdit>(list, QStringLiteral("ara")), QStringLiteral("SAT"));
        pressKey(widget<QLineEdit>(list, QStringLiteral("ara")), Qt::Key_Return);
    });
    const auto row = run.context.forms().pick(QStringLiteral("Tcarihesaturulistesi"), {});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value(QStringLiteral("KODU")).toDouble(), 2);
}

}  // namespace
}  // namespace zitra::accounts::test
