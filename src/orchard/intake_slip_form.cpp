#include "orchard/intake_slip_form.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <QKeyEvent>
#include <cmath>

#include "db/db_error.h"
#include "documents/family/line_cards.h"
#include "documents/family/lines_model.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "orchard/intake_slip.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "session/prompter.h"
#include "ui/guarded.h"

namespace zitra::orchard {

namespace {
const QString kContractColumn = QStringLiteral("SOZLESMENO");
}

OrchardIntakeForm::OrchardIntakeForm(session::FormContext& ctx, std::unique_ptr<OrchardIntakeEditor> editor,
                                     const session::UGFatura_& request, QWidget* parent)
    : DocumentEditorForm(ctx, std::move(editor), request, parent) {
    // The family's window filled its lookups before this window's own list existed.
    refillLookup(kContractColumn);
    onHand_ = new QLineEdit(this);
    onHand_->setObjectName(QStringLiteral("StokMevcudu"));
    onHand_->setReadOnly(true);
    onHand_->setAlignment(Qt::AlignRight);
    auto* onHandRow = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(onHandRow);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(new QLabel(QStringLiteral("Stok Mevcudu"), onHandRow));
    rowLayout->addWidget(onHand_);
    rowLayout->addStretch();
    if (auto* column = qobject_cast<QBoxLayout*>(layout()))
        column->insertWidget(column->count() - 1, onHandRow);
    ui::connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) { lineChanged(current.row()); });
}

bool OrchardIntakeForm::lineLocked(int row) const {
    if (editor_->login().role != QLatin1String("N") || row < 0 || row >= int(editor_->lines().size()))
        return false;
    const documents::DocRow& line = editor_->lines()[std::size_t(row)];
    return line.num("TLTEMP") != 0 || line.num("MIKTARTEMP") != 0 || !line.isEmpty("MALKODUTEMP");
}

void OrchardIntakeForm::lineChanged(int row) {
    grid()->setEditTriggers(lineLocked(row)
                                ? QAbstractItemView::NoEditTriggers
                                : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed);
    onHand_->clear();
    if (row < 0 || row >= int(editor_->lines().size()))
        return;
    const QString code = editor_->lines()[std::size_t(row)].text("MALKODU");
    if (code.isEmpty())
        return;
    try {
        const QVariant onHand = editor_->database().scalar(
            QStringLiteral("SELECT MEVCUT FROM stok WHERE SIRKOD = ? AND KODU = ?"),
            {editor_->login().company, code});
        if (!onHand.isNull())
            onHand_->setText(format::formatMask(onHand.toDouble(), QStringLiteral("###,##0.##")));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

bool OrchardIntakeForm::lineEntryGuard() {
    const int row = grid()->currentIndex().row();
    if (lineLocked(row)) {
        lineChanged(row);
        return true;
    }
    return DocumentEditorForm::lineEntryGuard();
}

OrchardIntakeEditor& OrchardIntakeForm::intake() {
    return static_cast<OrchardIntakeEditor&>(*editor_);
}

std::vector<std::pair<QVariant, QString>> OrchardIntakeForm::lookupItems(
    const documents::HeaderField& field) {
    if (field.column != kContractColumn)
        return DocumentEditorForm::lookupItems(field);
    std::vector<std::pair<QVariant, QString>> items;
    try {
        for (const QVariantMap& row : intake().producerContracts())
            items.emplace_back(row.value(QStringLiteral("SOZLESMENO")),
                               row.value(QStringLiteral("SOZLESMEADI")).toString());
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    return items;
}

void OrchardIntakeForm::showDocument() {
    DocumentEditorForm::showDocument();
    refillLookup(kContractColumn);
}

void OrchardIntakeForm::accountEnterStep() {
    try {
        // An empty producer still writes the header of a slip never saved.
        if (editor_->header().isEmpty("FIRKOD") && !editor_->isLoaded()) {
            editor_->headerUpsert();
            showHeaderField(QStringLiteral("FISNO"));
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    DocumentEditorForm::accountEnterStep();
    refillLookup(kContractColumn);
}

void OrchardIntakeForm::headerUpsertStep() {
    documents::DocRow& header = editor_->header();
    try {
        if (header.isEmpty("FATNO")) {
            header.set("FATNO", intake().proposedPrintedNumber());
            showHeaderField(QStringLiteral("FATNO"));
        }
        if (const auto used = intake().usedPrintedNumber(header.num("FATNO"))) {
            ctx_.prompter().information(*used);
            header.set("FATNO", QVariant());
            showHeaderField(QStringLiteral("FATNO"));
            focusHeader(QStringLiteral("FATNO"));
            return;
        }
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
        return;
    }
    showFooter();
}

void OrchardIntakeForm::slipDeleteStep() {
    if (editor_->header().num("IPTAL") == 1) {
        ctx_.prompter().information(QStringLiteral("İptal edilmiş Fiş üzerinde silme işlemi yapamazsınız!"));
        return;
    }
    DocumentEditorForm::slipDeleteStep();
}

bool OrchardIntakeForm::gridKey(const QKeyEvent& event) {
    const QModelIndex at = grid()->currentIndex();
    if (event.key() == Qt::Key_F11 && at.isValid() &&
        linesModel()->column(at.column()).field == QLatin1String("SANDIKKODU")) {
        if (!lineLocked(at.row()))
            packagingPickStep(at.row());
        return true;
    }
    return DocumentEditorForm::gridKey(event);
}

void OrchardIntakeForm::codePickStep(int row, bool) {
    DocumentEditorForm::codePickStep(row, false);
}

void OrchardIntakeForm::packagingPickStep(int row) {
    const auto picked = ctx_.pickers().pick(QStringLiteral("Tstoklist"), {});
    if (!picked)
        return;
    const QString code = picked->value(QStringLiteral("KODU")).toString().trimmed();
    bool number = false;
    const double packaging = code.toDouble(&number);
    if (!number || packaging != std::trunc(packaging)) {
        ctx_.prompter().information(QStringLiteral("Ambalaj Kodu Sayısal Olmalıdır"));
        return;
    }
    try {
        const auto card = documents::findStockCard(editor_->database(), editor_->login().company, code);
        documents::DocRow& line = editor_->lines()[std::size_t(row)];
        line.set("SANDIKKODU", packaging);
        line.set("SANDIKADI", picked->value(QStringLiteral("ADI")));
        line.set("DARALI", card ? card->value(QStringLiteral("NETAGIRLIK")).toDouble() : 0.0);
        editor_->lineLookupCell(row, QStringLiteral("SANDIKKODU"));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    linesModel()->rowChanged(row);
    showFooter();
    grid()->setCurrentIndex(
        linesModel()->index(row, linesModel()->columnOf(QStringLiteral("SANDIKKODU")) + 1));
}

void registerOrchardIntake(session::FormRegistry& registry) {
    registry.registerForm<session::UGFatura_>(
        QString::fromLatin1(kOrchardIntakeClass),
        [](session::FormContext& ctx, const session::UGFatura_* request) -> QWidget* {
            session::UGFatura_ open = session::orEmpty(request);
            open.FISTUR = 200;
            const auto& login = ctx.sirketBilgileri();
            const QDate workDate = format::parseDate(login.WorkDate).value_or(ctx.clock().today());
            documents::EditorLogin who{login.SIRKOD,      login.UserCode, login.PARA,
                                       workDate,          login.UserName, login.YETKI,
                                       login.CompanyName, login.DONEM,    login.DONEMKODU};
            auto editor = std::make_unique<OrchardIntakeEditor>(*ctx.database(), who, ctx.prompter());
            return new OrchardIntakeForm(ctx, std::move(editor), open);
        });
}

}  // namespace zitra::orchard
