/*
 * Shows the companies in a grid and lets the user pick one by row or by typing the start of its
 * name. The grid works on a proxy that hides columns, while searches and the result read the
 * shared model directly. Row numbers are passed between the two without mapping, so both must keep
 * the same row order.
 */
#include "shell/firma_listesi.h"

#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>

#include "shell/grid_helpers.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::shell {

namespace {

// The company list shows only the code and the name, under the window's own captions, without touching the
// shared model the other windows bind to.
class CodeAndName : public QSortFilterProxyModel {
  public:
    // `code` and `name` are column numbers of the source model, not of the proxy. A column that
    // was not found arrives as -1 and matches nothing, so it is simply not shown.
    CodeAndName(int code, int name, QObject* parent)
        : QSortFilterProxyModel(parent), code_(code), name_(name) {}

    // The two columns keep the table's order, code first.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return section == 0 ? QStringLiteral("Şirket Kodu") : QStringLiteral("Şirket Adı");
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

  protected:
    bool filterAcceptsColumn(int column, const QModelIndex&) const override {
        return column == code_ || column == name_;
    }

  private:
    int code_;
    int name_;
};

// Finds a column by its header text, which in the source model has to be the field name; the
// captions the user sees exist only in the proxy.
int headerColumn(const QAbstractItemModel* model, const QString& name) {
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->headerData(c, Qt::Horizontal).toString() == name)
            return c;
    }
    return -1;
}

}  // namespace

Tfirma_listesi::Tfirma_listesi(QAbstractItemModel* companies, QWidget* parent)
    : QDialog(parent), companies_(companies) {
    setObjectName(QStringLiteral("firma_listesi"));
    setWindowTitle(QStringLiteral("Firma Listesi"));
    // The column numbers are taken once, so the company model must already have its headers when
    // the window is built.
    auto* proxy = new CodeAndName(column("SIRKOD"), column("ADI"), this);
    proxy->setSourceModel(companies_);
    grid_ = readOnlyGrid(proxy, QStringLiteral("DBGrid1"));
    chooseOnEnterOrDoubleClick(grid_, [this] { accept(); });
    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("Edit1"));
    ui::connect(name_, &QLineEdit::textChanged, this, &Tfirma_listesi::findName);
    using namespace ui;
    Column{grid_, Form{"Şirket Adı", name_}}.attachTo(this);
    resize(420, 320);
}

int Tfirma_listesi::column(const char* name) const {
    return headerColumn(companies_, QString::fromUtf8(name));
}

void Tfirma_listesi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    focusGrid(grid_);
}

void Tfirma_listesi::findName(const QString& text) {
    const int nameColumn = column("ADI");
    for (int row = 0; row < companies_->rowCount(); ++row) {
        // Empty text matches the first row, so clearing the field goes back to the top. Without a
        // match the grid stays where it was.
        if (companies_->index(row, nameColumn).data().toString().startsWith(text, Qt::CaseSensitive)) {
            grid_->setCurrentIndex(grid_->model()->index(row, 0));
            return;
        }
    }
}

QString Tfirma_listesi::currentCompany() const {
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return {};
    // SIRKOD is read from the source by its own column number, as the proxy numbers its columns
    // anew.
    return companies_->index(current.row(), column("SIRKOD")).data().toString();
}

}  // namespace zitra::shell
