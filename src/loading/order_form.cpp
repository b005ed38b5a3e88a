#include "loading/order_form.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/member_registration.h"
#include "format/display_mask.h"
#include "loading/order_editor.h"
#include "loading/slip_form_parts.h"
#include "loading/slip_print.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/typed_capitals.h"

namespace zitra::loading {

namespace {

using documents::DocRow;
using documents::EditorCommand;
using text::s;

// The order's window: the family's, with the widget names of its own screen, its own footer total, the
// buyer's code as digits, the carrier's and the driver's pick lists and the order's print.
class OrderForm : public documents::DocumentEditorForm, public report::HandsTemplates {
  public:
    OrderForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
              const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        if (QWidget* number = findChild<QWidget*>(s("FISNO")))
            number->setObjectName(s("Edit1"));
        nameSlipBarHandles();
        for (const char* column : {"SATISSEKLI", "FIRMAADI", "ADRESI", "SEHIR", "ULKE", "NAKLIYECI",
                                   "ARACPLAKA", "SOFORADI", "SOFORTELEFON"})
            if (auto* edit = findChild<QLineEdit*>(s(column)))
                ui::typeInCapitals(edit);
        // The family's footer figures are none of an order's: its one total stands in their place.
        if (auto* profit = findChild<QGroupBox*>(QStringLiteral("footerProfit")))
            profit->parentWidget()->hide();
        total_ = new QLabel(this);
        total_->setObjectName(QStringLiteral("NetTutari"));
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch();
        line->addWidget(new QLabel(s("Net Tutarı"), row));
        line->addWidget(total_);
        if (auto* column = qobject_cast<QBoxLayout*>(layout()))
            column->insertWidget(column->count() - 1, row);
        // A requested order that is not stored opens empty under the requested number, dated today: saving
        // it stores it there.
        if (request_.OpenExisting && !editor_->isLoaded()) {
            try {
                order().slipNew(false);
            } catch (const db::DbError& error) {
                ctx_.prompter().error(error.message());
            }
            editor_->header().set("FISNO", request_.FISNO);
            editor_->header().set("TARIH", ctx_.clock().today());
            for (const char* column : {"FISNO", "FATNO", "TARIH", "BASLAMATARIHI", "BITISTARIHI"})
                showHeaderField(s(column));
        }
        showFooter();
        showNumberEditable();
    }

    // The order's print and its design.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {orderHanding(*ctx_.database())};
    }

  protected:
    // After the window closed: the list shows what its save or delete left.
    void afterClosed() override { refreshOrderList(ctx_); }

    OrderEditor& order() { return static_cast<OrderEditor&>(*editor_); }

    // The number of a new order is the window's; a stored one's may be typed (saving stores a copy there).
    void showNumberEditable() {
        if (auto* number = findChild<QLineEdit*>(QStringLiteral("Edit1")))
            number->setReadOnly(!request_.OpenExisting);
    }

    bool headerCheck(int) override { return true; }
    void documentNumberLeft() override {}
    void currencyCheckStep() override {}

    void accountEnterStep() override {
        const QString code = headerText(QStringLiteral("FIRKOD")).trimmed();
        if (!code.isEmpty()) {
            if (!slip_form::codeIsNumber(code)) {
                ctx_.prompter().error(QStringLiteral("Cari Kodu Sayısal Olmalıdır"));
                focusHeader(QStringLiteral("FIRKOD"));
                return;
            }
            DocumentEditorForm::accountEnterStep();
            if (!order().accountFound())
                return;
        }
        headerUpsertStep();
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            const QString column = watched->objectName();
            if (column == QLatin1String("NAKLIYECI") || column == QLatin1String("SOFORADI")) {
                pickContact(column);
                return true;
            }
        }
        return DocumentEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    // F11 in the code column: the stock list's item goes into the line as a typed code.
    bool gridKey(const QKeyEvent& event) override {
        const QModelIndex at = grid()->currentIndex();
        if (event.key() != Qt::Key_F11 || !at.isValid() ||
            linesModel()->column(at.column()).field != QLatin1String("MALKODU"))
            return DocumentEditorForm::gridKey(event);
        const auto chosen = ctx_.pickers().pick(editor_->profile().stockPickClass, {});
        if (chosen) {
            linesModel()->setData(at, chosen->value(QStringLiteral("STOKTKODU")), Qt::EditRole);
            grid()->setCurrentIndex(linesModel()->index(at.row(), at.column() + 1));
        }
        return true;
    }

    void showFooter() override {
        if (total_)
            total_->setText(format::formatMask(orderTotal(editor_->mirror()), u"###,##0.##0"));
    }

    bool slipSave() override {
        if (const auto refusal = order().headerRefusal()) {
            ctx_.prompter().information(refusal->message);
            focusHeader(refusal->column);
            return false;
        }
        return DocumentEditorForm::slipSave();
    }

    // The order printed on its template, then shown in a preview.
    void slipPrintStep() override {
        if (editor_->lines().empty()) {
            ctx_.prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
            return;
        }
        if (editor_->header().isEmpty("FISNO")) {
            focusHeader(QStringLiteral("FISNO"));
            return;
        }
        try {
            report::Report report;
            if (const report::Outcome loaded = report.load(s(kOrderTemplate)); !loaded) {
                ctx_.prompter().error(loaded.message);
                return;
            }
            addOrderDatasets(*ctx_.database(), report, editor_->header().toMap(), lineMaps());
            report.prepare();
            if (const report::Outcome printed = report.print(); !printed)
                ctx_.prompter().error(printed.message);
            report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
    }

    void templateDesignStep() override {
        report::Report data;
        addOrderDatasets(*ctx_.database(), data, editor_->header().toMap(), lineMaps());
        report_designer::openReportDesigner(ctx_, s(kOrderTemplate), data.datasets(), this,
                                            report_designer::DesignerMode::Modeless);
    }

    void memberCommandStep(EditorCommand command) override {
        if (command == EditorCommand::StockCard)
            ctx_.forms().open(QStringLiteral("Tstokf"));
    }

  private:
    std::vector<SlipRow> lineMaps() const {
        std::vector<SlipRow> rows;
        for (const DocRow& line : editor_->lines()) rows.push_back(line.toMap());
        return rows;
    }

    void pickContact(const QString& column) {
        const auto chosen = ctx_.pickers().pick(editor_->profile().accountPickClass, {});
        if (!chosen)
            return;
        DocRow& h = editor_->header();
        if (column == QLatin1String("NAKLIYECI")) {
            h.set("NAKLIYECI", chosen->value(QStringLiteral("FIRMAADI")).toString().left(100));
        } else {
            h.set("SOFORADI", chosen->value(QStringLiteral("FIRMAADI")).toString().left(100));
            h.set("SOFORTELEFON", chosen->value(QStringLiteral("TELEFON1")).toString().left(30));
            showHeaderField(QStringLiteral("SOFORTELEFON"));
        }
        editor_->markChanged();
        showHeaderField(column);
        focusHeader(column);
    }

    QLabel* total_ = nullptr;
};

}  // namespace

QWidget* openOrderEditor(session::FormContext& ctx, const session::UGFatura_& request) {
    // An order is found by its number alone, whoever its buyer.
    session::UGFatura_ open = request;
    if (open.OpenExisting)
        open.FIRKOD = storedOrderBuyer(*ctx.database(), ctx.sirketBilgileri().SIRKOD, open.FISNO);
    return documents::openMemberWindow(
        ctx, &open, kOrderType,
        [](db::Database& db, documents::EditorLogin login) -> std::unique_ptr<documents::DocumentEditor> {
            return std::make_unique<OrderEditor>(db, std::move(login));
        },
        [](session::FormContext& c, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& open) -> QWidget* { return new OrderForm(c, std::move(editor), open); });
}

}  // namespace zitra::loading
