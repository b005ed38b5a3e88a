/*
 * Runs the collection entry window and registers the instalment windows. A code typed into the
 * header, or picked with F11, is looked up by enterCustomer(), which fills the read-only boxes and
 * hands the account to the embedded CollectionView; the view loads its lists and calls back to
 * redraw the balance. loadedCode_ holds the last code looked up, and leaving the code box starts a
 * new lookup when its text differs. The receipt template is handed out and designed with the rows
 * the view holds at that moment.
 */
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db/row_values.h"
#include "format/number_text.h"
#include "instalments/collection_view.h"
#include "instalments/instalment_sales.h"
#include "instalments/instalment_windows.h"
#include "report/handed_sources.h"
#include "report_designer/report_designer.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"
#include "ui/window_actions.h"

namespace zitra::instalments {

namespace {

using text::s;

// One name for both handedTemplates() and designReceipt(), so that the template handed out is the
// one being designed.
const QString kInstalmentReceipt = QStringLiteral("RAPOR\\taksitmakbuzu.prt");

// "TAHSİLAT GİRİŞİ": the customer typed or picked, the collection view over the customer's own instalments.
class CollectionWindow : public QWidget, public report::HandsTemplates {
  public:
    // The window deletes itself on closing, so no pointer to it may be kept beyond that.
    // collectedOn_ can be set after build() because the view's callback reads it later, when a
    // collection is entered.
    explicit CollectionWindow(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kCollectionWindowClass));
        setWindowTitle(s("TAHSİLAT GİRİŞİ"));
        setAttribute(Qt::WA_DeleteOnClose);
        build();
        collectedOn_ = ctx_.clock().today();
    }

    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {report::handingOf(kInstalmentReceipt, receiptData())};
    }

  protected:
    // Handles two events of the code box: the release of F11, which is consumed, and the loss of
    // focus, which goes on to the base class. The catch is needed because an exception must not
    // pass through Qt's event loop.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == code_ && ui::isOwnKeyRelease(watched, event) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            pickAccount();
            return true;
        }
        // The comparison avoids a reload when the user merely passes through the box. Enter does
        // not make it, so pressing Enter reloads the same customer.
        if (watched == code_ && event->type() == QEvent::FocusOut && loadedCode_ != code_->text())
            enterCustomer();
        return QWidget::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    void changeEvent(QEvent* event) override try {
        // A window left open past midnight takes the new day when it is next activated. The date
        // typed into the view does not change this one: with 5 March in the box on 10 March, the
        // collection date is 10 March.
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            collectedOn_ = ctx_.clock().today();
        QWidget::changeEvent(event);
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    session::FormContext& ctx_;
    CollectionView* view_ = nullptr;
    QLineEdit* code_ = nullptr;
    std::vector<QLineEdit*> shown_;  // name, address, telephone, the guarantor's five
    QLabel* remaining_ = nullptr;
    // Starts empty and so equals an untouched code box; leaving that box looks nothing up.
    QString loadedCode_;
    QDate collectedOn_;

    // Parallel to shown_: column i fills box i. A box added in build() needs its column at the
    // same position, or the loops over shown_ read past the end.
    static const std::vector<const char*>& shownColumns() {
        static const std::vector<const char*> columns{"FIRMAADI",     "ADRES1",       "TELEFON1",
                                                      "KEFILUNVANI",  "KEFILADRESI",  "KEFILSEHIR",
                                                      "KEFILTELEFON", "KEFILTELEFON1"};
        return columns;
    }

    void build() {
        code_ = new QLineEdit;
        code_->setObjectName(s("Edit1"));
        code_->installEventFilter(this);
        ui::connect(code_, &QLineEdit::returnPressed, this, [this] { enterCustomer(); });
        // The order counts, not the names: the layout below takes positions 0 to 2 for the
        // customer and 3 to 7 for the guarantor.
        const std::vector<const char*> names{"Edit2", "Edit3",  "Edit4",  "Edit8",
                                             "Edit9", "Edit10", "Edit11", "Edit12"};
        for (const char* name : names) {
            auto* field = new QLineEdit;
            field->setObjectName(s(name));
            field->setReadOnly(true);
            shown_.push_back(field);
        }
        // The first false limits the month list to instalments no bank holds; the last leaves out
        // the delete buttons, which puts the delete entries on the pop-up of the collection lines.
        view_ = new CollectionView(
            ctx_, {false, s("Vade Farkı Hesaplanmasın"), s("Vade Farkı Hesaplansın"), false});
        view_->setCollectedDate([this] { return collectedOn_; });
        // The balance label does not exist yet, but the callback first runs when a customer is
        // set, after build().
        view_->changed = [this] { showRemaining(); };
        remaining_ = new QLabel;
        remaining_->setObjectName(s("c1"));
        remaining_->setStyleSheet(s("background: navy; color: white; font-weight: bold; padding: 4px"));
        remaining_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* fresh = new QPushButton(s("Yeni"));
        fresh->setObjectName(s("SpeedButton2"));
        auto* print = new QPushButton(s("Yazdır"));
        print->setObjectName(s("SpeedButton1"));
        ui::connect(print, &QPushButton::clicked, this, [this] { printStatement(); });
        // The pop-up's "Yazdır" takes F8 and does nothing; the receipt template is only designed here.
        ui::addShortcutAction(this, s("Yazdır"), QKeySequence(Qt::Key_F8), [] {});
        ui::addShortcutAction(this, s("Makbuz Dizaynı Ayarı"), QKeySequence(Qt::Key_F12),
                              [this] { designReceipt(); });
        auto* quit = new QPushButton(s("Çıkış"));
        quit->setObjectName(s("BitBtn1"));
        ui::connect(fresh, &QPushButton::clicked, this, [this] { startNew(); });
        ui::connect(quit, &QPushButton::clicked, this, &QWidget::close);
        ui::addShortcutAction(this, s("Çıkış"), QKeySequence(Qt::Key_Escape), [this] { close(); });
        using namespace ui;
        Column{Row{Form{s("Cari Kodu"), code_, br, s("Cari Ünvanı"), shown_[0], br, s("Adresi"), shown_[1],
                        br, s("Telefon"), shown_[2]},
                   Group{s("Kefil Bilgileri"),
                         {Form{s("Adı Soyadı"), shown_[3], br, s("Adres"), shown_[4], br, s("Şehir"),
                               shown_[5], br, s("Telefon"), shown_[6], br, QString(), shown_[7]}}}},
               Group{s("Taksit Bilgisi"), {Column{view_}}},
               Row{s("Kalan  Bakiye"), remaining_, st, fresh, print, quit}}
            .attachTo(this);
    }

    void clearHeader(bool code) {
        if (code)
            code_->clear();
        for (QLineEdit* field : shown_) field->clear();
    }

    // Without a customer the label is empty, which tells that case from a customer whose balance
    // is zero.
    void showRemaining() {
        remaining_->setText(view_->customer() ? format::formatNumber(view_->remaining(), 2) : QString());
    }

    // Fills the header from the picked row but does not load the instalments; a cancelled pick
    // changes nothing.
    void pickAccount() {
        const auto chosen = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {});
        if (!chosen)
            return;
        code_->setText(format::formatGeneral(db::number(*chosen, "FIRKOD")));
        for (std::size_t i = 0; i < shown_.size(); ++i)
            shown_[i]->setText(chosen->value(s(shownColumns()[i])).toString());
        // With the focus in the code box, Enter or leaving it loads the picked customer, as the
        // new text differs from loadedCode_.
        code_->setFocus();
    }

    void enterCustomer() {
        // Set before anything is told: a message that takes the focus from the code box would
        // otherwise find a differing text in eventFilter() and start the lookup again.
        loadedCode_ = code_->text();
        remaining_->clear();
        if (code_->text().trimmed().isEmpty()) {
            view_->setCustomer(std::nullopt);
            return;
        }
        // A text that is no customer code and a code without an account end in the same message.
        const std::optional<double> code = customerCode(code_->text());
        const std::optional<QVariantMap> account =
            code ? saleAccount(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, *code) : std::nullopt;
        if (!account) {
            ctx_.prompter().information(s("Firma Kaydı Bulunamadı !"));
            // The code box and loadedCode_ are emptied together, so leaving the empty box
            // afterwards does not count as a change.
            clearHeader(true);
            loadedCode_.clear();
            view_->setCustomer(std::nullopt);
            code_->setFocus();
            return;
        }
        for (std::size_t i = 0; i < shown_.size(); ++i)
            shown_[i]->setText(account->value(s(shownColumns()[i])).toString());
        // Loads the lists and, through the view's callback, writes the balance cleared above.
        view_->setCustomer(account);
    }

    // The customer's instalment statement, listed for the four fields and printed when it holds a line.
    void printStatement() {
        if (code_->text().trimmed().isEmpty()) {
            ctx_.prompter().information(s("Müşteri belirtilmemiş!"));
            code_->setFocus();
            return;
        }
        printCustomerStatement(ctx_, code_->text(), shown_[0]->text());
    }

    void designReceipt() {
        report_designer::openReportDesigner(ctx_, kInstalmentReceipt, receiptData(), this,
                                            report_designer::DesignerMode::Modeless);
    }

    // The month's instalments and the collection's lines, as the receipt template reads them.
    report::DataSources receiptData() const {
        // The fields are named apart from the rows, so the template's columns do not depend on the
        // list holding a row.
        report::DataSources data;
        data.add(s("Taksit"),
                 std::make_shared<report_form::RowsDataset>(
                     QStringList{s("FISTUR"), s("FISNO"), s("SIRA"), s("FISTAR"), s("FIRKOD"), s("FIRMAADI"),
                                 s("VADETAR"), s("DURUM"), s("SENETTUTARI"), s("ODENEN"), s("KALAN"),
                                 s("DOVIZTUTAR"), s("TAHSILTARIHI"), s("ACIKLAMA")},
                     view_->monthInstalmentRows()));
        // The customer's name is called FIRADI in these rows, not FIRMAADI as in the instalments
        // above.
        data.add(s("Table1"),
                 std::make_shared<report_form::RowsDataset>(
                     QStringList{s("FISTUR"), s("FISNO"), s("SIRA"), s("FISTAR"), s("FIRKOD"), s("FIRADI"),
                                 s("SIRAARTAN"), s("TUTAR"), s("KASAKODU"), s("ACIKLAMA")},
                     view_->collectionLineRows()));
        return data;
    }

    // Clears the code together with loadedCode_, so that leaving the empty box looks nothing up.
    void startNew() {
        clearHeader(true);
        loadedCode_.clear();
        // Passing false leaves the entry's date empty, where clearing after a collection puts
        // today there.
        view_->clearEntry(false);
        view_->closeLists();
        collectedOn_ = ctx_.clock().today();
        // Needed here because closeLists() does not call the view's callback, and the old balance
        // would stay on show.
        remaining_->clear();
        code_->setFocus();
    }
};

}  // namespace

// The collection window opens without a request, while the sale window is registered for two
// request types. The lists and the due-date report add themselves through their own functions.
void registerInstalmentForms(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kCollectionWindowClass),
        [](session::FormContext& ctx) { return new CollectionWindow(ctx); }, session::Opening::Maximised);
    registry.registerForm<session::InstalmentSaleRequest, session::DocumentOpenRequest>(
        QString::fromLatin1(kSaleWindowClass), makeSaleWindow, session::Opening::Maximised);
    registerSaleList(registry);
    registerDueDateReport(registry);
    registerInstalmentLists(registry);
}

}  // namespace zitra::instalments
