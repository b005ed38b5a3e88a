#include "planning/costing_card_form.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "code_forms/code_form_parts.h"
#include "code_forms/rows_model.h"
#include "db/change_counter.h"
#include "ui/guarded.h"

namespace zitra::planning {

CostingCardForm::CostingCardForm(session::FormContext& ctx, const QString& caption, const char* className,
                                 const QString& table)
    : CardEditorForm(ctx, caption) {
    setObjectName(QString::fromLatin1(className));
    setRecordTable(table);
}

db::Database& CostingCardForm::db() const {
    return code_forms::requireDatabase(ctx());
}

CostingScope CostingCardForm::scope() const {
    const auto& login = ctx().sirketBilgileri();
    return {login.SIRKOD, double(login.DONEM), double(login.DONEMKODU)};
}

void CostingCardForm::openRequestedCode(const std::any& request) {
    if (const auto* typed = std::any_cast<QVariantMap>(&request); typed && typed->contains("KODU")) {
        codeField()->setText(code_forms::codeText(typed->value(QStringLiteral("KODU"))));
        loadTypedCode();
    }
}

bool CostingCardForm::wrote(const std::function<void()>& write) {
    bool done = false;
    unlessStale([&] {
        write();
        done = true;
    });
    return done;
}

void CostingCardForm::addCardCommands(const QString& deleteCaption) {
    addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), Qt::Key_F2, [this] { save(); }, true);
    addCommand(
        deleteCaption, QStringLiteral("Sil"), Qt::Key_F3, [this] { remove(); }, true);
    addCommand(
        QStringLiteral("Geri Al"), QStringLiteral("GeriAl"), Qt::Key_F4,
        [this] {
            startEmpty();
            codeField()->setFocus();
        },
        true);
    addCommand(
        QStringLiteral("Çıkış "), QStringLiteral("Cikis"), QKeySequence(), [this] { exitCard(); }, true);
}

void CostingCardForm::layCommandButtons(QWidget* row) {
    auto* buttonsRow = new QHBoxLayout(row);
    buttonsRow->setContentsMargins(0, 0, 0, 0);
    buttonsRow->addStretch();
    for (QPushButton* button : buttons()) buttonsRow->addWidget(button);
}

void CostingCardForm::exitCard() {
    byExit_ = true;
    close();
    byExit_ = false;
}

bool CostingCardForm::acceptsCode(const QString& code) {
    bool whole = false;
    code.trimmed().toLongLong(&whole);
    if (whole)
        return true;
    ctx().prompter().information(QStringLiteral("Kodu Alanı Boş"));
    return false;
}

bool CostingCardForm::asksOnClose() {
    return !codeField()->text().trimmed().isEmpty() &&
           !value(QStringLiteral("ADI")).toString().trimmed().isEmpty();
}

bool CostingCardForm::staysOpenAfter(int choice, bool byExit) {
    return choice != 1 && choice != 2 && byExit;
}

void CostingCardForm::closeEvent(QCloseEvent* event) try {
    if (!closing_ && asksOnClose()) {
        // The shared question: 1 saves, 2 deletes, anything else leaves the card as it is.
        const auto answer = ctx().pickers().pick(QStringLiteral("Tfrmdialog"), {});
        const int choice = answer ? answer->value(QStringLiteral("DialogResult")).toInt() : 3;
        closing_ = true;
        if (choice == 1)
            save();
        else if (choice == 2)
            remove();
        closing_ = false;
        if (staysOpenAfter(choice, byExit_)) {
            event->ignore();
            return;
        }
    }
    CardEditorForm::closeEvent(event);
} catch (...) {
    ui::tellCurrentException();
}

code_forms::PickListDefinition costingPickList(const char* className, const QString& caption,
                                               const QString& table, QList<code_forms::GridColumn> columns,
                                               QStringList returned) {
    code_forms::PickListDefinition d;
    d.className = QString::fromLatin1(className);
    d.caption = caption;
    d.table = table;
    d.columns = std::move(columns);
    d.returned = std::move(returned);
    d.searchLabel = QStringLiteral("Adı");
    d.search = code_forms::SearchMode::Locate;
    d.order = {};
    d.alternatingRows = true;
    d.filters = {{QStringLiteral("DONEM"), 1}, {QStringLiteral("DONEMKODU"), 1}};
    return d;
}

}  // namespace zitra::planning
