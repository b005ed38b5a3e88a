// The receipt lists, the quick entries and the cash-box and currency-type windows.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "browse/keyed_actions.h"
#include "cash/quick_receipt_form.h"
#include "cash_window_support.h"
#include "receipt_slip/receipt_list.h"
#include "session/open_requests.h"
#include "testing/query_plan.h"
#include "testing/widget_helpers.h"
#include "ui/date_box.h"

namespace zitra::cash::test {
namespace {

using receipt_slip::ReceiptList;

class CashLists : public CashWindowTest {
  protected:
    // Writes the line straight into the table, without saveReceipt, so there is no receipt header
    // and no ledger entry behind it. The amount is fixed at 10 and the account at 5, which is what
    // the footer sums below rest on.
    void storedLine(double type, double fisno, const QString& title, const QDate& date) {
        db.exec(
            "INSERT INTO tahsilatdetay (SIRKOD, FISTUR, FISNO, SIRA, SIRAARTAN, FIRKOD, FIRADI, FISTAR, "
            "TUTAR) "
            "VALUES (?, ?, ?, 1, 1, 5, ?, ?, 10)",
            {company(), type, fisno, title, date});
    }
    // Finds the action by its object name. If it is missing, the assertion leaves only this helper
    // and the calling test runs on.
    void trigger(QWidget* window, const char* action) {
        auto* found = window->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_TRUE(found) << action;
        found->trigger();
    }
};

TEST_F(CashLists, theSearchMatchesTwoWordsInOrderOverEveryDate) {
    storedLine(22, 1, u("AKDENİZ NARENCİYE"), QDate(2025, 1, 5));
    storedLine(22, 2, u("NARENCİYE AKDENİZ"), QDate(2026, 12, 1));
    storedLine(22, 3, u("AKDENİZ LİMON NARENCİYE"), QDate(2026, 12, 17));
    auto* list = open<ReceiptList>("Ttahsilatmakbuzlistesi");
    // The list opens with its start date on the first of the month, which leaves out receipt 1 of
    // January 2025 and shows the other two.
    EXPECT_EQ(widget<zitra::ui::DateBox>(list, "DateTimePicker1")->date(), QDate(2026, 12, 1));
    EXPECT_EQ(list->rows().size(), 2u);  // this month's lines
    // The search drops the date range, so receipt 1 comes back. Receipt 2 has the words in reverse
    // order and falls out; receipt 3 stays although LİMON stands between them. The lower-case text
    // also has to match the Turkish capital İ.
    replaceText(widget<QLineEdit>(list, "Edit2"), u("akdeniz narenciye"));
    ASSERT_EQ(list->rows().size(), 2u);
    EXPECT_EQ(list->rows()[0].value("FISNO").toDouble(), 1);
    EXPECT_EQ(list->rows()[1].value("FISNO").toDouble(), 3);
    // The quotes must be searched for as plain characters. Spliced into the SQL, this text would
    // make the condition true and list lines that do not match.
    replaceText(widget<QLineEdit>(list, "Edit2"), u("x' OR '1'='1"));
    EXPECT_TRUE(list->rows().empty());
}

TEST_F(CashLists, theFooterAndEachGroupTheUserMakesSumTheAmountsAndCountTheReceipts) {
    storedLine(22, 1, u("AKDENİZ"), QDate(2026, 12, 2));
    storedLine(22, 2, u("LİMONCU"), QDate(2026, 12, 3));
    storedLine(22, 3, u("AKDENİZ"), QDate(2026, 12, 4));
    auto* list = open<ReceiptList>("Ttahsilatmakbuzlistesi");
    // Three lines of 10 make 30,00. Under the receipt number the footer shows how many there are,
    // 3, not the sum of the numbers, which would be 6.
    EXPECT_EQ(widget<QLabel>(list, "footer_TUTAR")->text(), "30,00");
    EXPECT_EQ(widget<QLabel>(list, "footer_FISNO")->text(), "3");
    auto* groupBy = widget<QComboBox>(list, "groupBy");
    // The field is chosen by its data and not by its caption, so a reworded caption does not break
    // the test.
    groupBy->setCurrentIndex(groupBy->findData(QStringLiteral("FIRADI")));
    auto* groups = widget<QTableWidget>(list, "groupFooters");
    ASSERT_EQ(testing::shownRowCount(groups), 2);
    EXPECT_EQ(testing::shownText(groups, 0, 0), u("AKDENİZ"));
    // In the group table column 0 is the group's value, column 1 the amount and column 3 the
    // number of receipts: AKDENİZ has receipts 1 and 3, so 20,00 and 2.
    EXPECT_EQ(testing::shownText(groups, 0, 1), "20,00");
    EXPECT_EQ(testing::shownText(groups, 0, 3), "2");
    // A search regroups what it finds.
    replaceText(widget<QLineEdit>(list, "Edit2"), u("LİMON"));
    ASSERT_EQ(testing::shownRowCount(groups), 1);
    EXPECT_EQ(testing::shownText(groups, 0, 1), "10,00");
}

TEST_F(CashLists, theListShowsDatesAsDayMonthYearAndAmountsWithTheTurkishMarks) {
    storedLine(22, 7, u("AKDENİZ"), QDate(2026, 12, 2));
    // storedLine writes a fixed 10, so the amount is replaced with one that shows both a thousands
    // mark and decimals.
    db.exec("UPDATE tahsilatdetay SET TUTAR = 1500.5");
    auto* list = open<ReceiptList>("Ttahsilatmakbuzlistesi");
    auto* model = widget<QTableView>(list, "cxGrid1")->model();
    ASSERT_EQ(model->rowCount(), 1);
    QStringList captions;
    for (int column = 0; column < model->columnCount(); ++column)
        captions << model->headerData(column, Qt::Horizontal).toString();
    // Looks a cell up by its column caption, so the test does not depend on the order of the
    // columns.
    const auto shown = [&](const char* caption) {
        return model->index(0, int(captions.indexOf(u(caption)))).data().toString();
    };
    EXPECT_EQ(shown("Tarih"), "02.12.2026");
    EXPECT_EQ(shown("İşlem No"), "7");
    // 1500.5 gets a dot for the thousands, a comma for the decimals and a second decimal place.
    EXPECT_EQ(shown("Tutar"), "1.500,50");
}

TEST_F(CashLists, changingAnInstalmentLineOpensNoUnrelatedReceipt) {
    Receipt receipt = start(collectionReceipt());  // FISNO 1 of type 22
    line(collectionReceipt(), receipt, 5, u("A"), 10);
    ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    // Removes only the lines; the header with FISNO 1 of type 22 stays. The line stored next has
    // the same number under type 20, so a lookup by number alone would open the wrong receipt.
    db.exec("DELETE FROM tahsilatdetay");
    storedLine(20, 1, u("TAKSİT"), QDate(2026, 12, 17));
    auto* list = open<ReceiptList>("Ttahsilatmakbuzlistesi");
    // The list shows no instalment lines; the search finds it.
    replaceText(widget<QLineEdit>(list, "Edit2"), u("TAKSİT"));
    ASSERT_EQ(list->rows().size(), 1u);
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
    trigger(list, "Degistir");
    if (QWidget* editor = run.context.forms().latest("TTahsilatGirisi"))
        windows.emplace_back(editor);
    // The user is told that the record was not found, and the collection with the same number is
    // not offered in its place.
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Fiş Kaydı Bulunamadı !"));
}

TEST_F(CashLists, roleNMayNotChangeFromTheList) {
    storedLine(22, 1, u("A"), QDate(2026, 12, 17));
    // The role is set before the list opens, so the list has it from the start.
    run.context.sirketBilgileri().YETKI = "N";
    auto* list = open<ReceiptList>("Ttahsilatmakbuzlistesi");
    list->grid()->setCurrentIndex(list->grid()->model()->index(0, 0));
    trigger(list, "Degistir");
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Değiştirme Yetkiniz Yok"));
    // The refusal comes before the list is marked as waiting for a refresh, so no mark is left
    // behind for a receipt that was never opened.
    EXPECT_EQ(run.context.sirketBilgileri().ReceiptListRefresh, 0);
}

// The receipt list's pop-up shows its commands, each with its caption; Escape is a key of the window only.
TEST_F(CashLists, theReceiptListsPopUpHasNoEntryWithoutCaption) {
    storedLine(22, 1, u("A"), QDate(2026, 12, 17));
    auto* list = open<ReceiptList>("Ttahsilatmakbuzlistesi");
    QStringList captions;
    for (const zitra::testing::MenuEntry& entry : zitra::testing::popUpEntries(list->grid()->viewport())) {
        EXPECT_FALSE(entry.caption.isEmpty()) << "an entry showing only " << entry.key.toStdString();
        captions << entry.caption;
    }
    // The whole list is compared, so an extra entry, a missing one or a changed order fails the
    // test.
    EXPECT_EQ(captions, (QStringList{u("Ekle"), u("Değiştir"), u("İncele"), u("Excele Aktar")}));
    list->activateWindow();
    // Qt delivers window shortcuts only to the active window, so without this wait the Escape key
    // could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    zitra::testing::pressKey(list->grid(), Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible()) << "Escape closes the list";
}

TEST_F(CashLists, aReceiptOpenedFromTheListRefreshesItWhenSaved) {
    account(120, u("LİMONCU"));
    auto* list = open<ReceiptList>("Todememakbuzlistesi");
    EXPECT_TRUE(list->rows().empty());
    trigger(list, "Ekle");
    // Opening a receipt from the list raises the payment list's refresh mark. Saving the receipt
    // takes it back to 0, and by then the list has reloaded itself.
    EXPECT_EQ(run.context.sirketBilgileri().PaymentListRefresh, 1);
    // The list opened this window and not the test, so the test asks the form registry for the
    // latest one of that class.
    auto* editor = dynamic_cast<ReceiptSlipForm*>(run.context.forms().latest("TodemeGirisi"));
    ASSERT_TRUE(editor);
    windows.emplace_back(editor);
    typeCell(editor->grid(), 0, "FIRKOD", "120");
    typeCell(editor->grid(), 0, "TUTAR", "70");
    editor->save();
    EXPECT_EQ(run.context.sirketBilgileri().PaymentListRefresh, 0);
    // The list was empty when it opened and nobody touched it since, so this row shows that the
    // save refreshed it.
    EXPECT_EQ(list->rows().size(), 1u);
}

TEST_F(CashLists, theQuickCollectionSavesOnKaydetAndStartsTheNextReceipt) {
    // The account starts with 200 in ALACAK. The collection of 100 saved below brings it to 300.
    account(100, u("MÜŞTERİ"), 500, 200);
    auto* quick = open<QuickReceiptForm>("TTahsilatGirisiHizli");
    EXPECT_EQ(count("tahsilatana"), 1);
    EXPECT_EQ(count("tahsilatdetay"), 0);  // only the reservation is stored
    auto* code = widget<QLineEdit>(quick, "DBEdit3");
    code->setFocus();
    typeText(code, "100");
    // Return in the code field looks the account up and fills in its name.
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(widget<QLineEdit>(quick, "DBEdit2")->text(), u("MÜŞTERİ"));
    typeText(widget<QLineEdit>(quick, "DBEdit4"), "100");
    click(quick, "dxButton1");
    EXPECT_EQ(value("SELECT ALACAK FROM firma WHERE FIRKOD = 100").toDouble(), 300);
    EXPECT_EQ(value("SELECT RUTTIPI FROM firma WHERE FIRKOD = 100").toString(), "B");
    EXPECT_EQ(count("carihareket", "BNO = 'A' AND ALACAK = 100"), 1);
    // The window is ready for the next entry after the save: both number fields show 2 and the
    // account field is empty.
    EXPECT_EQ(widget<QLineEdit>(quick, "Edit1")->text(), "2");
    EXPECT_EQ(widget<QLineEdit>(quick, "DBEdit8")->text(), "2");
    EXPECT_TRUE(widget<QLineEdit>(quick, "DBEdit3")->text().isEmpty());
    quick->close();
    // Before closing there were two headers, the saved receipt 1 and the reserved receipt 2.
    // Closing removes the unused reservation and leaves the saved one.
    EXPECT_EQ(count("tahsilatana"), 1);  // the next receipt's reservation went with the window
}

TEST_F(CashLists, aQuickCollectionHandedAnAccountShowsItAndWaitsForTheAmount) {
    account(100, u("MÜŞTERİ"), 500, 200);
    // The caller passes the account inside a std::any. Only the code and the name are set here, so
    // the window has to find the balance and the account type by itself.
    session::PaymentHandOff handed;
    handed.FIRKOD = 100;
    handed.FIRADI = u("MÜŞTERİ");
    auto* quick = open<QuickReceiptForm>("TTahsilatGirisiHizli", std::any(handed));
    EXPECT_EQ(widget<QLineEdit>(quick, "DBEdit3")->text(), "100");
    EXPECT_EQ(widget<QLineEdit>(quick, "DBEdit2")->text(), u("MÜŞTERİ"));
    EXPECT_TRUE(widget<QLineEdit>(quick, "DBEdit4")->text().isEmpty());
    // The account is already known, so the cursor goes straight to the amount, the one thing still
    // to be typed.
    EXPECT_TRUE(widget<QLineEdit>(quick, "DBEdit4")->hasFocus());
    EXPECT_FALSE(widget<QLineEdit>(quick, "bakiye")->text().isEmpty());
    // Nothing is stored before the user saves.
    EXPECT_EQ(count("tahsilatdetay"), 0);
    typeText(widget<QLineEdit>(quick, "DBEdit4"), "50");
    click(quick, "dxButton1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    EXPECT_EQ(count("carihareket", "FIRKOD = 100 AND BNO = 'A' AND ALACAK = 50"), 1);
    // The hand-off carried no account type, so the stored line must have taken it from the
    // account's record.
    EXPECT_EQ(value("SELECT HESAPTURU FROM tahsilatdetay").toDouble(),
              value("SELECT HESAPTURU FROM firma WHERE FIRKOD = 100").toDouble());
}

TEST_F(CashLists, aQuickAmountTypedWithADecimalCommaIsSavedWithItsDecimals) {
    account(100, u("MÜŞTERİ"));
    auto* quick = open<QuickReceiptForm>("TTahsilatGirisiHizli");
    replaceText(widget<QLineEdit>(quick, "DBEdit3"), "100");
    pressKey(widget<QLineEdit>(quick, "DBEdit3"), Qt::Key_Return);
    replaceText(widget<QLineEdit>(quick, "DBEdit4"), "1,5");
    // The field keeps the comma as typed; only the stored value is a number.
    EXPECT_EQ(widget<QLineEdit>(quick, "DBEdit4")->text(), "1,5");
    click(quick, "dxButton1");
    EXPECT_TRUE(run.prompter.messageTexts().isEmpty()) << run.prompter.messageTexts().join('|').toStdString();
    // 1.5 has an exact binary form, so comparing the doubles directly is sound. A comma that was
    // dropped would give 15, and a text cut at the comma would give 1.
    EXPECT_EQ(value("SELECT TUTAR FROM tahsilatdetay").toDouble(), 1.5);
    EXPECT_EQ(count("carihareket", "ALACAK = 1.5"), 1);
}

TEST_F(CashLists, aQuickPaymentWithAPrintedNumberTakenMeanwhileIsRefused) {
    account(100, u("ÖDENEN"));
    auto* quick = open<QuickReceiptForm>("TtediyeHizli");
    // The other receipt is stored after the window has opened, so a check made only on opening
    // would miss it; the number has to be checked again when saving. Its FISNO is 50, so the clash
    // is on the printed number 9.
    db.exec("INSERT INTO odemeana (SIRKOD, FISTUR, FISNO, MAKBUZNO) VALUES (?, 30, 50, 9)", {company()});
    replaceText(widget<QLineEdit>(quick, "DBEdit8"), "9");
    replaceText(widget<QLineEdit>(quick, "DBEdit3"), "100");
    widget<QLineEdit>(quick, "DBEdit3")->clearFocus();
    // The name is put in directly because no Return was pressed in the code field to look it up.
    widget<QLineEdit>(quick, "DBEdit2")->setText(u("ÖDENEN"));
    replaceText(widget<QLineEdit>(quick, "DBEdit4"), "40");
    quick->save();
    EXPECT_EQ(run.prompter.messageTexts().last(), u("9    Nolu Belge Daha Önce Kullanılmıştır"));
    // The refused save leaves no payment line behind.
    EXPECT_EQ(count("odemedetay"), 0);
}

TEST_F(CashLists, aQuickPaymentOpenedFromAStatementLineShowsTheStoredReceipt) {
    account(100, u("ÖDENEN"));
    auto* first = open<QuickReceiptForm>("TtediyeHizli");
    replaceText(widget<QLineEdit>(first, "DBEdit3"), "100");
    pressKey(widget<QLineEdit>(first, "DBEdit3"), Qt::Key_Return);
    replaceText(widget<QLineEdit>(first, "DBEdit4"), "40");
    first->save();
    ASSERT_EQ(count("odemedetay"), 1);
    const double stored = value("SELECT FISNO FROM odemedetay").toDouble();
    // Closing the first window drops the reservation it made for the next receipt, so one header
    // is left before the stored receipt is opened again.
    first->close();

    // With OpenExisting set, the window must load the receipt with this FISNO instead of starting
    // a new one.
    zitra::session::DocumentOpenRequest request;
    request.OpenExisting = true;
    request.FISNO = stored;
    auto* opened =
        dynamic_cast<QuickReceiptForm*>(run.context.forms().open("TtediyeHizli", std::any(request)));
    ASSERT_NE(opened, nullptr);
    windows.emplace_back(opened);
    EXPECT_EQ(widget<QLineEdit>(opened, "Edit1")->text(), QString::number(stored));
    EXPECT_EQ(widget<QLineEdit>(opened, "DBEdit3")->text(), "100");
    EXPECT_EQ(widget<QLineEdit>(opened, "DBEdit4")->text(), "40");
    EXPECT_EQ(count("odemeana"), 1) << "the window's own new reservation went, the stored receipt stays";

    // No receipt has the number 999. The window still opens, but it reports the missing record and
    // shows no receipt number.
    request.FISNO = 999;
    auto* missing =
        dynamic_cast<QuickReceiptForm*>(run.context.forms().open("TtediyeHizli", std::any(request)));
    ASSERT_NE(missing, nullptr);
    windows.emplace_back(missing);
    EXPECT_EQ(run.prompter.messageTexts().last(), u("Fiş Kaydı Bulunamadı !"));
    EXPECT_TRUE(widget<QLineEdit>(missing, "Edit1")->text().isEmpty());
}

TEST_F(CashLists, aCashBoxSavedIsListedInTheReceiptsCashBoxField) {
    auto* boxes = open("TKasatanimi");
    auto* code = widget<QLineEdit>(boxes, "kodu");
    code->setFocus();
    typeText(code, "2");
    pressKey(code, Qt::Key_Return);
    // The name is typed in lower case and stored in capitals, with the Turkish Ş kept.
    typeText(widget<QLineEdit>(boxes, "adi"), u("şube"));
    zitra::testing::click(boxes, QStringLiteral("kaydet"));
    EXPECT_EQ(value("SELECT ADI FROM kasatnm WHERE KODU = 2").toString(), u("ŞUBE"));
    auto* receipt = open<ReceiptSlipForm>("TTahsilatGirisi", session::DocumentOpenRequest{});
    // findText gives -1 when the text is missing, so 0 or more means the new cash box is in the
    // list. The receipt window is opened after the save, so its list is read with the new box
    // already stored.
    EXPECT_GE(widget<QComboBox>(receipt, "DBLookupComboBox1")->findText(u("ŞUBE")), 0);
}

TEST_F(CashLists, eachDefinitionWindowNamesAnEmptyCodeInItsOwnWords) {
    // Both windows say the same when Return is pressed on an empty code. On saving, only the
    // cash-box window names the cash box in its message.
    const struct {
        const char* window;
        const char* onEnter;
        const char* onSave;
    } cases[] = {{"TKasatanimi", "Kodu Alanı Boş", "Kasa Kodu Alanı Boş"},
                 {"Tdovizturtanimi", "Kodu Alanı Boş", "Kodu Alanı Boş"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        auto* window = open(c.window);
        auto* code = widget<QLineEdit>(window, "kodu");
        code->setFocus();
        pressKey(code, Qt::Key_Return);
        EXPECT_EQ(run.prompter.messageTexts().last(), u(c.onEnter));
        // The name is filled in so that the empty code is the only thing left to refuse.
        typeText(widget<QLineEdit>(window, "adi"), u("MERKEZ"));
        zitra::testing::click(window, QStringLiteral("kaydet"));
        EXPECT_EQ(run.prompter.messageTexts().last(), u(c.onSave));
        // After the refusal the cursor is back in the code field, where the user has to type.
        EXPECT_EQ(QApplication::focusWidget(), code);
    }
}

TEST_F(CashLists, aCurrencyTypeIsStoredInCapitals) {
    auto* currencies = open("Tdovizturtanimi");
    auto* code = widget<QLineEdit>(currencies, "kodu");
    code->setFocus();
    typeText(code, "3");
    pressKey(code, Qt::Key_Return);
    auto* name = widget<QLineEdit>(currencies, "adi");
    // "euro" typed in small letters must be stored as "EURO", whatever the field itself shows.
    typeText(name, "euro");
    code->setFocus();
    zitra::testing::click(currencies, QStringLiteral("kaydet"));
    EXPECT_EQ(value("SELECT ADI FROM doviztur WHERE KODU = 3").toString(), "EURO");
}

TEST_F(CashLists, theReceiptPickerFindsTheWholeNumberTypedAndStaysPutOnNone) {
    account(120, u("LİMONCU"));
    // The receipts are stored in this order, so their internal numbers are 1, 2 and 3. The picked
    // FISNO of 2 below is therefore the receipt numbered 15.
    for (double number : {150.0, 15.0, 7.0}) {
        Receipt receipt = start(collectionReceipt());
        // Replaces the number given by startReceipt, so that one printed number begins with
        // another: 150 and 15.
        receipt.header.insert("MAKBUZNO", number);
        line(collectionReceipt(), receipt, 120, u("LİMONCU"), 10);
        ASSERT_TRUE(saveReceipt(db, collectionReceipt(), actor(), receipt).done());
    }
    const auto pickAfterTyping = [this](const QString& typed) {
        // pick() blocks in the modal window's own event loop, so the typing must be queued first.
        // The zero timer fires inside that loop, when the picker is already the active modal
        // window.
        QTimer::singleShot(0, [typed] {
            QWidget* list = QApplication::activeModalWidget();
            ASSERT_NE(list, nullptr);
            auto* search = widget<QLineEdit>(list, QStringLiteral("ara"));
            typeText(search, typed);
            pressKey(search, Qt::Key_Return);
        });
        return run.context.forms().pick(QStringLiteral("Ttahsilatmakbuzulistesi"), {});
    };
    const auto found = pickAfterTyping("15");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->value("MAKBUZNO").toDouble(), 15) << "not 150, listed first, which begins with 15";
    EXPECT_EQ(found->value("FISNO").toDouble(), 2);
    const auto none = pickAfterTyping("99");
    ASSERT_TRUE(none);
    // A number that matches nothing does not empty the choice: the cursor stays on the last
    // receipt and Return still picks it.
    EXPECT_EQ(none->value("MAKBUZNO").toDouble(), 7) << "the last receipt, where the list opened";
}

// Among a year of other receipts, both receipt lists read the dates they show by the date index, not every
// line of the table.
TEST_F(CashLists, bothReceiptListsReadTheirDateRangeByTheDateIndex) {
    // Fills each table with 4000 lines from MariaDB's built-in sequence table: odd numbers get
    // type 22 and even ones 23. The dates run back over 360 days from 31.12.2025, at most 12 lines
    // to a day. None falls in the month the lists open with, so reading the whole table would be
    // plain waste.
    for (const char* table : {"tahsilatdetay", "odemedetay"})
        db.exec(
            QStringLiteral("INSERT INTO %1 (SIRKOD, FISTUR, FISNO, SIRA, FIRKOD, FISTAR, TUTAR) SELECT ?, "
                           "IF(seq MOD 2, 22, 23), seq, 1, 5, DATE'2025-12-31' - INTERVAL seq MOD 360 DAY, "
                           "10 FROM seq_1_to_4000")
                .arg(QString::fromLatin1(table)),
            {company()});
    // Refreshes the table statistics after the bulk insert, so that the server picks its index
    // from the real contents and not from old estimates.
    db.exec(QStringLiteral("ANALYZE TABLE tahsilatdetay, odemedetay"));
    for (const auto& [className, table] : {std::pair{"Ttahsilatmakbuzlistesi", "tahsilatdetay"},
                                           std::pair{"Todememakbuzlistesi", "odemedetay"}}) {
        // Records the statements that the server is sent while the window opens, so the check
        // covers the list's real query and not a copy of it.
        const auto opening = zitra::testing::statementsRun(db, [&] { open<ReceiptList>(className); });
        bool listed = false;
        for (const auto& statement : opening) {
            // Opening the window can run other queries too. Only the one that reads this table by
            // a date range is checked.
            if (!statement.sql.contains(QStringLiteral("FROM `%1`").arg(QString::fromLatin1(table))) ||
                !statement.sql.contains(QStringLiteral("FISTAR BETWEEN")))
                continue;
            listed = true;
            // The comparison is with the full list of indexes read, so a second index or a full
            // scan fails it as well.
            EXPECT_EQ(zitra::testing::indexesRead(db, statement),
                      QStringList{QString::fromLatin1(table) + ":by_date"})
                << statement.sql.toStdString();
        }
        // Without this the test would pass unchecked if no statement matched the filter, for
        // example after the query was reworded.
        EXPECT_TRUE(listed) << className;
    }
}

}  // namespace
}  // namespace zitra::cash::test
