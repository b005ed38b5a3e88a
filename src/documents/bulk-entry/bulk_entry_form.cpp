/*
 * Adds three steps to the family's slip window: a fallback when a requested slip cannot be loaded,
 * an account pick in the lines grid, and a check of the number when the header is written. Each
 * override runs the family's step and adds its own around it. The slip itself stays in the editor,
 * whose header and lines are changed here directly. Database errors in the pick and the number
 * check end in a prompt.
 */
#include "documents/bulk-entry/bulk_entry_form.h"

#include <QKeyEvent>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/lines_model.h"
#include "documents/family/number_text.h"
#include "session/form_context.h"
#include "session/picker_launcher.h"

namespace zitra::documents {

bool bulkNumberUsed(db::Database& db, const DocumentProfile& profile, const QString& company, double number) {
    return !db.scalar(
                  QStringLiteral("SELECT 1 FROM %1 WHERE SIRKOD = ? AND BELGENO = ? AND ISLEMTURU = ? AND "
                                 "TUTAR > 0 LIMIT 1")
                      .arg(db::quoteIdentifier(profile.ledgerTable)),
                  {company, numberText(number), profile.movementText})
                .isNull();
}

// While the base constructor runs, its virtual calls do not reach this class, so the fallback has
// to be started here.
BulkEntryForm::BulkEntryForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                             const session::UGFatura_& request)
    : DocumentEditorForm(ctx, std::move(editor), request) {
    // The family's window showed the request before this one was there to look at it.
    if (request_.OpenExisting && !editor_->isLoaded())
        showDocument();
}

void BulkEntryForm::showDocument() {
    DocumentEditorForm::showDocument();
    if (request_.OpenExisting && !editor_->isLoaded()) {
        // The request is cleared first, so the second call starts a new slip instead of asking for
        // the missing one again.
        request_ = session::UGFatura_{};
        DocumentEditorForm::showDocument();
    }
}

bool BulkEntryForm::gridKey(const QKeyEvent& event) {
    const QModelIndex at = grid()->currentIndex();
    if (event.key() == Qt::Key_F11 && at.isValid() &&
        linesModel()->column(at.column()).field == QLatin1String("FIRKOD")) {
        accountPickStep(at.row());
        return true;
    }
    return DocumentEditorForm::gridKey(event);
}

void BulkEntryForm::accountPickStep(int row) {
    const auto picked = ctx_.pickers().pick(editor_->profile().accountPickClass, {});
    if (!picked)
        return;
    DocRow& line = editor_->lines()[std::size_t(row)];
    line.set("FIRKOD", picked->value(QStringLiteral("FIRKOD")));
    line.set("FIRMAADI", picked->value(QStringLiteral("FIRMAADI")));
    try {
        editor_->lineLookupCell(row, QStringLiteral("FIRKOD"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    // Refreshed even after a failed lookup, because the line already holds the chosen account.
    linesModel()->rowChanged(row);
    showFooter();
    grid()->setCurrentIndex(linesModel()->index(row, grid()->currentIndex().column() + 1));
}

void BulkEntryForm::headerUpsertStep() {
    DocumentEditorForm::headerUpsertStep();
    const DocRow& header = editor_->header();
    // A slip with a total may have ledger rows under this number itself, which the query would
    // find too.
    if (header.num("GENTUT") != 0 || header.isEmpty("FATNO"))
        return;
    try {
        // The header is written all the same: the warning blocks nothing.
        if (bulkNumberUsed(editor_->database(), editor_->profile(), editor_->login().company,
                           header.num("FATNO"))) {
            ctx_.prompter().information(QStringLiteral("Bu Fiş Numarası Daha Önce Kullanılmış"));
            focusHeader(QStringLiteral("FATNO"));
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

}  // namespace zitra::documents
