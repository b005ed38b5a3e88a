// The production slips as windows of their own: the start of production opens them one after another, each
// modally, and each class opens on its own as a blank slip that loads a saved slip by its number.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>

#include "documents/family/document_editor_form.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "production/hand_over.h"
#include "production/order_store.h"
#include "production/production_browsers.h"
#include "production/production_forms.h"
#include "production/production_slip.h"
#include "production/recipe_recalc.h"
#include "production/recipe_window.h"
#include "production/tests/member_test_support.h"
#include "production/tests/production_test_tables.h"
#include "session/open_requests.h"
#include "testing/cut_commit.h"
#include "testing/test_context.h"
#include "testing/test_database.h"
#include "testing/widget_helpers.h"
#include "text/source_text.h"

using namespace zitra::production;
using namespace zitra::production::test;
using namespace zitra::testing;
using zitra::documents::DocumentEditorForm;
using zitra::session::UGIsEmri_;
using zitra::text::s;

using zitra::documents::test::company;

namespace {

const QDateTime kCreated(QDate(2026, 12, 1), QTime(8, 0));

// The slip windows standing open, in front first.
QList<DocumentEditorForm*> shownSlips() {
    QList<DocumentEditorForm*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* slip = dynamic_cast<DocumentEditorForm*>(w);
            slip && slip->isVisible() &&
            (slip->objectName() == kReceiptSlipClass || slip->objectName() == kConsumptionSlipClass ||
             slip->objectName() == kWasteSlipClass))
            found.append(slip);
    return found;
}

double stored(const char* sql, const QVariantList& params = {}) {
    return testDatabase().scalar(QString::fromUtf8(sql), params).toDouble();
}

// Order 1 of the orange recipe scaled by 10, with a waste of 2 on its first input and a delivery date: the
// receipt of 10 at 3.8, the consumption of 12 and 5 and the waste of 2.
struct SlipWindowRun {
    SlipWindowRun() {
        clearRecipesAndOrders();
        zitra::documents::test::clearDocuments();
        clearTables({"ambar"});
        zitra::documents::test::insertCard("M1", "PORTAKAL", {{"BIRIM", "KG"}, {"ALISFIYAT", 1.0}});
        zitra::documents::test::insertCard("H1", "KOLI", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        zitra::documents::test::insertCard("H2", "ETIKET", {{"BIRIM", "ADET"}, {"SFIYAT1", 9.0}});
        testDatabase().exec("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')", {company()});
        run.logInAdministrator();
        registerProductionForms(run.context.forms());
        storeOrangeRecipe();
        batch = createOrder(testDatabase(), company(), s("100"), s("PORTAKAL KOLI"), kCreated);
        RecipeDocument order = *loadOrder(testDatabase(), company(), batch);
        applyMultiplier(order, s("10"));
        for (QVariantMap& input : order.inputs) input.insert(s("BIRIM"), s("ADET"));
        order.inputs[0].insert(s("FIREMIKTARI"), 2.0);
        enterInputValue(order, 0, InputEntry::WasteQuantity, CostBasis::Order);
        order.inputs[0].insert(s("BIRIM_FIYAT"), 2.0);
        enterInputValue(order, 0, InputEntry::UnitPrice, CostBasis::Order);
        order.header.insert(s("TESLIM_TARIHI"), QDate(2026, 12, 20));
        saveOrder(testDatabase(), order);
    }
    ~SlipWindowRun() { deleteOwnerlessWindows(); }

    // The order in a window of its own, in front, as the tracking list's "Değiştir" opens it.
    QWidget* openOrder() {
        QWidget* window = showRegistered(run.context, QString::fromLatin1(kOrderEditorClass),
                                         std::any(UGIsEmri_{true, s("1"), s("100"), s("PORTAKAL KOLI")}));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
    // "Üretimi Başlat " in the order's window, the receipt left with "Çıkış" (saved); then the program dies
    // with the consumption on screen: its window and the order's go without being closed.
    void startAndDieOnTheConsumption() {
        QWidget* order = openOrder();
        click(order, s("UretimiBaslat"));
        leave(shownSlips().front());
        ASSERT_EQ(shownSlips().size(), 1);
        delete shownSlips().front();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        order->hide();
        delete order;
    }
    // "Çıkış" on the slip in front; the window it closes is gone before the next one is looked for.
    void leave(DocumentEditorForm* slip) {
        click(slip, s("leave"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestContext run;
    double batch = 0;
};

TEST(ProductionSlipWindows, theRegistryHoldsTheThreeSlipClasses) {
    TestContext run;
    registerProductionForms(run.context.forms());
    for (const char* name : {kReceiptSlipClass, kConsumptionSlipClass, kWasteSlipClass})
        EXPECT_TRUE(run.context.forms().isRegistered(QString::fromLatin1(name))) << name;
}

// "Üretimi Başlat ": the receipt, then the consumption, then the waste, each alone on screen, modal, under
// its caption, the next only once the one before it closed.
TEST(ProductionSlipWindows, theStartOpensEachSlipModallyUnderItsCaptionTheNextWhenThePreviousCloses) {
    SlipWindowRun r;
    QWidget* order = r.openOrder();
    click(order, s("UretimiBaslat"));
    const struct {
        const char* className;
        const char* caption;
        double type;
        std::size_t lines;
    } expected[] = {{kReceiptSlipClass, "Üretimden  Giriş Fişi", kProductionReceipt, 1},
                    {kConsumptionSlipClass, "Malzeme Sarf Fişi Çıkış(-)", kConsumption, 2},
                    {kWasteSlipClass, "Malzeme Fire Fişi (-)", kWaste, 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.className);
        const QList<DocumentEditorForm*> slips = shownSlips();
        ASSERT_EQ(slips.size(), 1);
        DocumentEditorForm* slip = slips.front();
        EXPECT_EQ(slip->objectName(), QString::fromLatin1(e.className));
        EXPECT_EQ(slip->windowTitle(), s(e.caption));
        EXPECT_TRUE(slip->isModal());
        EXPECT_EQ(slip->editor().header().num("FISTUR"), e.type);
        EXPECT_EQ(shownRowCount(slip->grid()), int(e.lines));
        r.leave(slip);
    }
    EXPECT_TRUE(shownSlips().isEmpty());
    EXPECT_TRUE(r.run.prompter.messages().isEmpty())
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(stored("SELECT GIRMIK FROM stok WHERE SIRKOD = ? AND KODU = 'M1'", {company()}), 10);
    EXPECT_EQ(stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()}), 12 + 2);
}

// The headings the grid shows, left to right.
QStringList shownHeadings(const QTableView* grid) {
    QStringList headings;
    const QHeaderView* header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            headings << grid->model()->headerData(column, Qt::Horizontal).toString();
    }
    return headings;
}

QStringList shownButtons(const QWidget* window) {
    QStringList captions;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (button->isVisible())
            captions << button->text();
    return captions;
}

// Each slip the start opens comes up at 789 x 521 in the middle of the screen, without the title bar's
// buttons, with "Çıkış" its one button and the slip's commands in its menu under their keys, and the columns
// of its kind: the receipt the planned, real and difference quantities, the consumption and the waste the
// quantity they take out.
TEST(ProductionSlipWindows, eachSlipOpensCentredAtItsSizeWithOneCikisItsMenuAndTheColumnsOfItsKind) {
    SlipWindowRun r;
    click(r.openOrder(), s("UretimiBaslat"));
    const QStringList outgoing{s("Malzeme Kodu"),
                               s("Malzeme Adı"),
                               s("KDV"),
                               s("Miktar"),
                               s("Birimi"),
                               s("Fiyatı"),
                               s("Tutar"),
                               s("Döv Fiyatı"),
                               s("Kur"),
                               s("Döv.Türü"),
                               s("Net KDV 'siz Tutar"),
                               s("KDV Tutarı"),
                               s("Net Satır Tutarı"),
                               s("DOVIZTUTAR")};
    const struct {
        const char* className;
        QStringList headings;
    } expected[] = {
        {kReceiptSlipClass,
         {s("Malzeme Kodu"), s("Malzeme Adı"), s("KDV"), s("Üretilen Miktar"), s("Gerçek Miktar"),
          s("Fark Miktar"), s("Birimi"), s("Fiyatı"), s("Döv Fiyatı"), s("Kur"), s("Döv.Türü"), s("Tutar"),
          s("Net KDV 'siz Tutar"), s("KDV Tutarı"), s("Net Satır Tutarı"), s("DOVIZTUTAR")}},
        {kConsumptionSlipClass, outgoing},
        {kWasteSlipClass, outgoing}};
    const QList<std::pair<QString, QString>> menu{{s("Kaydet"), s("F2")},    {s("Kayıt Sil"), s("F3")},
                                                  {s("Satır Sil"), s("F4")}, {s("Yazdır"), s("F8")},
                                                  {s("Vazgeç"), s("F10")},   {s("Form Dizayn"), s("F12")},
                                                  {s("Çıkış"), QString()}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.className);
        ASSERT_EQ(shownSlips().size(), 1);
        DocumentEditorForm* slip = shownSlips().front();
        ASSERT_EQ(slip->objectName(), s(e.className));
        slip->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(slip));
        EXPECT_EQ(slip->size(), QSize(789, 521));
        const QRect screen = slip->screen()->availableGeometry();
        // Centred with room for a window manager's frame about it.
        EXPECT_LE((slip->geometry().center() - screen.center()).manhattanLength(), 40)
            << slip->geometry().x() << "," << slip->geometry().y();
        const Qt::WindowFlags flags = slip->windowFlags();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
        for (const Qt::WindowType button :
             {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
            EXPECT_FALSE(flags & button) << button;
        EXPECT_EQ(shownButtons(slip), QStringList{s("Çıkış")});
        QList<std::pair<QString, QString>> entries;
        for (const MenuEntry& entry : popUpEntries(slip->grid()->viewport()))
            entries.append({entry.caption, entry.key});
        EXPECT_EQ(entries, menu);
        EXPECT_EQ(shownHeadings(slip->grid()), e.headings);
        // Esc is "Çıkış": the slip is saved and goes, the next one of the start comes up.
        slip->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(slip));
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        pressKey(slip->grid(), Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(shownSlips().contains(slip));
    }
    EXPECT_TRUE(shownSlips().isEmpty());
    EXPECT_EQ(stored("SELECT GIRMIK FROM stok WHERE SIRKOD = ? AND KODU = 'M1'", {company()}), 10);
    EXPECT_EQ(stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()}), 12 + 2);
}

// Another item typed over a receipt's line takes that card's name, and "Fark Miktar" keeps the difference
// the order handed over: the card's stock on hand is none of it.
TEST(ProductionSlipWindows, anItemTypedOverAReceiptLineLeavesItsDifferenceAsHandedOver) {
    SlipWindowRun r;
    testDatabase().exec("UPDATE stok SET MEVCUT = 7 WHERE KODU = 'H2'");
    click(r.openOrder(), s("UretimiBaslat"));
    ASSERT_EQ(shownSlips().size(), 1);
    DocumentEditorForm* receipt = shownSlips().front();
    receipt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(receipt));
    const int difference = receipt->linesModel()->columnOf(s("FARK"));
    const QString handed = shownText(receipt->grid(), 0, difference);
    zitra::documents::test::typeCell(receipt, 0, "MALKODU", s("H2"));
    EXPECT_EQ(shownText(receipt->grid(), 0, receipt->linesModel()->columnOf(s("MALADI"))), s("ETIKET"));
    EXPECT_EQ(shownText(receipt->grid(), 0, difference), handed);
    EXPECT_EQ(receipt->editor().lines()[0].num("FARK"), 0);
}

// The program dies with the consumption on screen (its window goes without being closed): the order stays
// started with its receipt posted. Started again in a fresh window, it opens the consumption and the waste
// only; each slip is posted once and the order is finished.
TEST(ProductionSlipWindows, aStartInterruptedOnTheConsumptionIsTakenUpAgainAndPostsEachSlipOnce) {
    SlipWindowRun r;
    r.startAndDieOnTheConsumption();
    EXPECT_TRUE(shownSlips().isEmpty());
    EXPECT_EQ(testDatabase().scalar("SELECT DURUM FROM isemri_uretimrecetesiana").toString(), s(kStarted));

    click(r.openOrder(), s("UretimiBaslat"));
    QStringList opened;
    while (!shownSlips().isEmpty()) {
        opened << shownSlips().front()->objectName();
        r.leave(shownSlips().front());
    }
    EXPECT_EQ(opened, (QStringList{kConsumptionSlipClass, kWasteSlipClass}));
    const auto card = [](const char* column, const char* code) {
        return testDatabase()
            .scalar(QStringLiteral("SELECT %1 FROM stok WHERE SIRKOD = ? AND KODU = ?").arg(column),
                    {company(), QString::fromLatin1(code)})
            .toDouble();
    };
    EXPECT_EQ(card("GIRMIK", "M1"), 10);
    EXPECT_NEAR(card("GIRISLERINTUTARI", "M1"), 38, 1e-9);
    EXPECT_NEAR(card("CIKMIK", "H1"), 12 + 2, 1e-9);
    EXPECT_NEAR(card("CIKMIK", "H2"), 5, 1e-9);
    for (const double type : {kProductionReceipt, kConsumption, kWaste})
        EXPECT_EQ(stored("SELECT COUNT(*) FROM stkfis WHERE FISTUR = ?", {type}), 1) << type;
    EXPECT_EQ(
        stored("SELECT COUNT(*) FROM stkfis h WHERE NOT EXISTS (SELECT 1 FROM stkdet d WHERE d.SIRKOD = "
               "h.SIRKOD AND d.FISTUR = h.FISTUR AND d.FISNO = h.FISNO)"),
        0);
    EXPECT_EQ(testDatabase().scalar("SELECT DURUM FROM isemri_uretimrecetesiana").toString(), s(kFinished));
}

// The program dies with the consumption on screen. The order opened again refuses, as each is made, a new
// multiplier, a row taken off with "Satır Sil" and a quantity typed, with the message its save would give,
// and shows what it held; "Sil" is refused with its own message, asking nothing: nothing of it is written.
// Closed and started again, it hands the consumption and the waste the figures of the first start.
TEST(ProductionSlipWindows, aStartedOrderRefusesANewMultiplierAndSilAndItsLastSlipsKeepTheStartsFigures) {
    SlipWindowRun r;
    r.startAndDieOnTheConsumption();
    const auto before = everyRecipeAndOrderRow();

    QWidget* order = r.openOrder();
    // The start left unended shows in "Statü".
    EXPECT_EQ(widget<QLineEdit>(order, s("DURUM"))->text(), s(kStarted));
    auto* inputs = widget<QTableView>(order, s("girdiler"));
    const QList<QStringList> shownInputs = shownRows(inputs);
    const auto refusedAsMade = [&](const char* what, const std::function<void()>& change) {
        SCOPED_TRACE(what);
        const qsizetype told = r.run.prompter.messages().size();
        change();
        ASSERT_EQ(r.run.prompter.messages().size(), told + 1);
        EXPECT_EQ(r.run.prompter.messages().last().text, startedOrderChangeMessage());
        EXPECT_EQ(widget<QLineEdit>(order, s("CARPAN"))->text(), s("10"));
        EXPECT_EQ(shownRows(inputs), shownInputs);
        EXPECT_EQ(widget<QLineEdit>(order, s("MIKTAR"))->text(), s("10,000"));
        EXPECT_EQ(everyRecipeAndOrderRow(), before);
    };
    refusedAsMade("multiplier", [order] {
        auto* multiplier = widget<QLineEdit>(order, s("CARPAN"));
        replaceText(multiplier, s("20"));
        pressKey(multiplier, Qt::Key_Return);
    });
    refusedAsMade("Satır Sil", [order, inputs] {
        widget<QTabWidget>(order, s("sayfalar"))->setCurrentWidget(inputs);
        inputs->setFocus();
        inputs->setCurrentIndex(inputs->model()->index(1, 0));
        pressKey(inputs, Qt::Key_F4);
    });
    refusedAsMade("quantity", [inputs] { typeIntoCell(inputs, 0, 2, s("50")); });
    const qsizetype told = r.run.prompter.messages().size();
    click(order, s("Sil"));
    ASSERT_EQ(r.run.prompter.messages().size(), told + 1);
    EXPECT_EQ(r.run.prompter.messages().last().text, startedOrderDeleteMessage());
    EXPECT_TRUE(order->isVisible());
    EXPECT_TRUE(shownSlips().isEmpty());
    EXPECT_EQ(everyRecipeAndOrderRow(), before);
    EXPECT_TRUE(r.run.prompter.questions().isEmpty());
    r.run.prompter.expectQuestion(s("KAYDETMEK"), zitra::session::Answer::No);
    order->close();
    EXPECT_EQ(everyRecipeAndOrderRow(), before);

    click(r.openOrder(), s("UretimiBaslat"));
    ASSERT_EQ(shownSlips().size(), 1);
    const auto& consumed = shownSlips().front()->editor().lines();
    ASSERT_EQ(consumed.size(), 2u);
    EXPECT_NEAR(consumed[0].num("MIKTAR"), 12, 1e-9);
    EXPECT_NEAR(consumed[1].num("MIKTAR"), 5, 1e-9);
    while (!shownSlips().isEmpty()) r.leave(shownSlips().front());
    EXPECT_EQ(stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()}), 12 + 2);
    EXPECT_EQ(testDatabase().scalar("SELECT DURUM FROM isemri_uretimrecetesiana").toString(), s(kFinished));
}

// The slips show the production slip's header, number, date and warehouse, and no empty position box of the
// stock slips: the batch is in the description and in the header's POSZISYON.
TEST(ProductionSlipWindows, theReceiptShowsItsNumberDateAndWarehouseAndItsDescriptionNamesTheBatch) {
    SlipWindowRun r;
    click(r.openOrder(), s("UretimiBaslat"));
    ASSERT_EQ(shownSlips().size(), 1);
    DocumentEditorForm* receipt = shownSlips().front();
    QStringList labels;
    for (const QLabel* label : receipt->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            labels << label->text();
    EXPECT_FALSE(labels.contains(s("Pozisyon No"))) << labels.join(" | ").toStdString();
    for (const char* shown : {"İşlem No", "Tarihi", "Depo"})
        EXPECT_TRUE(labels.contains(s(shown))) << shown << ": " << labels.join(" | ").toStdString();
    EXPECT_EQ(receipt->findChild<QWidget*>(s("POZNO")), nullptr);
    EXPECT_EQ(widget<QLineEdit>(receipt, s("FATNO"))->text(), s("1"));
    EXPECT_EQ(receipt->editor().header().text("ACIKLAMA"), s("1 Parti Numaralı Üretim Girişi"));
    EXPECT_EQ(receipt->editor().header().num("POSZISYON"), 1);
}

// A slip class opened by itself: a blank slip of its type, modeless, into which a saved slip of the type is
// loaded by typing its number.
TEST(ProductionSlipWindows, aSlipOpenedByItsClassAloneIsBlankAndLoadsASavedSlipByItsNumber) {
    SlipWindowRun r;
    click(r.openOrder(), s("UretimiBaslat"));
    while (!shownSlips().isEmpty()) r.leave(shownSlips().front());
    const double saved = stored("SELECT FATNO FROM stkfis WHERE FISTUR = 226");

    auto* slip = dynamic_cast<DocumentEditorForm*>(
        showRegistered(r.run.context, QString::fromLatin1(kConsumptionSlipClass)));
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->windowTitle(), s("Malzeme Sarf Fişi Çıkış(-)"));
    EXPECT_FALSE(slip->isModal());
    EXPECT_EQ(slip->editor().header().num("FISTUR"), kConsumption);
    EXPECT_TRUE(slip->editor().lines().empty());
    EXPECT_EQ(shownRowCount(slip->grid()), 0);

    // A number no saved slip has is refused: the blank slip keeps its own.
    QLineEdit* number = widget<QLineEdit>(slip, s("FATNO"));
    const QString own = number->text();
    replaceText(number, s("99"));
    pressKey(number, Qt::Key_Return);
    ASSERT_FALSE(r.run.prompter.messages().isEmpty());
    EXPECT_EQ(r.run.prompter.messages().last().text, s("Aciliş Fişi Kaydı Bulunamadı !"));
    EXPECT_EQ(number->text(), own);
    EXPECT_EQ(slip->editor().header().num("FATNO"), own.toDouble());

    replaceText(number, QString::number(saved));
    pressKey(number, Qt::Key_Return);
    ASSERT_EQ(shownRowCount(slip->grid()), 2);
    EXPECT_EQ(shownText(slip->grid(), 0, 0), s("H1"));
    EXPECT_EQ(shownText(slip->grid(), 1, 0), s("H2"));
    EXPECT_EQ(slip->editor().header().text("ACIKLAMA"), s("1 Parti Numaralı Üretim Sarf Çıkışı"));
}

// Two workstations start the same order: the second takes up the slips the first has not ended and opens its
// own copy of each. The first saves each slip before the second does: the second's "Çıkış" is refused with
// the message and stores nothing (no header, no line, no stock), and its next "Çıkış" closes it without
// saving or asking again, the next slip of its sequence coming after it. Each slip is posted once, and the
// order is finished once every slip has ended.
TEST(ProductionSlipWindows,
     aSecondWorkstationsCopyOfASlipSavedMeanwhileStoresNothingAndClosesOnTheNextCikis) {
    SlipWindowRun r;
    const ProductionStart first =
        startProduction(testDatabase(), {company(), kCreated.date(), s("TL")}, r.batch, kCreated);
    ASSERT_EQ(first.slips.size(), 3u);
    QWidget* order = r.openOrder();
    click(order, s("UretimiBaslat"));
    AnsweredPrompter elsewhere;
    const zitra::documents::CommandServices services{elsewhere, kCreated,
                                                     [](const QString&) { return true; }};
    for (const ProductionSlip& slip : first.slips) {
        SCOPED_TRACE(slip.preparation);
        ASSERT_EQ(shownSlips().size(), 1);
        DocumentEditorForm* copy = shownSlips().front();
        EXPECT_EQ(copy->editor().header().num("FISTUR"), slip.type);
        ProductionSlipEditor firstCopy(testDatabase(), slip, r.batch, zitra::documents::test::login());
        ASSERT_TRUE(firstCopy.leave(services).done());
        const auto rowsBefore = stored("SELECT COUNT(*) FROM stkdet");
        const auto exitsBefore =
            stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()});

        const qsizetype told = r.run.prompter.messages().size();
        click(copy, s("leave"));
        ASSERT_EQ(r.run.prompter.messages().size(), told + 1);
        EXPECT_EQ(r.run.prompter.messages().last().text, slipSavedBeforeMessage());
        EXPECT_TRUE(copy->isVisible());
        EXPECT_EQ(stored("SELECT COUNT(*) FROM stkdet"), rowsBefore);
        EXPECT_EQ(stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()}),
                  exitsBefore);

        r.leave(copy);
        EXPECT_EQ(r.run.prompter.messages().size(), told + 1);
        EXPECT_TRUE(r.run.prompter.questions().isEmpty());
        EXPECT_EQ(stored("SELECT COUNT(*) FROM stkfis WHERE FISTUR = ?", {slip.type}), 1);
    }
    EXPECT_TRUE(shownSlips().isEmpty());
    EXPECT_EQ(
        stored("SELECT COUNT(*) FROM stkfis h WHERE NOT EXISTS (SELECT 1 FROM stkdet d WHERE d.SIRKOD = "
               "h.SIRKOD AND d.FISTUR = h.FISTUR AND d.FISNO = h.FISNO)"),
        0);
    EXPECT_EQ(stored("SELECT GIRMIK FROM stok WHERE SIRKOD = ? AND KODU = 'M1'", {company()}), 10);
    EXPECT_EQ(stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()}), 12 + 2);
    EXPECT_EQ(testDatabase().scalar("SELECT DURUM FROM isemri_uretimrecetesiana").toString(), s(kFinished));
    order->hide();
}

// The consumption slip the start saved, loaded by its number into a window of its class.
DocumentEditorForm* openSavedConsumption(SlipWindowRun& r) {
    auto* slip = dynamic_cast<DocumentEditorForm*>(
        showRegistered(r.run.context, QString::fromLatin1(kConsumptionSlipClass)));
    EXPECT_NE(slip, nullptr);
    if (!slip)
        return nullptr;
    QLineEdit* number = widget<QLineEdit>(slip, s("FATNO"));
    replaceText(number, QString::number(stored("SELECT FATNO FROM stkfis WHERE FISTUR = 226")));
    pressKey(number, Qt::Key_Return);
    return slip;
}

// A saved slip open in two windows: the one that saves second loaded it before the other's save, and is
// refused; the first one's quantity stays.
TEST(ProductionSlipWindows, aSlipSavedInAnotherWindowSinceItWasLoadedIsNotWrittenOver) {
    SlipWindowRun r;
    click(r.openOrder(), s("UretimiBaslat"));
    while (!shownSlips().isEmpty()) r.leave(shownSlips().front());
    DocumentEditorForm* first = openSavedConsumption(r);
    DocumentEditorForm* second = openSavedConsumption(r);
    ASSERT_TRUE(first && second);
    const char* quantity = "SELECT MIKTAR FROM stkdet WHERE FISTUR = 226 AND MALKODU = 'H1'";
    first->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    zitra::documents::test::typeCell(first, 0, "MIKTAR", s("13"));
    pressKey(first->grid(), Qt::Key_F2);
    ASSERT_EQ(stored(quantity), 13) << r.run.prompter.messageTexts().join(" | ").toStdString();
    r.run.prompter.clearRecorded();
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second));
    zitra::documents::test::typeCell(second, 0, "MIKTAR", s("14"));
    pressKey(second->grid(), Qt::Key_F2);
    EXPECT_TRUE(r.run.prompter.messageTexts().join(" | ").contains(s("başka bir pencereden")))
        << r.run.prompter.messageTexts().join(" | ").toStdString();
    EXPECT_EQ(stored(quantity), 13);
    EXPECT_EQ(stored("SELECT CIKMIK FROM stok WHERE SIRKOD = ? AND KODU = 'H1'", {company()}), 13 + 2);
}

// The connection goes as the receipt's first F2's commit is on its way: the window says it does not know
// whether the slip was stored. Its next F2, or its close, looks first: a slip the commit stored is posted and
// recorded once (told so), one the commit never reached is stored once; a quantity changed after the first
// F2 is stored with it, once.
TEST(ProductionSlipWindows, aReceiptWhoseCommitWentUnansweredIsPostedAndRecordedOnce) {
    for (const CutCommit& c : cutCommitsWithChanges()) {
        SCOPED_TRACE(c.what);
        // The windows' connection goes through the relay; the tables are read beside it. Both outlive the
        // windows.
        DroppingRelay relay(privateServer().port);
        const auto relayed = connectThrough(relay);
        SlipWindowRun r;
        r.run.logInAdministrator(*relayed);
        click(r.openOrder(), s("UretimiBaslat"));
        ASSERT_EQ(shownSlips().size(), 1);
        DocumentEditorForm* shown = shownSlips().front();
        QPointer<QWidget> receipt = shown;
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown));

        ASSERT_TRUE(saveInDoubt(relay, r.run.prompter, shown, shown->grid(), c));
        const double quantity = c.changed ? 12 : 10;
        if (c.changed)
            zitra::documents::test::typeCell(shown, 0, "MIKTAR", s("12"));
        if (c.thenClose && c.changed)
            r.run.prompter.expectQuestion(s("KAYDETMEK"), zitra::session::Answer::Yes);
        saveAgain(r.run.prompter, receipt, shown->grid(), c, {1, true});
        r.run.prompter.expectAllAnswered();
        EXPECT_EQ(stored("SELECT COUNT(*) FROM stkfis WHERE FISTUR = ?", {kProductionReceipt}), 1);
        EXPECT_EQ(stored("SELECT MIKTAR FROM stkdet WHERE FISTUR = ?", {kProductionReceipt}), quantity);
        EXPECT_EQ(stored("SELECT GIRMIK FROM stok WHERE SIRKOD = ? AND KODU = 'M1'", {company()}), quantity);
        EXPECT_EQ(stored("SELECT DURUM FROM isemri_uretimfisleri WHERE HAZIRLIK = 1"), 1);
        EXPECT_EQ(stored("SELECT FISNO FROM isemri_uretimfisleri WHERE HAZIRLIK = 1"),
                  stored("SELECT FISNO FROM stkfis WHERE FISTUR = ?", {kProductionReceipt}));
    }
}

}  // namespace
