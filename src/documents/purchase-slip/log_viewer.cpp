#include "documents/purchase-slip/log_viewer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include "browse/browser_widget.h"
#include "browse/grid_summary.h"
#include "db/database.h"
#include "session/form_context.h"
#include "session/form_registry.h"
#include "text/source_text.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::documents {

namespace {

using text::s;

class LogViewer : public QWidget {
  public:
    explicit LogViewer(session::FormContext& ctx) : ctx_(ctx) {
        setObjectName(QString::fromLatin1(kLogViewerClass));
        setWindowTitle(s("Stok Kartı ve Alış Faturası Log Bilgisi"));
        setAttribute(Qt::WA_DeleteOnClose);
        const browse::BrowseDeclaration list = logViewerList();
        const QString& company = ctx.sirketBilgileri().SIRKOD;
        browser_ = new browse::BrowserWidget(list, *ctx.database(), company);
        // The list has no search of its own: the grid finds a typed text by itself.
        browser_->searchEdit()->hide();
        if (auto* kinds = browser_->findChild<QComboBox*>(s("kr")))
            kinds->hide();
        browser_->grid()->setObjectName(s("cxGrid1"));
        footer_ =
            new browse::GridSummary(logViewerSums(), list.columns, browse::GridSummary::Grouping::ByColumn);
        footer_->setObjectName(s("footer"));
        totalsStatement_ = browse::summaryStatement(list, company, browse::openingQuery(list), std::nullopt,
                                                    logViewerSums());
        ui::Column{browser_, footer_}.attachTo(this);
        // The groups are those of the rows read so far, and grow as the grid scrolls down to more.
        QAbstractItemModel* rows = browser_->grid()->model();
        ui::connect(rows, &QAbstractItemModel::modelReset, this, [this] { groupListedRows(); });
        ui::connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { groupListedRows(); });
        browser_->showOpeningRows();
        // The footer counts every row of the company in one statement, once the first page shows.
        ui::singleShot(0, this, [this] { showTotals(); });
    }

  private:
    void groupListedRows() {
        std::vector<QVariantMap> listed;
        const int count = browser_->grid()->model()->rowCount();
        listed.reserve(std::size_t(count));
        for (int row = 0; row < count; ++row) listed.push_back(browser_->listedRow(row));
        footer_->setRows(listed, totals_);
    }

    void showTotals() {
        try {
            const std::vector<QVariantMap> figures =
                ctx_.database()->rows(totalsStatement_.sql, totalsStatement_.params);
            totals_ = browse::summaryTextsOfFigures(figures.empty() ? QVariantMap{} : figures.front(),
                                                    logViewerSums());
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
            return;
        }
        groupListedRows();
    }

    session::FormContext& ctx_;
    browse::BrowserWidget* browser_ = nullptr;
    browse::GridSummary* footer_ = nullptr;
    browse::Statement totalsStatement_;
    QStringList totals_;
};

}  // namespace

browse::BrowseDeclaration logViewerList() {
    browse::BrowseDeclaration list;
    list.table = s("log");
    list.columns = {{"TARIH", s("Tarih")}, {"SAAT", s("Saat")},         {"EKRAN", s("Ekran")},
                    {"DURUM", s("Durum")}, {"ACIKLAMA", s("Açıklama")}, {"KULLANICI", s("Kullanıcı")}};
    list.fields = {"SIRKOD", "TARIH", "SAAT", "EKRAN", "DURUM", "ACIKLAMA", "KULLANICI"};
    // The table has no key of its own: the rows are ordered by every column, so pages neither repeat nor
    // skip a row that differs from its neighbours.
    list.keyColumns = {"TARIH", "SAAT", "EKRAN", "DURUM", "KULLANICI", "ACIKLAMA"};
    return list;
}

QList<browse::SummaryCell> logViewerSums() {
    return {{"TARIH", browse::SummaryCell::Kind::Count, {}}};
}

void registerLogViewer(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kLogViewerClass),
        [](session::FormContext& ctx) -> QWidget* { return new LogViewer(ctx); },
        session::Opening::Maximised);
}

}  // namespace zitra::documents
