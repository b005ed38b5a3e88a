// Every figure box of a document editor's footer shows its figure whole, the largest a field takes among
// them, and the header the account's name, on the 1024x768 screen: keyed through each member's window with a
// font the test loads itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>

#include "dispatch/dispatch_note.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/tests/documents_test_support.h"
#include "documents/family/tests/editor_window_run.h"
#include "documents/family/tests/member_editors.h"
#include "documents/retail-slip/retail_slip.h"
#include "documents/service-invoice/received_service_invoices.h"
#include "documents/service-invoice/service_invoice.h"
#include "testing/screen_fit.h"
#include "testing/widget_helpers.h"

using namespace zitra::documents;
using namespace zitra::documents::test;
using zitra::testing::pressKey;
using zitra::testing::testDatabase;
using zitra::testing::widget;

namespace {

constexpr double kFooterAccount = 120;
// The largest amount a field takes is below 10^14: a line of that price, half of it off as the clerk's
// discount, fills the totals and the discount sums with fourteen digits before the decimals.
const char* const kLargestPrice = "99.999.999.999.999";
const char* const kLargestTyped = "99.999.999.999.999,99";

// The font of the test's own (from the suite's font package), not whatever the machine draws with.
class OwnFont {
  public:
    OwnFont() : before_(QApplication::font()) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (id < 0)
            return;
        family_ = QFontDatabase::applicationFontFamilies(id).value(0);
        QFont font(family_);
        font.setPointSizeF(9);
        QApplication::setFont(font);
    }
    ~OwnFont() { QApplication::setFont(before_); }
    bool loaded() const { return !family_.isEmpty(); }

  private:
    QFont before_;
    QString family_;
};

enum class Keys { Cards, Till };

struct FooterMember {
    Member member;
    Keys keys = Keys::Cards;
};

Member footerWindowMember(const char* name, const char* className, double type,
                          std::function<void(zitra::session::FormRegistry&)> registerWindow) {
    return {name, className, type, std::move(registerWindow), nullptr};
}

std::vector<FooterMember> footerMembers() {
    std::vector<FooterMember> members;
    for (const Member& m : purchaseAndSalesMembers()) members.push_back({m});
    members.push_back({footerWindowMember("issued service invoice", kIssuedServiceInvoiceClass,
                                          kIssuedServiceInvoiceType, registerServiceInvoices)});
    members.push_back({footerWindowMember("received service invoice", kReceivedServiceInvoiceClass,
                                          kReceivedServiceInvoiceType, registerServiceInvoices)});
    members.push_back({footerWindowMember("sales dispatch note", zitra::dispatch::kDispatchNoteClass, 222,
                                          zitra::dispatch::registerDispatchNote)});
    members.push_back({footerWindowMember("purchase dispatch note", zitra::dispatch::kDispatchNoteClass, 220,
                                          zitra::dispatch::registerDispatchNote)});
    members.push_back(
        {footerWindowMember("retail slip", kRetailSlipClass, kRetailSlipType, registerRetailSlipForms),
         Keys::Till});
    return members;
}

class FooterRun : public EditorWindowRun {
  public:
    explicit FooterRun(const Member& m)
        : EditorWindowRun(QString::fromLatin1(m.className), m.type,
                          {"stkfis", "stkdet", "stkfishizmet", "stkdethizmet", "stok", "hizmetkarti", "firma",
                           "carihareket", "satici", "kur", "log", "irsstkfis", "irsstkdet", "ambar",
                           "ticarigrup", "silinenurunler", "cop", "parametreler"}) {
        m.registerWindow(run.context.forms());
        insertAccount(kFooterAccount, QStringLiteral("PORTAKAL LTD"),
                      {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}, {"SATIS", 1.0}});
        insertAccount(kCashCustomer, QStringLiteral("PERAKENDE MÜŞTERİ"),
                      {{"DOVIZCINSI", "TL"}, {"DURUMU", "Aktif"}});
        testDatabase().exec(QStringLiteral("INSERT INTO ambar (SIRKOD, KODU, ADI) VALUES (?, 1, 'MERKEZ')"),
                            {company()});
        insertCard(QStringLiteral("B1"), QStringLiteral("BÜYÜK"), {{"BIRIM", "KG"}, {"KDV", 0.0}});
        testDatabase().exec(
            QStringLiteral(
                "INSERT INTO hizmetkarti (SIRKOD, KODU, ADI, BIRIM, KDV) VALUES (?, 'B1', 'BÜYÜK', 'KG', 0)"),
            {company()});
    }
};

void chooseFirstOfList(DocumentEditorForm* window, const char* name) {
    auto* box = window->findChild<QComboBox*>(QString::fromLatin1(name));
    if (!box || box->count() == 0 || box->currentIndex() >= 0)
        return;
    box->setFocus(Qt::TabFocusReason);
    pressKey(box, Qt::Key_Down);
    pressKey(box, Qt::Key_Return);
    QApplication::processEvents();
}

// One line at the largest price with half of it off, keyed as the clerk keys it.
void keyLargestLine(DocumentEditorForm* window, Keys keys) {
    if (keys == Keys::Till) {
        auto* account = widget<QLineEdit>(window, "FIRKOD");
        account->setFocus(Qt::TabFocusReason);
        zitra::testing::replaceText(account, QStringLiteral("120"));
        pressKey(account, Qt::Key_Return);
        QApplication::processEvents();
        typeCell(window, 0, "MALKODU", QStringLiteral("B1"));
        typeCell(window, 0, "TUTAR", QString::fromLatin1(kLargestPrice));
        return;
    }
    enterAccount(window, "120");
    QApplication::processEvents();
    chooseFirstOfList(window, "DEPOKODU");
    typeCell(window, 0, "MALKODU", QStringLiteral("B1"));
    typeCell(window, 0, "MIKTAR", QStringLiteral("1"));
    if (window->linesModel()->columnOf("ISK3") >= 0)
        typeCell(window, 0, "ISK3", QStringLiteral("50"));
    typeCell(window, 0, "FIYATI", QString::fromLatin1(kLargestPrice));
}

// Each shown figure box of the footer narrower than its text, one text a box.
QStringList cutBoxes(QWidget* footer) {
    QStringList cut;
    for (QLineEdit* box : footer->findChildren<QLineEdit*>())
        if (box->isVisible() && zitra::testing::textShortfall(box, box->text()) > 0)
            cut << box->objectName() + QStringLiteral(" \"") + box->text() + QStringLiteral("\" in ") +
                       QString::number(box->width()) + QStringLiteral(" px");
    return cut;
}

}  // namespace

TEST(FooterRoom, everyFigureBoxOfEachEditorsFooterShowsTheLargestFiguresWhole) {
    OwnFont font;
    ASSERT_TRUE(font.loaded()) << "DejaVu Sans (fonts-dejavu-core) is not installed";
    for (const FooterMember& m : footerMembers()) {
        SCOPED_TRACE(m.member.name);
        FooterRun r(m.member);
        DocumentEditorForm* window = r.open();
        ASSERT_NE(window, nullptr);
        QWidget* footer = window->findChild<QWidget*>(QStringLiteral("documentFooter"));
        ASSERT_NE(footer, nullptr);
        keyLargestLine(window, m.keys);
        // The account's name has the room of two of the header's places: a name of 25 letters shows whole.
        if (auto* name = window->findChild<QLineEdit*>(QStringLiteral("FIRMAADI"));
            name && name->isVisible()) {
            EXPECT_EQ(zitra::testing::textShortfall(name, QStringLiteral("YILMAZ TİCARET SANAYİ LTD")), 0)
                << "the account's name in " << name->width() << " px";
        }
        const QString grandTotal = footer->findChild<QLineEdit*>(QStringLiteral("Moneyedit5"))->text();
        EXPECT_GE(grandTotal.size(), 21) << grandTotal.toStdString();
        EXPECT_TRUE(cutBoxes(footer).isEmpty()) << cutBoxes(footer).join(u'\n').toStdString();
        // What the clerk types into the footer's own boxes shows whole while it is typed.
        for (const char* name : {"m1", "m2", "m3", "DBEdit5"}) {
            auto* box = footer->findChild<QLineEdit*>(QString::fromLatin1(name));
            if (!box || !box->isVisible() || box->isReadOnly())
                continue;
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            zitra::testing::typeText(box, QString::fromLatin1(kLargestTyped));
            EXPECT_EQ(zitra::testing::textShortfall(box, box->text()), 0)
                << name << " \"" << box->text().toStdString() << "\" in " << box->width() << " px";
            box->selectAll();
            pressKey(box, Qt::Key_Backspace);
        }
        // And the window still fits the screen, every box inside it.
        EXPECT_TRUE(zitra::testing::screenFitFaults(window, true).isEmpty())
            << zitra::testing::screenFitFaults(window, true).join(u'\n').toStdString();
        r.run.prompter.clearRecorded();
    }
}
