/*
 * Lists the document lines that name one service, with the sums of both sides below. The button
 * runs list(), which asks the callback for the card's present code, has serviceMovements read the
 * lines and hands the rows to the summary and the grid. Nothing is read while the page is built,
 * so the list stays empty until list() runs and shows later changes only when it runs again.
 */
#include "documents/service-invoice/service_movements.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

#include "browse/grid_summary.h"
#include "browse/rows_model.h"
#include "db/db_error.h"
#include "format/date_text.h"
#include "format/masks.h"
#include "session/prompter.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

struct Operation {
    double type;
    const char* name;
    bool entry;
};

// The operation of each listed document type and the side its line total stands on.
const Operation* operationOf(double type) {
    // The types are small whole numbers held as double, so the exact comparison below finds them.
    static const Operation operations[] = {{110, "ALINAN HİZMET", true},
                                           {120, "VERILEN HİZMET", false},
                                           {125, "BANKA ALINAN HİZMET", true},
                                           {10, "ALINAN HİZMET ALIŞ FATURASI", true},
                                           {20, "VERILEN HİZMET SATIŞ FATURASI", false}};
    for (const Operation& operation : operations)
        if (operation.type == type)
            return &operation;
    return nullptr;
}

}  // namespace

std::vector<ServiceMovement> serviceMovements(db::Database& db, const QString& company, const QString& code) {
    std::vector<ServiceMovement> movements;
    for (const QVariantMap& row : db.rows(
             QStringLiteral("SELECT FISNO, FISTAR, FISTUR, TOPLAMSATIRTUTARI, FIRMAADI, ACIKLAMA FROM stkdet "
                            "WHERE SIRKOD = ? AND MALKODU = ? AND %1 ORDER BY FISTAR, FISTUR, FISNO, SIRA")
                 .arg(QString::fromLatin1(kServiceLinesCondition)),
             {company, code})) {
        // The query's condition admits the same five types as the table of operations. A type
        // added to the condition alone would be left out of the list here without a message.
        const Operation* operation = operationOf(row.value(QStringLiteral("FISTUR")).toDouble());
        if (!operation)
            continue;
        ServiceMovement movement;
        movement.documentNumber = row.value(QStringLiteral("FISNO")).toDouble();
        movement.date = row.value(QStringLiteral("FISTAR")).toDate();
        movement.operation = QString::fromUtf8(operation->name);
        // The total goes to one side and the other keeps its 0: a line of 200 gives entry 200 and
        // exit 0 in a document of type 110, exit 200 and entry 0 in one of type 120.
        const double total = row.value(QStringLiteral("TOPLAMSATIRTUTARI")).toDouble();
        (operation->entry ? movement.entry : movement.exit) = total;
        movement.account = row.value(QStringLiteral("FIRMAADI")).toString();
        movement.description = row.value(QStringLiteral("ACIKLAMA")).toString();
        movements.push_back(std::move(movement));
    }
    return movements;
}

ServiceMovementsPage::ServiceMovementsPage(db::Database& db, session::Prompter& prompter, QString company,
                                           std::function<QString()> code, QWidget* parent)
    : QWidget(parent), db_(db), prompter_(prompter), company_(std::move(company)), code_(std::move(code)) {
    const QString& amount = format::kAmountMask;
    // Built before the model and the summary, which both take their columns from it. The column
    // names must match the keys of the rows list() makes.
    columns_ = std::make_unique<browse::BrowseDeclaration>();
    columns_->columns = {{"BELGENO", "Belge No", {}},       {"TARIH", "Tarih", {}},
                         {"ISLEM", "İşlem Türü", {}},       {"CIKIS", "Çıkış Tutarı", amount},
                         {"GIRIS", "Giriş Tutarı", amount}, {"FIRMA", "Cari Hesap", {}},
                         {"ACIKLAMA", "Açıklama", {}}};
    auto* run = new QPushButton(QStringLiteral("Hareketleri Listele"), this);
    run->setObjectName(QStringLiteral("listMovements"));
    ui::connect(run, &QPushButton::clicked, this, [this] { list(); });
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("movementGrid"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    model_ = new browse::RowsModel(*columns_, grid_);
    grid_->setModel(model_);
    sums_ = new browse::GridSummary({{"CIKIS", browse::SummaryCell::Kind::Sum, amount},
                                     {"GIRIS", browse::SummaryCell::Kind::Sum, amount}},
                                    columns_->columns, browse::GridSummary::Grouping::Off, this);
    ui::Column{run, grid_, sums_}.attachTo(this);
}

// Defined here because the header only declares BrowseDeclaration, and the unique_ptr needs the
// complete type to delete it.
ServiceMovementsPage::~ServiceMovementsPage() = default;

void ServiceMovementsPage::list() {
    std::vector<ServiceMovement> movements;
    try {
        // A card without a code has no lines to look for: the query is skipped, and the empty list
        // clears the grid and the sums. A failed read returns earlier and leaves the former list
        // standing.
        if (const QString code = code_(); !code.isEmpty())
            movements = serviceMovements(db_, company_, code);
    } catch (const db::DbError& error) {
        prompter_.error(error.message());
        return;
    }
    std::vector<QVariantMap> rows;
    for (const ServiceMovement& m : movements)
        rows.push_back({{"BELGENO", m.documentNumber},
                        {"TARIH", format::formatDate(m.date)},
                        {"ISLEM", m.operation},
                        {"CIKIS", m.exit == 0 ? QVariant() : QVariant(m.exit)},
                        {"GIRIS", m.entry == 0 ? QVariant() : QVariant(m.entry)},
                        {"FIRMA", m.account},
                        {"ACIKLAMA", m.description}});
    // The summary takes its rows first, because the next line moves them into the model.
    sums_->setRows(rows);
    model_->setRows(std::move(rows));
    // The cursor on the latest line.
    if (!model_->rows().empty())
        grid_->setCurrentIndex(model_->index(static_cast<int>(model_->rows().size()) - 1, 0));
}

}  // namespace zitra::documents
