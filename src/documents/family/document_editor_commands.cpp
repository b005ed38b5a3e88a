// The editor's commands: the button bar, popup entries and keys wired to the steps, and the save, delete,
// cancel, revert and line commands with what the window shows after each.
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>

#include "db/db_error.h"
#include "documents/family/document_editor_form.h"
#include "documents/family/document_editor_form_parts.h"
#include "documents/family/document_list.h"
#include "documents/family/editor_panels.h"
#include "documents/family/invoiced_marks.h"
#include "documents/family/line_commands.h"
#include "documents/family/line_file_import.h"
#include "documents/family/lines_model.h"
#include "documents/family/slip_delete.h"
#include "documents/family/slip_save.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "shell/shared_dialogs.h"
#include "ui/guarded.h"
#include "ui/window_actions.h"

namespace zitra::documents {

using form_parts::kAttention;

namespace {

const HandOff* handOffOf(const DocumentProfile& profile, EditorCommand command) {
    for (const HandOff& handOff : profile.handOffs)
        if (handOff.command == command)
            return &handOff;
    return nullptr;
}

// The commands the family's own steps run.
bool isFamilyStep(EditorCommand command) {
    switch (command) {
        case EditorCommand::Revert:
        case EditorCommand::Close:
        case EditorCommand::Save:
        case EditorCommand::Delete:
        case EditorCommand::CancelDocument:
        case EditorCommand::LineDelete:
        case EditorCommand::CopyLines:
        case EditorCommand::PasteLines:
        case EditorCommand::PasteFromPurchase:
        case EditorCommand::Print:
        case EditorCommand::TemplateDesign:
        case EditorCommand::FileImport:
            return true;
        default:
            return false;
    }
}

}  // namespace

void DocumentEditorForm::runCommand(EditorCommand command) {
    switch (command) {
        case EditorCommand::Revert:
            slipRevert();
            return;
        case EditorCommand::Close:
            close();
            return;
        case EditorCommand::Save:
            if (finishFocusedField() && slipSave() && editor_->profile().afterSave == AfterCommand::Close)
                close();
            return;
        case EditorCommand::Delete:
            slipDeleteStep();
            return;
        case EditorCommand::CancelDocument:
            slipCancelStep();
            return;
        case EditorCommand::Print:
            if (finishFocusedField())
                slipPrintStep();
            return;
        case EditorCommand::TemplateDesign:
            templateDesignStep();
            return;
        case EditorCommand::FileImport:
            fileImportStep();
            return;
        case EditorCommand::LineDelete:
        case EditorCommand::CopyLines:
        case EditorCommand::PasteLines:
        case EditorCommand::PasteFromPurchase:
            lineCommandStep(command);
            return;
        default:
            break;
    }
    if (const HandOff* handOff = handOffOf(editor_->profile(), command))
        handOffStep(*handOff);
    else if (editor_->profile().runsOwnCommand(command))
        memberCommandStep(command);
}

void DocumentEditorForm::nameCommandWidgets(std::initializer_list<CommandHandle> handles) {
    for (const CommandHandle& handle : handles) {
        if (handle.button)
            if (auto* button = findChild<QPushButton*>(commandName(handle.command)))
                button->setObjectName(QString::fromUtf8(handle.button));
        if (handle.entry)
            for (QAction* entry : actions())
                if (entry->objectName() == popupEntryName(handle.command))
                    entry->setObjectName(QString::fromUtf8(handle.entry));
    }
}

void DocumentEditorForm::nameSlipBarHandles() {
    using enum EditorCommand;
    nameCommandWidgets({{Save, "dxButton1"},
                        {Delete, "dxButton2"},
                        {LineDelete, "dxButton3"},
                        {Revert, "dxButton4"},
                        {Print, "dxButton5"},
                        {Close, "dxButton7"}});
}

QWidget* DocumentEditorForm::buildButtons() {
    auto* bar = new QWidget(this);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QKeySequence> taken;
    const auto run = [this](EditorCommand command) { runCommand(command); };
    // A hand-off is there when the window it opens is.
    const auto available = [this](EditorCommand command) {
        if (isFamilyStep(command) || editor_->profile().runsOwnCommand(command))
            return true;
        const HandOff* handOff = handOffOf(editor_->profile(), command);
        return handOff && ctx_.forms().isRegistered(handOff->className);
    };
    for (const EditorAction& action : editor_->profile().actions) {
        if (action.button) {
            auto* button = new QPushButton(action.caption, bar);
            button->setObjectName(commandName(action.command));
            button->setVisible(action.visible);
            button->setEnabled(available(action.command));
            button->setFocusPolicy(Qt::NoFocus);
            ui::connect(button, &QPushButton::clicked, this,
                        [run, command = action.command] { run(command); });
            if (action.command == EditorCommand::Close)
                layout->addStretch();
            layout->addWidget(button);
        }
        if (action.popup) {
            // Two entries with one key: the first in the menu takes it, the later one is reached by mouse.
            const bool keyFree = !action.key.isEmpty() && !taken.contains(action.key);
            QAction* entry =
                ui::addShortcutAction(this, action.caption, keyFree ? action.key : QKeySequence(),
                                      [run, command = action.command] { run(command); });
            if (keyFree)
                taken << action.key;
            entry->setObjectName(popupEntryName(action.command));
            entry->setVisible(action.visible);
            entry->setEnabled(available(action.command));
        }
    }
    for (const auto& [key, command] : editor_->profile().gridCommandKeys) {
        if (key.isEmpty() || taken.contains(key) || !available(command))
            continue;
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        ui::connect(shortcut, &QShortcut::activated, this, [this, run, command = command] {
            const QWidget* focused = QApplication::focusWidget();
            if (grid_ && focused && (focused == grid_ || grid_->isAncestorOf(focused)))
                run(command);
        });
        taken << key;
    }
    // A button's key that no popup entry carries (Esc for the close) works anywhere in the window too.
    for (const EditorAction& action : editor_->profile().actions) {
        if (!action.button || action.key.isEmpty() || taken.contains(action.key) ||
            !available(action.command))
            continue;
        auto* key = new QShortcut(action.key, this);
        key->setContext(Qt::WidgetWithChildrenShortcut);
        ui::connect(key, &QShortcut::activated, this, [run, command = action.command] { run(command); });
        taken << action.key;
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    return bar;
}

void DocumentEditorForm::fileImportStep() {
    const QModelIndex at = grid_->currentIndex();
    const CommandResult result =
        importLinesFile(*editor_, ctx_.sirketBilgileri().DATAYOLU, at.isValid() ? at.row() : -1);
    if (!commandCompleted(result))
        return;
    lines_->reload();
    showFooter();
    if (lines_->rowCount() > 0)
        grid_->setCurrentIndex(lines_->index(lines_->rowCount() - 1, std::min(1, lines_->columnCount() - 1)));
    grid_->setFocus();
}

void DocumentEditorForm::slipRevert() {
    if (const std::optional<QString> missing = editor_->emptyKeyColumn()) {
        focusHeader(*missing);
        return;
    }
    try {
        if (const auto invoiced = invoicedRefusal(*editor_, editor_->profile().invoiced.revert)) {
            ctx_.prompter().warning(*invoiced);
            return;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    if (!ctx_.prompter().confirm(QStringLiteral("Yaptığınız değişlikliklerden Vazgeçmek İstiyormusunuz  ?"),
                                 kAttention))
        return;
    editor_->linesRevert();
    lines_->reload();
    showExtraLines();
    showFooter();
    if (auto* printed =
            qobject_cast<QLineEdit*>(headerWidgets_.value(editor_->profile().printedNumberColumn)))
        printed->setReadOnly(false);
}

CommandServices DocumentEditorForm::commandServices(const QString& waitNotice) {
    CommandServices services{ctx_.prompter(), ctx_.clock().now(), [this](const QString& className) {
                                 return ctx_.forms().isRegistered(className);
                             }};
    if (!waitNotice.isEmpty())
        services.workStarts = [this, waitNotice] { panels_->showWait(waitNotice); };
    return services;
}

bool DocumentEditorForm::commandCompleted(const CommandResult& result) {
    if (result.done())
        return true;
    if (!result.message.isEmpty()) {
        if (result.outcome == CommandResult::Outcome::Failed)
            ctx_.prompter().error(result.message, result.title);
        else
            ctx_.prompter().warning(result.message, result.title);
    }
    if (result.line >= 0 && result.line < lines_->rowCount()) {
        const int column = std::max(0, lines_->columnOf(result.field));
        grid_->setFocus();
        grid_->setCurrentIndex(lines_->index(result.line, column));
    } else if (!result.field.isEmpty() && headerWidgets_.contains(result.field)) {
        focusHeader(result.field);
    }
    return false;
}

void DocumentEditorForm::refreshListIfAsked(bool keepFlag) {
    const auto flag = editor_->profile().listRefreshFlag;
    if (!flag || ctx_.sirketBilgileri().*flag != 1)
        return;
    if (!keepFlag)
        ctx_.sirketBilgileri().*flag = 0;
    if (auto* list = dynamic_cast<DocumentList*>(ctx_.forms().latest(editor_->profile().listClass)))
        list->refreshRows();
}

bool DocumentEditorForm::slipSave() {
    // "Kaydet" opens a locked document again, whatever the save then finds.
    if (editor_->profile().lockedByKalan && editor_->header().num("Kalan") == 1 && !request_.ViewOnly) {
        if (auto* header = findChild<QWidget*>(QStringLiteral("headerArea")))
            header->setEnabled(true);
        lines_->setReadOnly(false);
    }
    const CommandResult result =
        documents::slipSave(*editor_, commandServices(QString::fromUtf8(kSavingNotice)));
    panels_->hideWait();
    if (!commandCompleted(result)) {
        // A cancelled document refuses the change: the lines go back as they were loaded.
        if (editor_->header().num("IPTAL") == 1 && !editor_->profile().cancelled.save.isEmpty()) {
            editor_->linesRevert();
            lines_->reload();
            showExtraLines();
            showFooter();
        }
        return false;
    }
    afterStored(result);
    return true;
}

void DocumentEditorForm::afterStored(const CommandResult& result) {
    // The further line tables hold their rows as stored.
    showExtraLines();
    refreshListIfAsked(editor_->profile().afterSave == AfterCommand::NewDocument && !closing_);
    if (result.payment)
        ctx_.forms().open(result.payment->className, result.payment->request);
    if (editor_->profile().afterSave == AfterCommand::NewDocument && !closing_)
        newDocumentAfterCommand();
}

void DocumentEditorForm::settleUnansweredSave() {
    if (!editor_->unansweredSave())
        return;
    // The window goes: no new document is prepared in it.
    closing_ = true;
    try {
        if (const auto settled = documents::settleUnansweredSave(*editor_, commandServices()))
            afterStored(*settled);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    closing_ = false;
}

void DocumentEditorForm::newDocumentAfterCommand() {
    request_ = session::UGFatura_{};
    afterCommand_ = true;
    showDocument();
    afterCommand_ = false;
    for (const char* name : {"CariBakiyesi", "RiskLimiti", "SenetBakiye", "CekBakiyesi", "RiskBakiyesi"})
        if (QLineEdit* edit = footer_.value(QString::fromLatin1(name)))
            edit->clear();
    sideMark_->clear();
    riskWarning_->clear();
    if (auto* printed =
            qobject_cast<QLineEdit*>(headerWidgets_.value(editor_->profile().printedNumberColumn)))
        printed->setReadOnly(false);
}

void DocumentEditorForm::slipDeleteStep() {
    if (const std::optional<QString> missing = editor_->emptyKeyColumn();
        missing && editor_->header().isEmpty("FIRKOD")) {
        focusHeader(*missing);
        return;
    }
    const CommandResult result =
        documents::slipDelete(*editor_, commandServices(QString::fromUtf8(kDeletingNotice)));
    panels_->hideWait();
    commandCompleted(result);
    if (result.outcome != CommandResult::Outcome::Failed)
        refreshListIfAsked(editor_->profile().afterDelete == AfterCommand::NewDocument);
    if (result.done() && editor_->profile().afterDelete == AfterCommand::NewDocument) {
        newDocumentAfterCommand();
        return;
    }
    // A database failure keeps the window with what it holds; otherwise it goes, as after every delete.
    const bool keep = editor_->profile().deleteRefusalKeepsWindow && !result.done();
    if (result.outcome != CommandResult::Outcome::Failed && !keep &&
        editor_->profile().afterDelete == AfterCommand::Close) {
        closing_ = true;
        close();
    }
}

bool DocumentEditorForm::settleCloseByScreenAnswer() {
    switch (shell::askScreenData(ctx_)) {
        case session::DialogChoice::Kaydet: {
            // The window goes after this save: no new document is prepared in it.
            closing_ = true;
            const bool stored = slipSave();
            closing_ = false;
            return stored;
        }
        case session::DialogChoice::Sil: {
            // A document never stored leaves nothing to delete: what was typed goes with the window.
            if (!editor_->isLoaded())
                return true;
            // The delete runs here rather than by its command, which would close or renew the window itself.
            closing_ = true;
            const CommandResult result =
                documents::slipDelete(*editor_, commandServices(QString::fromUtf8(kDeletingNotice)));
            closing_ = false;
            panels_->hideWait();
            commandCompleted(result);
            return result.done();
        }
        default:
            return false;
    }
}

void DocumentEditorForm::slipCancelStep() {
    if (!commandCompleted(documents::slipCancel(*editor_, commandServices())))
        return;
    if (editor_->profile().afterCancel == AfterCommand::Close) {
        closing_ = true;
        close();
        return;
    }
    request_ = session::UGFatura_{};
    showDocument();
}

void DocumentEditorForm::lineCommandStep(EditorCommand command) {
    auto& buffer = ctx_.session().LineBuffer;
    const int row = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
    if (command == EditorCommand::CopyLines) {
        ctx_.prompter().information(linesCopy(*editor_, buffer));
        return;
    }
    const CommandResult result =
        command == EditorCommand::LineDelete          ? lineDelete(*editor_, row, commandServices())
        : command == EditorCommand::PasteFromPurchase ? linesPasteFromPurchase(*editor_, row, buffer)
                                                      : linesPaste(*editor_, row, buffer);
    if (!commandCompleted(result))
        return;
    lines_->reload();
    showFooter();
    if (command == EditorCommand::PasteLines) {
        ctx_.prompter().information(editor_->profile().pastedMessage);
        grid_->setFocus();
        return;
    }
    if (command == EditorCommand::PasteFromPurchase) {
        ctx_.prompter().information(QStringLiteral("Ürün Detayları Yapıştırıldı."));
        if (lines_->rowCount() > 0)
            grid_->setCurrentIndex(lines_->index(0, lines_->columnOf(QStringLiteral("FIYATI"))));
        return;
    }
    const int count = lines_->rowCount();
    if (count > 0) {
        grid_->setFocus();
        grid_->setCurrentIndex(
            lines_->index(std::min(row, count - 1), lines_->columnOf(editor_->profile().entryColumn)));
    }
}

}  // namespace zitra::documents
