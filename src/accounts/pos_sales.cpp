/*
 * Lists a company's retail slips for a span of dates in a read-only grid with totals under it, and
 * lets the user find one by number, open it for viewing or send the grid to a file. The two date
 * boxes feed the query at the end, and its rows go to the footer and then to the grid's model.
 * Search and viewing go back to those same rows by position, so a grid row and a model row must
 * keep the same index. A failed read is told and changes nothing on screen.
 */
#include "accounts/pos_sales.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>

#include "accounts/account_classes.h"
#include "accounts/grid_file_export.h"
#include "browse/grid_summary.h"
#include "browse/keyed_actions.h"
#include "browse/rows_model.h"
#include "code_forms/code_form_parts.h"
#include "format/number_text.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

using text::s;

const QString kSalesExportName = QStringLiteral("POS KASA SATIŞLARI");

// Field names here must match the names the query gives its columns, aliases included: "bankaadi"
// and "ISLEMTURU" exist only as AS names there. The plain field list is filled from the columns,
// so the two cannot drift apart.
browse::BrowseDeclaration salesColumns() {
    const QString mask = s("###,##0.#0");
    browse::BrowseDeclaration list;
    list.columns = {{"FISTAR", s("Tarih"), {}},         {"bankaadi", s("KDV Durumu"), {}},
                    {"MUHKODU", s("Saat"), {}},         {"VADETAR", s("Vade Tarihi"), {}},
                    {"FISNO", s("İşlem No"), {}},       {"FATNO", s("Fatura No"), {}},
                    {"IRSNO", s("K.Fiş No"), {}},       {"ISLEMTURU", s("İşleme Türü"), {}},
                    {"FIRKOD", s("Cari Kodu"), {}},     {"FIRMAADI", s("Cari Hesap Ünvanı"), {}},
                    {"GENTUT", s("Tutar"), mask},       {"ACIKLAMA", s("Açıklama"), {}},
                    {"DOVIZTURU", s("Döviz Türü"), {}}, {"DOVIZTUTAR", s("Döv.Tutar"), mask},
                    {"DOVIZKUR", s("Döv.Kur"), mask},   {"ODMTURU", s("Ödeme Türü"), {}},
                    {"USER", s("Kullanıcı"), {}}};
    for (const browse::BrowseColumn& column : list.columns) list.fields << column.field;
    return list;
}

class PosSalesList : public browse::KeyedWindow {
  public:
    explicit PosSalesList(session::FormContext& ctx) : ctx_(ctx), list_(salesColumns()) {
        setObjectName(QString::fromLatin1(kPosSalesClass));
        setWindowTitle(s("POS KASA SATIŞLARI"));
        setAttribute(Qt::WA_DeleteOnClose);
        setContextMenuPolicy(Qt::ActionsContextMenu);

        // Both boxes start on the same day, so the first read covers that one day.
        const QDate today = ctx_.clock().today();
        from_ = new ui::DateBox(today);
        from_->setObjectName(s("tarih1"));
        to_ = new ui::DateBox(today);
        to_->setObjectName(s("tarih2"));
        session::tellRefusedDates(ctx_.prompter(), {from_, to_});
        auto* listButton = new QPushButton(s("Listele"));
        listButton->setObjectName(s("Listele"));
        listButton->setAutoDefault(false);
        search_ = new QLineEdit;
        search_->setObjectName(s("FaturaNo"));
        // At most 15 digits: a double holds each whole number of that length exactly, which the ==
        // in findNumber relies on.
        search_->setValidator(new QRegularExpressionValidator(QRegularExpression(s("\\d{0,15}")), search_));
        search_->installEventFilter(this);
        auto* closeButton = new QPushButton(s("Çıkış  Esc"));
        closeButton->setObjectName(s("Cikis"));
        closeButton->setAutoDefault(false);

        model_ = new browse::RowsModel(list_, this);
        grid_ = new QTableView;
        grid_->setObjectName(s("cxGrid1"));
        grid_->setModel(model_);
        ui::makeReadOnlyRowGrid(grid_);
        const QString mask = s("###,##0.#0");
        // The footer counts slips under FISNO and sums the two amount columns, with the same mask
        // as the cells above them.
        footer_ = new browse::GridSummary({{s("FISNO"), browse::SummaryCell::Kind::Count, {}},
                                           {s("GENTUT"), browse::SummaryCell::Kind::Sum, mask},
                                           {s("DOVIZTUTAR"), browse::SummaryCell::Kind::Sum, mask}},
                                          list_.columns, browse::GridSummary::Grouping::ByColumn);
        footer_->setObjectName(s("footer"));

        using namespace ui;
        Column{Row{Group{s("Tarih Aralığı"), {Row{from_, to_}}}, listButton,
                   Group{s("Aranacak Fatura  No"), {search_}}, st, closeButton},
               grid_, footer_}
            .attachTo(this);

        ui::connect(listButton, &QPushButton::clicked, this, [this] { list(); });
        ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
        // The search runs at each change of the text, not on Enter. Typing 123 looks for 1, then
        // 12, then 123; if slip 12 exists and 123 does not, the cursor stays on 12.
        ui::connect(search_, &QLineEdit::textChanged, this, [this] { findNumber(); });

        // Whether the slip form is registered is asked once, as the window is built.
        browse::addKeyedAction(
            this, s("İncele"), s("Incele"), Qt::CTRL | Qt::Key_I, [this] { view(); },
            ctx_.forms().isRegistered(QString::fromLatin1(kRetailSlipClass)));
        browse::addKeyedAction(this, s("Excele Dosya Aktar"), s("ExcelAktar"), {},
                               [this] { code_forms::exportToSpreadsheet(ctx_, *grid_, kSalesExportName); });
        browse::addKeyedAction(this, s("TXT Dosya Aktar"), s("TxtAktar"), {}, [this] {
            exportGridToFile(ctx_, *grid_, kSalesExportName, GridFileKind::Text);
        });
        browse::addKeyedAction(this, s("HTML Dosya  Aktar"), s("HtmlAktar"), {}, [this] {
            exportGridToFile(ctx_, *grid_, kSalesExportName, GridFileKind::Html);
        });
        browse::addKeyedAction(this, s("Yenile/Güncelle"), s("Yenile"), {}, [this] { read(); });
        browse::addKeyedAction(this, s("Çıkış"), s("CikisMenu"), Qt::Key_Escape, [this] { close(); });

        // The rows must be in before the cursor is placed. They come by date and number, so the
        // last row is the latest slip; an empty list gets no current row.
        read();
        if (model_->rowCount() > 0)
            grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
        grid_->setFocus();
    }

    const std::vector<QVariantMap>& rows() const { return model_->rows(); }

  protected:
    // Enter in the search box only moves the focus to the grid, where the text change has already
    // placed the cursor, and goes no further. Exceptions end here because they must not pass
    // through Qt's event delivery.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        if (watched == search_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                grid_->setFocus();
                return true;
            }
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // With either date invalid the grid keeps the rows it has.
    void list() {
        if (from_->date().isValid() && to_->date().isValid())
            read();
    }

    // The query finishes before the footer or the model is touched, so after a failure the old
    // rows and their totals still belong together.
    void read() {
        try {
            auto rows =
                posRegisterSales(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, from_->date(), to_->date());
            // The footer comes first because the next line moves the rows away; the other way
            // round it would total a moved-from vector.
            footer_->setRows(rows);
            model_->setRows(std::move(rows));
        } catch (const db::DbError& error) {
            ctx_.prompter().error(error.message());
        }
    }

    // Moves to the first slip with exactly the typed number; no such slip leaves the cursor where it is.
    void findNumber() {
        const QString typed = search_->text().trimmed();
        if (typed.isEmpty())
            return;
        const double number = format::parseNumber(typed).value_or(0);
        // Rows are in date order, so of several slips with one number the earliest is taken. An
        // empty FATNO reads as 0, so typing 0 finds such a slip.
        const auto& rows = model_->rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].value(s("FATNO")).toDouble() == number) {
                grid_->setCurrentIndex(model_->index(static_cast<int>(i), 0));
                return;
            }
        }
    }

    void view() {
        const QModelIndex current = grid_->currentIndex();
        // An empty grid, or one without a cursor, has no valid index.
        if (!current.isValid() || current.row() >= static_cast<int>(model_->rows().size()))
            return;
        const QVariantMap& row = model_->rows()[static_cast<std::size_t>(current.row())];
        if (row.value(s("FISTUR")).toDouble() != kRetailSlipType)
            return;
        session::UGFatura_ request;
        request.OpenExisting = true;
        request.FISNO = row.value(s("FISNO")).toDouble();
        request.FISTUR = kRetailSlipType;
        request.FATNO = row.value(s("FATNO")).toDouble();
        request.FISTAR = row.value(s("FISTAR")).toDate();
        request.FIRKOD = row.value(s("FIRKOD")).toDouble();
        request.FIRMAADI = row.value(s("FIRMAADI")).toString();
        // The slip opens for reading: it cannot be saved, deleted or cancelled from here.
        request.ViewOnly = true;
        // The request travels as std::any, so the receiver has to cast it to exactly this type.
        ctx_.forms().open(QString::fromLatin1(kRetailSlipClass), std::any(request));
    }

    // Held by reference: the context must outlive the window.
    session::FormContext& ctx_;
    browse::BrowseDeclaration list_;
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QLineEdit* search_ = nullptr;
    QTableView* grid_ = nullptr;
    browse::RowsModel* model_ = nullptr;
    browse::GridSummary* footer_ = nullptr;
};

}  // namespace

std::vector<QVariantMap> posRegisterSales(db::Database& db, const QString& company, const QDate& from,
                                          const QDate& to) {
    // The values bind to the question marks by position. A NULL account or receipt number fails
    // its "> 0" test and drops the slip, and a `from` later than `to` gives no rows. The join
    // expects one fistur row per FISKODU: two would list a slip twice and count it twice in the
    // totals.
    return db.rows(
        QStringLiteral(
            "SELECT s.SIRKOD, s.FISTUR, s.FISNO, s.FISTAR, s.FIRKOD, s.FIRMAADI, s.GENTUT, s.USER, "
            "s.VADETAR, "
            "s.DOVIZTURU, s.DOVIZTUTAR, s.DOVIZKUR, s.FATNO, s.ODMTURU, s.ACIKLAMA, s.IRSNO, s.MUHKODU, "
            "s.Bankaadi AS bankaadi, t.ADI AS ISLEMTURU FROM stkfis s LEFT JOIN fistur t ON t.FISKODU = "
            "s.FISTUR "
            "WHERE s.SIRKOD = ? AND s.FISTUR = ? AND s.FIRKOD > 0 AND s.IRSNO > 0 AND s.FISTAR BETWEEN ? AND "
            "? "
            "ORDER BY s.FISTAR, s.FISNO"),
        {company, kRetailSlipType, from, to});
}

void registerPosSalesList(session::FormRegistry& registry) {
    // The new window has no parent; WA_DeleteOnClose frees it when it is closed.
    registry.registerForm(QString::fromLatin1(kPosSalesClass),
                          [](session::FormContext& ctx) { return new PosSalesList(ctx); });
}

}  // namespace zitra::accounts
