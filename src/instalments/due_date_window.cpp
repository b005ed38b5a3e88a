#include <QBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "browse/keyed_actions.h"
#include "db/row_values.h"
#include "format/number_text.h"
#include "instalments/due_date_statement.h"
#include "instalments/instalment_collection.h"
#include "instalments/instalment_windows.h"
#include "report/handed_templates.h"
#include "report_form/handed_datasets.h"
#include "report_form/report_form.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::instalments {

namespace {

using text::s;

const QString kCollectionsReceipt = QStringLiteral("WRAPOR\\dekont.prt");

// "MÜŞTERİ TAKSİT EKSTRESİ" around the report frame: the account's address and telephone beside the
// criteria, the day whose collections the receipt prints, and "Önceki"/"Sonraki" over the company's accounts
// in code order.
class DueDateWindow : public report_form::ReportForm, public report::HandsTemplates {
  public:
    DueDateWindow(session::FormContext& ctx, report_form::ReportDeclaration declaration)
        : ReportForm(ctx, std::move(declaration)), ctx_(ctx) {
        code_ = findChild<QLineEdit*>(s("account"));
        name_ = findChild<QLineEdit*>(s("accountName"));
        address_ = readOnlyBox(s("Edit3"));
        telephone_ = readOnlyBox(s("Edit4"));
        collectedOn_ = new ui::DateBox(ctx_.clock().today());
        collectedOn_->setObjectName(s("DateEdit2"));
        session::tellRefusedDates(ctx_.prompter(), {collectedOn_});
        auto* receipt = button(s("Tahsilat Makbuzu            Yazdır"), s("dxButton4"));
        auto* previous = button(s("Önceki"), s("F8"));
        auto* next = button(s("Sonraki"), s("F9"));
        ui::connect(receipt, &QPushButton::clicked, this, [this] { printReceipt(); });
        ui::connect(previous, &QPushButton::clicked, this, [this] { move(false); });
        ui::connect(next, &QPushButton::clicked, this, [this] { move(true); });
        browse::addKeyedAction(this, s("Önceki"), s("previousAction"), Qt::Key_F8, [this] { move(false); });
        browse::addKeyedAction(this, s("Sonraki"), s("nextAction"), Qt::Key_F9, [this] { move(true); });
        // The address and telephone follow the account the code and name boxes now name.
        if (code_) {
            ui::connect(code_, &QLineEdit::textEdited, this, [this] { showCard({}); });
            code_->installEventFilter(this);
        }
        if (name_)
            ui::connect(name_, &QLineEdit::textChanged, this, [this] { showCardOfCode(); });
        auto* panel = new QWidget(this);
        using namespace ui;
        Row{Form{s("Adresi"), address_, br, s("Telefon"), telephone_, br, s("Tahsil Tarihi"), collectedOn_},
            Column{receipt, Row{previous, next}, st}}
            .attachTo(panel);
        static_cast<QBoxLayout*>(layout())->insertWidget(1, panel);
    }

    // The receipt of the day's collections: the statement's own datasets and the collections beside them.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        report::TemplateHanding receipt{kCollectionsReceipt, {}};
        for (const report_form::HandedDataset& dataset : report_form::handedDatasets(declaration()))
            receipt.datasets.emplace_back(dataset.name, dataset.fields);
        const auto collections = receiptCollections(collectedOn_->date());
        receipt.datasets.emplace_back(collections.name, collections.fields);
        return {receipt};
    }

  protected:
    // A code not on file, entered by Enter or left by Tab, is said and cleared with the account's fields;
    // a known one goes on to the frame's look-up on Enter, and left by Tab takes its name and is listed.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == code_ && isLeaving(watched, event) && !code_->text().trimmed().isEmpty()) {
            const std::optional<QVariantMap> card = cardOnFile();
            if (!card) {
                ctx_.prompter().information(s("Cari Hesap Kaydı Bulunamadı"));
                code_->clear();
                name_->clear();
                showCard({});
                return event->type() == QEvent::KeyRelease;
            }
            if (event->type() == QEvent::FocusOut) {
                name_->setText(card->value(s("FIRMAADI")).toString());
                // After the focus has moved, so the listing's messages do not stand in the focus change.
                QMetaObject::invokeMethod(this, ui::guarded([this] { list(); }), Qt::QueuedConnection);
            }
        }
        return ReportForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    static bool isLeaving(QObject* watched, QEvent* event) {
        if (ui::isOwnKeyRelease(watched, event)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        }
        return false;
    }

    std::optional<QVariantMap> cardOnFile() const {
        const std::optional<double> code = customerCode(code_->text());
        if (!code || !ctx_.database())
            return std::nullopt;
        const auto cards =
            ctx_.database()->rows(s("SELECT FIRKOD, FIRMAADI FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                                  {ctx_.sirketBilgileri().SIRKOD, *code});
        if (cards.empty())
            return std::nullopt;
        return cards.front();
    }

    QLineEdit* readOnlyBox(const QString& name) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setMinimumWidth(250);
        return box;
    }
    QPushButton* button(const QString& caption, const QString& name) {
        auto* made = new QPushButton(caption);
        made->setObjectName(name);
        made->setAutoDefault(false);
        return made;
    }

    void showCard(const QVariantMap& card) {
        address_->setText(card.value(s("ADRES1")).toString());
        telephone_->setText(card.value(s("TELEFON1")).toString());
    }

    void showCardOfCode() {
        const std::optional<double> code = code_ ? customerCode(code_->text()) : std::nullopt;
        if (!code || !ctx_.database() || name_->text().isEmpty()) {
            showCard({});
            return;
        }
        const auto cards =
            ctx_.database()->rows(s("SELECT ADRES1, TELEFON1 FROM firma WHERE SIRKOD = ? AND FIRKOD = ?"),
                                  {ctx_.sirketBilgileri().SIRKOD, *code});
        showCard(cards.empty() ? QVariantMap{} : cards.front());
    }

    // The cursor stands on the company's first account when the window opens; at either end it stays.
    void move(bool forward) {
        if (!ctx_.database() || !code_ || !name_)
            return;
        db::Database& db = *ctx_.database();
        const QString company = ctx_.sirketBilgileri().SIRKOD;
        if (!cursor_)
            cursor_ = neighbourAccount(db, company, std::nullopt, true);
        if (!cursor_)
            return;
        if (const auto moved = neighbourAccount(db, company, db::number(*cursor_, "FIRKOD"), forward))
            cursor_ = moved;
        code_->setText(format::formatGeneral(db::number(*cursor_, "FIRKOD")));
        name_->setText(cursor_->value(s("FIRMAADI")).toString());
        showCard(*cursor_);
        list();
    }

    // The collections of the day in "Tahsil Tarihi", one line per description, under the statement's header
    // and remaining balance as they stand; nothing is checked first, so a day without collections prints an
    // empty receipt.
    void printReceipt() { printAlso(kCollectionsReceipt, {receiptCollections(collectedOn_->date())}); }

    static report_form::ReportDeclaration::PrintDataset receiptCollections(const QDate& day) {
        return statementDataset(s("TOPLAMTAH"), {s("FISTAR"), s("FIRKOD"), s("ACIKLAMA"), s("TUTAR")},
                                [day](const report_form::ListRequest& request, double account) {
                                    return collectionsOfDay(request.db, request.ctx.sirketBilgileri().SIRKOD,
                                                            account, day, true);
                                });
    }

    session::FormContext& ctx_;
    QLineEdit* code_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLineEdit* telephone_ = nullptr;
    ui::DateBox* collectedOn_ = nullptr;
    std::optional<QVariantMap> cursor_;
};

}  // namespace

void printCustomerStatement(session::FormContext& ctx, const QVariant& code, const QString& name) {
    auto* statement = dynamic_cast<report_form::ReportForm*>(ctx.forms().open(
        QString::fromLatin1(kDueDateReportClass), QVariantMap{{s("FIRKOD"), code}, {s("FIRMAADI"), name}}));
    if (!statement)
        return;
    statement->list();
    if (!statement->rows().empty())
        statement->print();
}

void registerDueDateReport(session::FormRegistry& registry) {
    registry.registerForm<QVariantMap>(QString::fromLatin1(kDueDateReportClass),
                                       [](session::FormContext& ctx, const QVariantMap* request) {
                                           auto* form = new DueDateWindow(ctx, dueDateReportDeclaration());
                                           form->takeRequest(request);
                                           return static_cast<QWidget*>(form);
                                       });
}

}  // namespace zitra::instalments
