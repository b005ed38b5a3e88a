// A money figure is stored as the clerk typed it or not at all: typed with more decimals than its field's
// mask shows, it is refused with the field's message and nothing is stored; with as many, it is stored as
// typed. One money field of each kind of window is a row: the cash in/out window's amount, a receipt slip's
// amount cell, a document header's money field, a card's price (which keeps three decimals) and a document
// line grid's money cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "accounts/accounts_forms.h"
#include "card_form/invalid_number.h"
#include "cash/cash_forms.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/touch-retail/touch_retail.h"
#include "receipt_slip/receipt_slip_form.h"
#include "receipt_slip/slip_window.h"
#include "session/open_requests.h"
#include "shell/data_module.h"
#include "stock/stock_card_form.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"

namespace zitra {
namespace {

using session::Answer;
using testing::pressKey;
using testing::replaceText;
using testing::typeText;
using testing::widget;

QString company() {
    return QString::fromUtf8(testing::kCompany);
}

// MoneyField's functions take the fixture by reference, while the fixture derives from a gtest
// template over MoneyField. Declaring the name here breaks that circle; the lambdas that use its
// members come after its full definition.
class TypedDecimals;

// One money field of a window.
struct MoneyField {
    // Becomes the suffix of the gtest case name, so it must be unique among the rows and hold
    // nothing but letters, digits and underscores.
    const char* name;
    // A figure with one decimal more than the field's mask shows, and one with as many.
    const char* refused;
    const char* accepted;
    // Compared with the stored figure as an exact double, so it has to be the same number as the
    // accepted text: "12,34" with its decimal comma is 12.34 here.
    double acceptedValue;
    // The field's caption in its message.
    const char* caption;
    // What the window needs besides the company.
    std::function<void(TypedDecimals&)> prepare;
    // Opens the window with a record begun, ready for the figure.
    std::function<QWidget*(TypedDecimals&)> open;
    // Types the figure into the field as the user does and leaves it (a cell: Enter ends its typing).
    std::function<void(TypedDecimals&, QWidget*, const QString&)> type;
    // Saves what the window holds, its questions answered.
    std::function<void(TypedDecimals&, QWidget*)> save;
    // The figure stored from the field; nothing when none is stored.
    std::function<std::optional<double>(TypedDecimals&)> stored;
    // What a field shows after its figure was refused (it keeps the text typed); none for a cell, which shows
    // its line as it was.
    std::function<QString(QWidget*)> shown;
};

// gtest finds this by argument lookup, so it must stay in the namespace of MoneyField. Without it
// a failing row would be printed as raw bytes.
void PrintTo(const MoneyField& field, std::ostream* out) {
    *out << field.name;
}

// The members are public because the lambdas of the MoneyField rows are no members of the fixture,
// yet open windows, answer questions and query the database through it.
class TypedDecimals : public ::testing::TestWithParam<MoneyField> {
  public:
    void SetUp() override {
        // Several of the stored queries name neither a company nor a record and read the first row
        // they get, so a row left by an earlier test would pass for the figure just typed.
        testing::clearTables({"kasaislem", "kasatnm", "doviztur", "firma", "carihareket", "tahsilatana",
                              "tahsilatdetay", "stkfis", "stkdet", "stok", "etiketlituslar", "satici",
                              "ambar", "odmtur", "kampanya", "deprtman", "silinenurunler", "cop", "log"});
        run.logInAdministrator();
        auto& login = run.context.sirketBilgileri();
        login.CompanyName = QStringLiteral("Test Narenciye");
        // The work date is text in day.month.year order and names the same day as the clock set
        // below, 17 December 2026. Change the two together.
        login.WorkDate = QStringLiteral("17.12.2026");
        login.DONEM = 1;
        login.DONEMKODU = 1;
        run.clock.setNow(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
        // The cash transaction row picks this cash box by typing its first letter, "M". A second
        // box beginning with M would make that choice ambiguous.
        db.exec("INSERT INTO kasatnm (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        db.exec("INSERT INTO doviztur (SIRKOD, KODU, ADI) VALUES (?, 1, 'TL')", {company()});
        // Runs before the lookups are created and reopened, so cards and accounts that a row needs
        // are already in the tables when the lookups read them.
        GetParam().prepare(*this);
        // The context is given a bare pointer and the fixture keeps ownership. TearDown deletes
        // the windows before the fixture's members are destroyed, so the lookups outlive the
        // windows that may use them.
        kaynak = std::make_unique<shell::TKaynak>(run.context);
        run.context.setLookups(kaynak.get());
        kaynak->reopenForCompany();
        // Windows opened by class name come from this registry, so their forms are registered
        // before the test body runs. The stock card is constructed directly and does not go
        // through it.
        accounts::registerAccountForms(run.context.forms());
        cash::registerCashForms(run.context.forms());
        documents::registerTouchRetailForms(run.context.forms());
    }

    void TearDown() override {
        // A window may have deleted itself on closing; its QPointer is then null, which skips the
        // hide and makes the delete do nothing.
        for (const QPointer<QWidget>& window : windows) {
            if (window)
                window->hide();
            delete window.data();
        }
    }

    QWidget* show(QWidget* window) {
        // An ASSERT cannot be used in a function that returns a value, so a missing window is
        // reported by an exception, which gtest turns into a failure of this test.
        if (!window)
            throw testing::WidgetNotFound("window");
        // Recorded before it is shown: from here on the fixture owns the window, and TearDown
        // deletes it even when a later step throws.
        windows.emplace_back(window);
        window->show();
        // Qt gives keyboard focus within the active window, and the rows rely on focus moving from
        // field to field. The result of the wait is dropped, so a slow window manager does not
        // fail the test at this point.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        return window;
    }

    QWidget* open(const char* className, const std::any& request = {}) {
        return show(run.context.forms().open(QString::fromLatin1(className), request));
    }

    // Reads the first column of the first row. No row gives nullopt, but a row holding zero gives
    // 0, which counts as stored; queries on tables where a line may exist without the figure
    // therefore filter such lines out.
    std::optional<double> figure(const char* sql) {
        const auto rows = db.rows(QString::fromLatin1(sql));
        if (rows.empty())
            return std::nullopt;
        return rows.front().first().toDouble();
    }

    void account(double code, const QString& name) {
        db.exec(
            "INSERT INTO firma (SIRKOD, FIRKOD, FIRMAADI, DOVIZCINSI, DURUMU) VALUES (?, ?, ?, 'TL', "
            "'Aktif')",
            {company(), code, name});
    }

    QString shownMessages() const { return run.prompter.messageTexts().join(QStringLiteral(" | ")); }

    testing::TestContext run;
    std::unique_ptr<shell::TKaynak> kaynak;
    // QPointer rather than a plain pointer, so that a window destroyed by its own closing is not
    // deleted a second time.
    std::vector<QPointer<QWidget>> windows;
    db::Database& db = testing::testDatabase();
};

// Types into the grid's cell of `field`, the columns named by `fields`.
void typeCell(QTableView* grid, const QStringList& fields, const char* field, const QString& text) {
    const int column = int(fields.indexOf(QString::fromLatin1(field)));
    // A misspelt column gives -1 and fails here. The assertion leaves this helper alone, so the
    // caller carries on with its next step.
    ASSERT_GE(column, 0) << field;
    testing::typeIntoCell(grid, 0, column, text);
}

MoneyField cashTransactionAmount() {
    MoneyField f;
    f.name = "cashTransactionAmount";
    f.refused = "12,345";
    f.accepted = "12,34";
    f.acceptedValue = 12.34;
    f.caption = "Kasa İşlem Tutar";
    f.prepare = [](TypedDecimals&) {};
    f.open = [](TypedDecimals& t) {
        QWidget* window = t.open("Tkasaislem");
        auto* type = widget<QComboBox>(window, "DBLookupComboBox2");
        type->setFocus();
        typeText(type, "G");
        auto* box = widget<QComboBox>(window, "DBLookupComboBox1");
        box->setFocus();
        typeText(box, "M");
        return window;
    };
    f.type = [](TypedDecimals&, QWidget* window, const QString& text) {
        // The focus then moves to another field, because leaving the field is part of what the
        // user does and has to happen before the save.
        replaceText(widget<QLineEdit>(window, "DBEdit5"), text);
        widget<QLineEdit>(window, "DBEdit2")->setFocus();
    };
    f.save = [](TypedDecimals& t, QWidget* window) {
        // The answer is queued before F2 is pressed, since the question comes up while that key is
        // being handled.
        t.run.prompter.expectQuestion(QString::fromUtf8("Ekrandaki Bilgiyi Kaydetmek"), Answer::Yes);
        pressKey(widget<QLineEdit>(window, "DBEdit5"), Qt::Key_F2);
    };
    f.stored = [](TypedDecimals& t) { return t.figure("SELECT TUTAR FROM kasaislem"); };
    f.shown = [](QWidget* window) { return widget<QLineEdit>(window, "DBEdit5")->text(); };
    return f;
}

MoneyField collectionReceiptAmount() {
    MoneyField f;
    f.name = "collectionReceiptAmount";
    f.refused = "12,345";
    f.accepted = "12,34";
    f.acceptedValue = 12.34;
    f.caption = "Tutar";
    f.prepare = [](TypedDecimals& t) { t.account(120, QString::fromUtf8("LİMONCU")); };
    f.open = [](TypedDecimals& t) {
        auto* window = dynamic_cast<receipt_slip::ReceiptSlipForm*>(t.open("TTahsilatGirisi"));
        if (!window)
            throw testing::WidgetNotFound("TTahsilatGirisi");
        // The account goes into the line first, so the amount is the one thing that differs
        // between the refused and the accepted run.
        typeCell(window->grid(), receipt_slip::slipColumns(), "FIRKOD", "120");
        return window;
    };
    f.type = [](TypedDecimals&, QWidget* w, const QString& text) {
        auto* window = dynamic_cast<receipt_slip::ReceiptSlipForm*>(w);
        typeCell(window->grid(), receipt_slip::slipColumns(), "TUTAR", text);
        QApplication::processEvents();
    };
    f.save = [](TypedDecimals&, QWidget* w) {
        pressKey(dynamic_cast<receipt_slip::ReceiptSlipForm*>(w)->grid(), Qt::Key_F2);
        QApplication::processEvents();
    };
    // A line saved with its account but no amount would hold 0. The filter leaves it out, so after
    // "12,345" is refused such a line still counts as nothing stored.
    f.stored = [](TypedDecimals& t) { return t.figure("SELECT TUTAR FROM tahsilatdetay WHERE TUTAR <> 0"); };
    return f;
}

// The touch till with one item of 10 sold on its quick key.
QWidget* tillWithASale(TypedDecimals& t) {
    session::UGFatura_ request;
    request.FISTUR = documents::kRetailSlipType;
    QWidget* window = t.open(documents::kTouchRetailSlipClass, request);
    window->resize(1024, 768);
    QApplication::processEvents();
    // E5 is the quick key that prepareTill ties to the item SU, whose price is 10. The click puts
    // the line into the grid that tillLinePrice later edits in row 0.
    QTest::mouseClick(widget<QPushButton>(window, "E5"), Qt::LeftButton);
    QApplication::processEvents();
    return window;
}

// The three rows depend on each other by code: the key E5 names SU, SU must exist as a stock card
// with a price, and the sale needs the cash customer's account.
void prepareTill(TypedDecimals& t) {
    t.db.exec(
        "INSERT INTO stok (SIRKOD, KODU, ADI, BIRIM, SFIYAT1TEMP, KDV) VALUES (?, 'SU', 'SU', 'ADET', 10, 0)",
        {company()});
    t.account(documents::kCashCustomer, QString::fromUtf8("PERAKENDE MÜŞTERİ"));
    t.db.exec(
        "INSERT INTO etiketlituslar (SIRKOD, ETIKETKODU, SIRA, KODU, ADI) VALUES (?, 'E5', 1, 'SU', 'SU')",
        {company()});
}

MoneyField tillCashPaid() {
    MoneyField f;
    f.name = "tillCashPaid";
    f.refused = "12,345";
    f.accepted = "12,34";
    f.acceptedValue = 12.34;
    f.caption = "Nakit";
    f.prepare = prepareTill;
    f.open = tillWithASale;
    f.type = [](TypedDecimals&, QWidget* window, const QString& text) {
        auto* cash = widget<QLineEdit>(window, "Alinan");
        cash->setFocus();
        replaceText(cash, text);
        pressKey(cash, Qt::Key_Tab);
        QApplication::processEvents();
    };
    f.save = [](TypedDecimals&, QWidget* window) {
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
    };
    f.stored = [](TypedDecimals& t) { return t.figure("SELECT Alinan FROM stkfis WHERE FIRKODTEMP >= 1"); };
    f.shown = [](QWidget* window) { return widget<QLineEdit>(window, "Alinan")->text(); };
    return f;
}

MoneyField tillLinePrice() {
    MoneyField f;
    f.name = "tillLinePrice";
    // This mask shows three decimals, so the refused figure has four; "12,345", refused as a cash
    // amount, is the accepted one here.
    f.refused = "12,3456";
    f.accepted = "12,345";
    f.acceptedValue = 12.345;
    f.caption = "Fiyat";
    f.prepare = prepareTill;
    f.open = tillWithASale;
    f.type = [](TypedDecimals&, QWidget* w, const QString& text) {
        auto* window = dynamic_cast<documents::DocumentEditorForm*>(w);
        testing::typeIntoCell(window->grid(), 0, window->linesModel()->columnOf("FIYATI"), text);
        QApplication::processEvents();
    };
    f.save = [](TypedDecimals&, QWidget* window) {
        pressKey(window, Qt::Key_F2);
        QApplication::processEvents();
    };
    // The line starts at the item's own price of 10, and a sale saved after the refusal may keep
    // it. Leaving out 10 makes that count as nothing stored, so the accepted price must never be
    // 10.
    f.stored = [](TypedDecimals& t) { return t.figure("SELECT FIYATI FROM stkdet WHERE FIYATI <> 10"); };
    return f;
}

MoneyField stockCardPurchasePrice() {
    MoneyField f;
    f.name = "stockCardPurchasePrice";
    f.refused = "12,3456";
    f.accepted = "12,345";
    f.acceptedValue = 12.345;
    f.caption = "Alış Fiyatı";
    f.prepare = [](TypedDecimals& t) {
        t.db.exec("UPDATE sirket SET STOKKODUKONTROL = 'SERBEST' WHERE SIRKOD = ?", {company()});
    };
    f.open = [](TypedDecimals& t) {
        // Handed to show right away, which records it for deletion.
        auto* card = new stock::StockCardForm(t.run.context);
        t.show(card);
        typeText(card->codeField(), "E1");
        pressKey(card->codeField(), Qt::Key_Return);
        replaceText(widget<QLineEdit>(card, "ADI"), "ELMA");
        replaceText(widget<QLineEdit>(card, "SFIYAT1TEMP"), "60");
        return card;
    };
    f.type = [](TypedDecimals&, QWidget* card, const QString& text) {
        replaceText(widget<QLineEdit>(card, "ALISFIYAT"), text);
        // Moves the focus off the price, so the figure is left as a user leaves it before F2 is
        // pressed in the name field.
        widget<QLineEdit>(card, "ADI")->setFocus();
    };
    f.save = [](TypedDecimals&, QWidget* card) { pressKey(widget<QLineEdit>(card, "ADI"), Qt::Key_F2); };
    f.stored = [](TypedDecimals& t) { return t.figure("SELECT ALISFIYAT FROM stok WHERE KODU = 'E1'"); };
    f.shown = [](QWidget* card) { return widget<QLineEdit>(card, "ALISFIYAT")->text(); };
    return f;
}

TEST_P(TypedDecimals, aFigureWithMoreDecimalsThanTheMaskShowsIsRefusedAndOneWithAsManyIsStoredAsTyped) {
    const MoneyField& f = GetParam();
    QWidget* window = f.open(*this);
    // Drops whatever was said while the window opened, so the checks below see just the messages
    // that typing and saving caused.
    run.prompter.clearRecorded();
    const QString refused = QString::fromUtf8(f.refused);
    f.type(*this, window, refused);
    f.save(*this, window);
    // Looks for the exact message, built from the caption and the text as typed. Other messages
    // beside it are allowed.
    EXPECT_TRUE(run.prompter.messageTexts().contains(
        card_form::invalidNumberMessage(QString::fromUtf8(f.caption), refused)))
        << shownMessages().toStdString();
    // The save was attempted after the refusal, so this also shows that saving does not slip a
    // rounded figure such as 12.35 into the table.
    EXPECT_EQ(f.stored(*this), std::nullopt);
    if (f.shown) {
        EXPECT_EQ(f.shown(window), refused);
    }

    // The same in a window begun anew: a figure with as many decimals as the mask shows is stored as typed.
    for (const QPointer<QWidget>& open : windows) {
        // The first window is removed before the second opens, so its refused text cannot be saved
        // or take the focus during the second half.
        if (open)
            open->hide();
        delete open.data();
    }
    windows.clear();
    window = f.open(*this);
    run.prompter.clearRecorded();
    f.type(*this, window, QString::fromUtf8(f.accepted));
    f.save(*this, window);
    // Searches for a fragment rather than the full message, so a complaint about another field's
    // number fails the test too.
    EXPECT_FALSE(shownMessages().contains(QString::fromUtf8("Geçerli Bir Sayı Değil")))
        << shownMessages().toStdString();
    // The tables are not emptied between the halves; the figure read is the accepted one because
    // the refused one left no matching row. The comparison is exact, and nullopt fails it as well.
    EXPECT_EQ(f.stored(*this), std::optional<double>(f.acceptedValue)) << shownMessages().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fields, TypedDecimals,
                         ::testing::Values(cashTransactionAmount(), collectionReceiptAmount(), tillCashPaid(),
                                           tillLinePrice(), stockCardPurchasePrice()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zitra
