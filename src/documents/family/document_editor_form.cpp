/*
 * Builds a document's editing window, fills it and decides what happens when it closes.
 * openMemberWindow completes the request and makes the editor; the constructor builds the widgets
 * and has showDocument load a document or start a new one, which showHeldDocument then puts on the
 * screen. Two flags are shared with the footer's steps: showing_ is up while the widgets are being
 * filled and closing_ while the window is going, and those steps do nothing under either. Closing
 * may ask and save first, and a refused save keeps the window open.
 */
#include "documents/family/document_editor_form.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db/db_error.h"
#include "documents/family/document_editor_form_parts.h"
#include "documents/family/editor_panels.h"
#include "documents/family/invoice_print.h"
#include "documents/family/invoiced_marks.h"
#include "documents/family/lines_model.h"
#include "format/date_text.h"
#include "format/number_text.h"
#include "session/form_context.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

using form_parts::kAttention;

QString DocumentEditorForm::closeQuestion() {
    return QStringLiteral("YAPILAN DEĞİŞİKLİKLERİ  KAYDETMEK İSTERMİSİNİZ ");
}

// The order counts: the editor and request are stored first because building reads the profile,
// and the document is shown last because that writes into widgets which must exist by then.
DocumentEditorForm::DocumentEditorForm(session::FormContext& ctx, std::unique_ptr<DocumentEditor> editor,
                                       const session::UGFatura_& request, QWidget* parent)
    : QWidget(parent), ctx_(ctx), editor_(std::move(editor)), request_(request) {
    const DocumentProfile& profile = editor_->profile();
    setObjectName(profile.className);
    setWindowTitle(profile.caption);
    // Closing also deletes the window, so once a close is accepted no pointer to it may be used.
    setAttribute(Qt::WA_DeleteOnClose);
    // Naming only the title hint leaves a title bar without the system menu and the minimise,
    // maximise and close buttons.
    if (!profile.titleBarButtons)
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    session::applyOpening(*this, profile.opening);

    panels_ = std::make_unique<EditorPanels>(this);
    auto* headerArea = new QWidget(this);
    headerArea->setObjectName(QStringLiteral("headerArea"));
    buildHeader(headerArea);

    // The grid has to exist before the tabs, as buildLineTabs places it on a tab or returns it
    // unchanged.
    buildGrid();
    QWidget* lineTabs = buildLineTabs();

    ui::Column{headerArea, lineTabs, buildFooter(), buildButtons()}.attachTo(this);
    // The design size gives way where the content needs more: a design of 800 by 600 with a
    // minimum of 900 by 500 opens at 900 by 600.
    if (!profile.designSize.isEmpty())
        resize(profile.designSize.expandedTo(minimumSizeHint()));
    showDocument();
}

DocumentEditorForm::~DocumentEditorForm() {
    // The widgets going away move the focus; the grid is no longer there to be left.
    disconnect(qApp, nullptr, this, nullptr);
    for (QWidget* field : headerWidgets_) field->removeEventFilter(this);
    // A window deleted while shown (the program ending) hides here, while it is still this window: the fields
    // the focus leaves on the way do nothing then, instead of reaching a window half taken down.
    const bool closed = closing_;
    // The earlier value was kept because it tells whether closeEvent has already closed the
    // editor. If it has not, the editor is closed below.
    closing_ = true;
    hide();
    if (!closed) {
        try {
            editor_->close();
        } catch (const db::DbError&) {
            // The row stays; the next opening of the type removes it once the lock is gone.
        }
    }
}

// Loads or starts the document and passes on whether a stored one was found. A database error is
// told and counts as not found, so the window still opens.
void DocumentEditorForm::showDocument() {
    showing_ = true;
    bool loaded = false;
    try {
        if (request_.OpenExisting) {
            loaded = editor_->openExisting(request_.FISNO, request_.FIRKOD);
            // The requested number is taken out of the header when no such document was loaded, so
            // the header does not carry a number that belongs to nothing.
            if (!loaded && documentsNumbered(editor_->profile().tables))
                editor_->header().set(editor_->numberColumn(), QVariant());
        } else {
            editor_->slipNew(!afterCommand_);
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    showHeldDocument(loaded);
}

void DocumentEditorForm::showHeldDocument(bool loaded) {
    showing_ = true;
    for (const HeaderField& field : editor_->profile().headerFields) showHeaderField(field.column);
    if (request_.OpenExisting && !loaded) {
        // The number asked for is put back in the box alone, so the user sees what was not found
        // while the header itself stays without it.
        if (auto* number = qobject_cast<QLineEdit*>(headerWidgets_.value(editor_->numberColumn())))
            number->setText(format::formatGeneral(request_.FISNO));
    }
    electronicInvoiceMark_->setText(
        editor_->header().isEmpty("E_FATURANO") ? QString() : QStringLiteral("E-FATURA TABİ MÜŞTERİ"));
    lines_->reload();
    showExtraLines();
    showFooter();
    showDocumentDiscounts();
    // Lowered once all is filled and before the cursor is placed, so whatever the user does from
    // here on counts as an entry.
    showing_ = false;
    // After a failed search the cursor goes to FIRKOD, otherwise to the printed number.
    focusHeader(request_.OpenExisting && !loaded ? QStringLiteral("FIRKOD")
                                                 : editor_->profile().printedNumberColumn);
    // The cancel button tells which way it goes.
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("cancelDocument")))
        cancel->setText(editor_->header().num("IPTAL") == 1 ? QStringLiteral("İptali Geri Al")
                                                            : QStringLiteral("Fatura İptali"));
    showEditable();
    if (loaded)
        if (auto printed = printCountText(*editor_)) {
            const QString& word = editor_->profile().printCountOpeningWord;
            if (!word.isEmpty())
                printed->replace(QStringLiteral("Bu Fatura "), QStringLiteral("Bu ") + word + u' ');
            ctx_.prompter().information(*printed);
        }
}

// Viewing, a cancelled document and the Kalan lock each make the header and lines read-only. The
// cancellation counts only if the profile has a text for refusing the save, and the lock only if
// the profile asks for it.
void DocumentEditorForm::showEditable() {
    const bool cancelled =
        editor_->header().num("IPTAL") == 1 && !editor_->profile().cancelled.save.isEmpty();
    const bool locked = editor_->profile().lockedByKalan && editor_->header().num("Kalan") == 1;
    const bool readOnly = request_.ViewOnly || cancelled || locked;
    if (auto* header = findChild<QWidget*>(QStringLiteral("headerArea")))
        header->setEnabled(!readOnly);
    // An invoiced source document's lines are the invoice's: they show, and take no change.
    const bool invoiced = editor_->profile().invoiced.marksOwnedByInvoicing && isInvoiced(editor_->header());
    // Being invoiced closes the lines alone, so the header can still be changed.
    lines_->setReadOnly(readOnly || invoiced);
    for (LinesModel* model : extraModels_) model->setReadOnly(readOnly || invoiced);
    // A cancelled or locked document leaves here with its buttons as they were; only viewing
    // switches the writing commands off.
    if (!request_.ViewOnly)
        return;
    static const QStringList writing{"save",          "delete",         "lineDelete", "print",
                                     "revert",        "cancelDocument", "pasteLines", "pasteFromPurchase",
                                     "dispatchNotes", "orders",         "fileImport", "slipNew"};
    // One name serves both ways to a command: "save" finds the button save and the menu entry
    // popup_save. A command this window does not have is passed over.
    for (const QString& command : writing) {
        if (auto* button = findChild<QPushButton*>(command))
            button->setEnabled(false);
        for (QAction* entry : actions())
            if (entry->objectName() == QStringLiteral("popup_") + command)
                entry->setEnabled(false);
    }
}

// Rows without a MALKODU do not count, so a document with nothing but blank rows holds no items.
bool DocumentEditorForm::holdsItems() const {
    const auto& lines = editor_->lines();
    return std::any_of(lines.begin(), lines.end(), [](const DocRow& l) { return !l.isEmpty("MALKODU"); });
}

// The question is chosen in order: the caller's own for a document neither loaded nor saved yet,
// then the profile's for changes, then the general one. An empty text passes the choice on.
QString DocumentEditorForm::keepChangesQuestion(const QString& unsavedQuestion) const {
    const DocumentProfile& profile = editor_->profile();
    // A member may ask a document it never saved otherwise than one whose saved state was changed.
    const bool savedBefore = editor_->isLoaded() || editor_->savedOnce();
    if (!savedBefore && !unsavedQuestion.isEmpty())
        return unsavedQuestion;
    return profile.changedCloseQuestion.isEmpty() ? closeQuestion() : profile.changedCloseQuestion;
}

void DocumentEditorForm::closeEvent(QCloseEvent* event) try {
    if (!closing_)
        settleUnansweredSave();
    bool declined = false;
    // No question is asked if saveAndClose has already raised closing_, or if the profile asks
    // only for documents with items and this one has none.
    if (editor_->hasChanges() && !closing_ && editor_->profile().closeAsks &&
        !(editor_->profile().closeAsksOnlyWithLines && !holdsItems())) {
        if (editor_->profile().closeAsksScreenData) {
            if (!settleCloseByScreenAnswer()) {
                event->ignore();
                return;
            }
        } else {
            const bool save = ctx_.prompter().confirm(
                keepChangesQuestion(editor_->profile().unsavedCloseQuestion), kAttention);
            // The window goes after this save: no new document is prepared in it.
            closing_ = save;
            // Answering no skips slipSave and counts as stored, so the window may close. A save
            // that fails gives false, and the close is called off.
            const bool stored = !save || slipSave();
            closing_ = false;
            if (!stored) {
                event->ignore();
                return;
            }
            declined = !save;
        }
    }
    closing_ = true;
    // Read before the editor is closed, because the list's refresh below depends on it.
    const bool saved = editor_->savedOnce();
    try {
        // A failure here is told but does not stop the window from closing.
        editor_->close();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    // A window that went on with new documents kept the list's flag raised: it is lowered now.
    const DocumentProfile& profile = editor_->profile();
    const bool wentOn =
        profile.afterSave == AfterCommand::NewDocument || profile.afterDelete == AfterCommand::NewDocument;
    // Saving once and later declining further changes does not refresh the list by itself; a
    // window that goes on with new documents refreshes it in any case.
    if ((saved && !declined) || wentOn)
        refreshListIfAsked();
    ctx_.sirketBilgileri().StockCodeHandoff.clear();
    try {
        afterClosed();
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    event->accept();
} catch (...) {
    // Exceptions end here, since Qt does not support their passing out of an event handler.
    ui::tellCurrentException();
}

void DocumentEditorForm::saveAndClose() {
    // The window goes after this save: no new document is prepared in it.
    closing_ = true;
    // A document without lines is closed without being saved. If the save fails, the flag comes
    // down again and the window stays in use.
    if (!editor_->lines().empty() && !slipSave()) {
        closing_ = false;
        return;
    }
    // With closing_ still up, closeEvent skips its question, so the user is not asked about what
    // was just saved.
    close();
}

// The member supplies the function that makes the editor and may supply one for the window;
// without it the general form is used.
QWidget* openMemberWindow(
    session::FormContext& ctx, const session::UGFatura_* request, double type,
    const std::function<std::unique_ptr<DocumentEditor>(db::Database&, EditorLogin)>& editor,
    const MemberForm& form) {
    // A missing request becomes an empty one, and the type given here replaces whatever FISTUR the
    // request carried.
    session::UGFatura_ open = session::orEmpty(request);
    open.FISTUR = type;
    const auto& login = ctx.sirketBilgileri();
    // A work date that cannot be read as a date gives way to today's date from the session clock.
    const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx.clock().today());
    EditorLogin who{login.SIRKOD, login.UserCode,    login.PARA,  workDate,        login.UserName,
                    login.YETKI,  login.CompanyName, login.DONEM, login.DONEMKODU, login.CurrencyRiskMode};
    auto made = editor(*ctx.database(), std::move(who));
    if (form)
        return form(ctx, std::move(made), open);
    return new DocumentEditorForm(ctx, std::move(made), open);
}

}  // namespace zitra::documents
