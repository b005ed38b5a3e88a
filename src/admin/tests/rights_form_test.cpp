/*
 * Drives the rights window through its combo boxes, tree and save button, and checks the outcome
 * both on the widgets and in the table yet. A test picks a company and a user, which fills the
 * tree from the database, then clicks boxes and presses btnKaydet; clicks reach the table through
 * that save alone. The fixture starts each test from reset data with a small template, and answers
 * to questions are queued in the prompter before the action that raises them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>

#include "admin/companies.h"
#include "admin/rights_form.h"
#include "admin/rights_store.h"
#include "admin/users.h"
#include "admin_fixtures.h"
#include "form_fixture.h"

namespace zitra::admin {
namespace {

using zitra::testing::click;
using zitra::testing::widget;

// A fragment of the question's text is enough for expectQuestion.
const QString kDiscardQuestion = QStringLiteral("kaydedilmemiş değişiklikler");

class RightsFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fixtures::resetToSeed();
        fixtures::writeSmallTemplate(db);
        Company second = newCompany("002");
        second.values["ADI"] = QStringLiteral("İkinci Şirket");
        saveCompany(db, second);
        // Code 5 exists in both companies, so a read or save that ignored SIRKOD would show up.
        // Code 07 is there for the refusal test: read as a number it would be 7.
        for (const auto& [company, code, name] :
             {std::tuple{"001", "5", "Beş"}, std::tuple{"001", "6", "Altı"},
              std::tuple{"002", "5", "Öteki Beş"}, std::tuple{"001", "07", "Eski"}}) {
            User user = newUser(company, code);
            user.name = QString::fromUtf8(name);
            saveUser(db, user);
        }
        form = fixtures::openWindow(createRightsForm, run);
    }
    QComboBox* box(const char* name) { return widget<QComboBox>(form.get(), QString::fromLatin1(name)); }
    QTreeWidget* tree() { return widget<QTreeWidget>(form.get(), "trvYetki"); }
    void choose(const QString& company, const QString& user) {
        // Company first: picking another company clears the user box, so the reverse order would
        // lose the user.
        fixtures::chooseByData(box("cmbSirket"), company);
        fixtures::chooseByData(box("cmbKullanici"), user);
    }
    QTreeWidgetItem* item(const QString& caption) {
        // Captions are matched whole and at any depth, so "A" does not find a longer caption. With
        // duplicates the first match is taken; null means that no shown item has the caption.
        const auto found = tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }
    // What a click on the item's box does.
    void clickBox(const QString& caption) {
        QTreeWidgetItem* it = item(caption);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_NE(it, nullptr) << caption.toStdString();
        // A partly checked box counts as not checked here and becomes checked, as RightsTree does
        // with a partly granted item.
        it->setCheckState(0, it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    int state(const QString& company, int user, const char* menuName) {
        // Gives 0 when there is no row. The real states are 1, 2 and 3, so 0 means that the user
        // has no such row.
        return db
            .scalar(
                QStringLiteral("SELECT DURUM FROM yet WHERE SIRKOD = ? AND KULLANICI = ? AND MENUADI = ?"),
                {company, user, QString::fromLatin1(menuName)})
            .toInt();
    }

    db::Database& db = zitra::testing::testDatabase();
    // Declared before form, so it outlives the window: members are destroyed in reverse order.
    zitra::testing::TestContext run;
    std::unique_ptr<QWidget> form;
};

// The window opens with room for a good part of the rights tree, and whole on the screen.
TEST_F(RightsFormTest, opensShowingManyRowsOfTheTreeWithinTheScreen) {
    // Asks for 20 rows, each taken as one text line plus 4 pixels: with a line spacing of 16 the
    // viewport must be at least 20 * 20 = 400 pixels high.
    EXPECT_GE(tree()->viewport()->height(), 20 * (tree()->fontMetrics().lineSpacing() + 4));
    ASSERT_NE(form->screen(), nullptr);
    EXPECT_TRUE(form->screen()->availableGeometry().contains(form->frameGeometry()));
}

TEST_F(RightsFormTest, choosingAUserSeedsAndShowsTheShownItemsChecked) {
    choose("001", "5");
    // Choosing the user is enough to write the rows. All 11 template rows are stored, though the
    // tree shows 9 of them.
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM yet WHERE SIRKOD = '001' AND KULLANICI = 5")).toInt(),
        11);
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Zitra"));
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("Dosya"));  // the first "&" removed
    EXPECT_EQ(root->child(0)->childCount(), 2);                   // the separator is not shown
    EXPECT_EQ(root->child(1)->childCount(), 2);                   // nor the hidden group
    EXPECT_EQ(item("Gizli"), nullptr);
    EXPECT_FALSE(widget<QLabel>(form.get(), "lblYukleniyor")->isVisible());
    for (QTreeWidgetItemIterator it(tree()); *it; ++it) EXPECT_EQ((*it)->checkState(0), Qt::Checked);
}

TEST_F(RightsFormTest, clicksPropagateAndSaveWritesTheLoadedUser) {
    choose("001", "5");
    // Raporlar goes from checked to unchecked and takes its sub-items along. Dosya stays checked,
    // so the root has mixed children and turns partly checked.
    clickBox("Raporlar");
    EXPECT_EQ(item("Raporlar")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(item("A")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(item("Zitra")->checkState(0), Qt::PartiallyChecked);
    clickBox("Satış Raporu");
    EXPECT_EQ(item("Raporlar")->checkState(0), Qt::PartiallyChecked);

    click(form.get(), "btnKaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Yetkilendirme İşlemi Başarıyla Tamamlandı."});
    EXPECT_EQ(state("001", 5, "Rapor1"), kPartlyGranted);
    EXPECT_EQ(state("001", 5, "Satis2"), kGranted);
    EXPECT_EQ(state("001", 5, "AlisA"), kNotGranted);
    EXPECT_EQ(state("001", 5, "Zitra"), kPartlyGranted);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT YAZDIRMA FROM yet WHERE SIRKOD = '001' AND KULLANICI = 5 AND "
                                       "MENUADI = 'Satis2'"))
                  .toString(),
              QStringLiteral("E"));
    EXPECT_EQ(state("001", 6, "Rapor1"), 0) << "another user is not touched";
}

TEST_F(RightsFormTest, anotherCompanyIsChosenOnlyWhenTheUnsavedClicksMayGo) {
    // With rows of its own, 002/5 lets the later checks tell an untouched row, still granted, from
    // one written by mistake.
    choose("002", "5");  // seeds 002/5
    choose("001", "5");
    clickBox("Raporlar");

    // Kept: the boxes go back to what is loaded, and the save writes there.
    run.prompter.expectQuestion(kDiscardQuestion, session::Answer::No);
    // The refusal must undo the combo box too; if it stayed on 002, the boxes would name another
    // user than the one whose tree is shown and saved.
    fixtures::chooseByData(box("cmbSirket"), "002");
    EXPECT_EQ(box("cmbSirket")->currentData().toString(), QStringLiteral("001"));
    EXPECT_EQ(box("cmbKullanici")->currentData().toString(), QStringLiteral("5"));
    click(form.get(), "btnKaydet");
    EXPECT_EQ(state("001", 5, "Rapor1"), kNotGranted);
    EXPECT_EQ(state("002", 5, "Rapor1"), kGranted);

    // Dropped: the tree of the other company's user goes, and a save has nothing to write.
    clickBox("Dosya");
    run.prompter.clearRecorded();
    run.prompter.expectQuestion(kDiscardQuestion, session::Answer::Yes);
    fixtures::chooseByData(box("cmbSirket"), "002");
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(box("cmbKullanici")->currentIndex(), -1);
    click(form.get(), "btnKaydet");
    EXPECT_EQ(run.prompter.messageTexts(), QStringList{"Lütfen Bir Kullanıcı Seçiniz !"});
    EXPECT_EQ(state("002", 5, "Dosya1"), kGranted);
    // Unchecking Dosya was never saved, so the row keeps the granted state from the first save.
    EXPECT_EQ(state("001", 5, "Dosya1"), kGranted);
}

TEST_F(RightsFormTest, anotherUserReloadsAfterAskingAboutUnsavedClicks) {
    choose("001", "5");
    clickBox("Dosya");
    run.prompter.expectQuestion(kDiscardQuestion, session::Answer::No);
    fixtures::chooseByData(box("cmbKullanici"), "6");
    EXPECT_EQ(box("cmbKullanici")->currentData().toString(), QStringLiteral("5"));
    // The unsaved click survives the refusal, so the tree was not reloaded.
    EXPECT_EQ(item("Dosya")->checkState(0), Qt::Unchecked);

    run.prompter.expectQuestion(kDiscardQuestion, session::Answer::Yes);
    fixtures::chooseByData(box("cmbKullanici"), "6");
    EXPECT_EQ(item("Dosya")->checkState(0), Qt::Checked);  // user 6's own, freshly seeded rights
    EXPECT_EQ(state("001", 5, "Dosya1"), kGranted);

    // Nothing clicked since: no question.
    fixtures::chooseByData(box("cmbKullanici"), "5");
    // The two questions are those answered above; going back to user 5 added none.
    EXPECT_TRUE(run.prompter.questions().size() == 2);
}

TEST_F(RightsFormTest, aCodeThatIsNotAPlainNumberCannotBeGivenRights) {
    choose("001", "07");
    ASSERT_EQ(run.prompter.messages().size(), 1);
    // As a number 07 lies within 1 to 32767; its leading zero is what rules it out.
    EXPECT_TRUE(run.prompter.messageTexts().front().contains(QStringLiteral("1 ile 32767")));
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // Rows under 7 would belong to a different code than the one chosen.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM yet WHERE KULLANICI = 7")).toInt(), 0);
}

TEST_F(RightsFormTest, anEmptyTemplateGivesAnEmptyTreeThatHasNothingToSave) {
    db.execStatic(QStringLiteral("DELETE FROM yetkalip"));
    choose("001", "6");
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    click(form.get(), "btnKaydet");
    EXPECT_EQ(
        run.prompter.messageTexts(),
        QStringList{"Belirtilen Kullanıcı İçin Yetki Tanımlanmamış! Lütfen Yetki Tanımlayın ve Sonra Atama "
                    "Yapın."});
}

}  // namespace
}  // namespace zitra::admin
