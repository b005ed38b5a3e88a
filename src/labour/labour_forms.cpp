#include "labour/labour_forms.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/contract_names.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/lines_model.h"
#include "documents/family/member_registration.h"
#include "labour/daily_wage_slip.h"
#include "labour/foreman_service_forms.h"
#include "labour/labour_report_forms.h"
#include "labour/time_sheet.h"
#include "labour/wage_card_form.h"
#include "labour/wage_slip_list.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/picker_launcher.h"
#include "session/prompter.h"
#include "ui/guarded.h"

namespace zitra::labour {

using documents::EditorCommand;

namespace {

// "Çavuş Yevmiye Girişi": the family's window; leaving the rate fills the crew's service line from the
// foreman's intake of the day, and F11 in "Sözleşme" picks the orchard contract the crew worked on.
class DailyWageForm : public documents::DocumentEditorForm {
  public:
    DailyWageForm(session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
                  const session::UGFatura_& request)
        : DocumentEditorForm(ctx, std::move(editor), request) {
        contract_ = new QLabel(this);
        contract_->setObjectName(QStringLiteral("sozlesmeBilgisi"));
        if (QWidget* area = findChild<QWidget*>(QStringLiteral("headerArea")); area && area->layout())
            area->layout()->addWidget(contract_);
        // The frame showed the document while it was being built: what this window adds to it comes now.
        showContract();
        if (editor_->header().num("Kalan") == 1)
            setLocked(true);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11 &&
            watched->objectName() == QLatin1String("SOZLESMENO")) {
            contractPickStep();
            return true;
        }
        return DocumentEditorForm::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    void showDocument() override {
        DocumentEditorForm::showDocument();
        if (contract_)
            showContract();
        // A slip marked locked (Kalan 1) opens with its header and lines closed to typing until "Kaydet".
        if (editor_->header().num("Kalan") == 1)
            setLocked(true);
    }

    bool slipSave() override {
        setLocked(false);
        return DocumentEditorForm::slipSave();
    }

    // Leaving "Belge No": an empty one takes the proposed number; one another saved slip carries is refused.
    void headerUpsertStep() override {
        documents::DocRow& header = editor_->header();
        auto& slip = static_cast<DailyWageEditor&>(*editor_);
        try {
            if (header.isEmpty("FATNO")) {
                header.set("FATNO", slip.proposedDocumentNumber());
                showHeaderField(QStringLiteral("FATNO"));
            }
            if (const auto used = slip.usedDocumentNumber(header.num("FATNO"))) {
                ctx_.prompter().information(*used);
                focusHeader(QStringLiteral("FATNO"));
                return;
            }
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        DocumentEditorForm::headerUpsertStep();
    }

    void currencyCheckStep() override {
        DocumentEditorForm::currencyCheckStep();
        if (editor_->header().num("FIRKOD") == 0 || editor_->header().isEmpty("DOVIZKUR"))
            return;
        try {
            static_cast<DailyWageEditor&>(*editor_).applyServiceFee();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        linesModel()->reload();
        showFooter();
    }

  private:
    void setLocked(bool locked) {
        if (request_.ViewOnly)
            return;
        if (auto* header = findChild<QWidget*>(QStringLiteral("headerArea")))
            header->setEnabled(!locked);
        linesModel()->setReadOnly(locked);
    }

    void contractPickStep() {
        const auto row = ctx_.pickers().pick(QStringLiteral("Tsozlesmelistesi"), {});
        if (row) {
            editor_->header().set("SOZLESMENO", row->value(QStringLiteral("SOZLESMENO")));
            showHeaderField(QStringLiteral("SOZLESMENO"));
            editor_->markChanged();
            showContract();
        }
        grid()->setFocus();
    }

    // The producer and fruit of the slip's contract under its field; nothing without one.
    void showContract() {
        QString text;
        try {
            if (const auto contract = documents::findContractNames(
                    *ctx_.database(), ctx_.sirketBilgileri().SIRKOD, editor_->header().num("SOZLESMENO")))
                text = QStringLiteral("Müstahsil: ") + contract->producer + QStringLiteral("   Mal Adı: ") +
                       contract->item;
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        contract_->setText(text);
    }

    QLabel* contract_ = nullptr;
};

// "Yevmiye Fişi": kinds of work picked in "İşlem Kodu" (F11 and its button), the whole personnel brought in
// at once; workers are picked in "P.Kodu" (F11) as any line's own account is.
class TimeSheetForm : public documents::DocumentEditorForm {
  public:
    using DocumentEditorForm::DocumentEditorForm;

  protected:
    TimeSheetEditor& sheet() { return static_cast<TimeSheetEditor&>(*editor_); }

    void memberCommandStep(EditorCommand command) override {
        if (command != EditorCommand::AllPersonnel)
            return;
        try {
            sheet().bringInAllPersonnel();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        linesModel()->reload();
        showFooter();
    }

    // A user who may not change saved lines finds the grid read-only once on a saved line, for the rest of
    // the window's life.
    bool lineEntryGuard() override {
        const QModelIndex at = grid()->currentIndex();
        const int row = at.isValid() ? at.row() : 0;
        if (ctx_.sirketBilgileri().YETKI == QLatin1String("N") && row < int(editor_->lines().size()) &&
            editor_->lines()[std::size_t(row)].num("TLTEMP") != 0) {
            linesModel()->setReadOnly(true);
            return true;
        }
        return DocumentEditorForm::lineEntryGuard();
    }

    // F11 and the button of "İşlem Kodu": the wage-type picker.
    void codePickStep(int row, bool) override {
        const auto picked = ctx_.pickers().pick(QStringLiteral("Tyevmiyekartlistesi"), {});
        if (!picked)
            return;
        finishPick(row, [&] { sheet().fillKind(row, *picked); });
    }

  private:
    template <class Fill>
    void finishPick(int row, const Fill& fill) {
        try {
            fill();
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
        linesModel()->reload();
        showFooter();
        const QModelIndex at = grid()->currentIndex();
        grid()->setCurrentIndex(
            linesModel()->index(row, std::min(at.column() + 1, linesModel()->columnCount() - 1)));
    }
};

template <class Editor, class Form>
void registerMember(session::FormRegistry& registry, const char* className, double type) {
    documents::registerDocumentEditor(
        registry, QString::fromLatin1(className), type,
        [](db::Database& db, documents::EditorLogin who) {
            return std::make_unique<Editor>(db, std::move(who));
        },
        [](session::FormContext& ctx, std::unique_ptr<documents::DocumentEditor> editor,
           const session::UGFatura_& open) { return new Form(ctx, std::move(editor), open); });
}

}  // namespace

void registerLabourForms(session::FormRegistry& registry) {
    registerMember<DailyWageEditor, DailyWageForm>(registry, kDailyWageClass, 300);
    registerMember<TimeSheetEditor, TimeSheetForm>(registry, kTimeSheetClass, 350);
    registerWageCardForms(registry);
    registerWageSlipList(registry);
    registerLabourReports(registry);
    registerForemanServiceForms(registry);
}

}  // namespace zitra::labour
