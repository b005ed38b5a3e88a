/*
 * Shows one account's movements and instalments beneath a searchable list of accounts. A click or
 * an arrow key in that list runs list(), which reads the movement lines, stores the remaining
 * instalment amounts anew and then fills the summary boxes, the months and the full instalment
 * list. Editing the search text blanks everything below until an account is picked again. The
 * current row of the account list is the one shared state: commands look it up when they run
 * instead of keeping a code of their own. From a line the window opens the document behind it, and
 * the listed lines can be printed as a statement.
 */
#include "accounts/tracking_window.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QButtonGroup>
#include <QColor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "accounts/account_classes.h"
#include "accounts/account_search_keys.h"
#include "accounts/account_tracking.h"
#include "accounts/amount_field.h"
#include "accounts/instalment_panel.h"
#include "accounts/listing_model.h"
#include "accounts/tracking_drilldown.h"
#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "format/date_text.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "report/handed_sources.h"
#include "report/report.h"
#include "report_form/rows_dataset.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

using format::kAmountMask;

// The footer under an instalment grid: the sums of its amounts.
QString footerText(const std::vector<QVariantMap>& rows, const char* feeField) {
    // A missing or non-numeric field counts as 0, so no rows give four zeros. Rows with
    // SENETTUTARI 100 and 50, ODENEN 100 and 20, KALAN 0 and 30 give 150 for instalments, 120
    // collected and 30 remaining. feeField is a parameter because the month rows carry the fee as
    // VADEFARKI and the single instalments carry it as DOVIZTUTAR.
    double amount = 0, collected = 0, fee = 0, remaining = 0;
    for (const QVariantMap& row : rows) {
        amount += row.value(QStringLiteral("SENETTUTARI")).toDouble();
        collected += row.value(QStringLiteral("ODENEN")).toDouble();
        fee += row.value(QString::fromLatin1(feeField)).toDouble();
        remaining += row.value(QStringLiteral("KALAN")).toDouble();
    }
    // The four texts go into one arg() call, which fills the markers in a single pass, so the
    // content of one value cannot be taken for a marker of the next.
    const auto shown = [](double value) { return format::formatMask(value, kAmountMask); };
    return QStringLiteral("Taksit Tutarı: %1   Tahsilat: %2   Vade Farkı: %3   Kalan: %4")
        .arg(shown(amount), shown(collected), shown(fee), shown(remaining));
}

const QString kStatementTemplate = QStringLiteral("WRAPOR\\carihesapekstresi.prt");

// What the statement print hands its template: the lines listed and the account's header.
report::DataSources statementSources(const std::vector<QVariantMap>& lines, const QVariantMap& header) {
    // The template finds its data by these two names. DETAY has one row per movement line, while
    // raporozeti has exactly one row, the header. The column names are passed apart from the rows,
    // so the datasets have their fields even when there is nothing listed.
    report::DataSources data;
    data.add(QStringLiteral("DETAY"), std::make_shared<report_form::RowsDataset>(trackingFields(), lines));
    data.add(QStringLiteral("raporozeti"), std::make_shared<report_form::RowsDataset>(
                                               QStringList{"SIRKET", "BASLANGICTARIHI", "BITISTARIHI",
                                                           "CARIHESAPADI", "CARIKODU", "YETKILI", "TELEFONU"},
                                               std::vector<QVariantMap>{header}));
    return data;
}

// `fields` is wider than `columns`: SIRKOD, KEFILKODU and the guarantor's telephones are declared
// without a grid column. The window reads FIRKOD, FIRMAADI, YETKILI and TELEFON1 by name from the
// listed row, so these have to stay in `fields` whatever the grid shows.
browse::BrowseDeclaration accountList() {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("firma");
    list.fields = {"SIRKOD",      "FIRKOD",     "FIRMAADI",     "YETKILI",      "ADRES1",    "EMAIL",
                   "WEB",         "TELEFON1",   "TELEFON2",     "FAX",          "VDAIRE",    "VNO",
                   "SEMT",        "ILCE",       "SEHIR",        "ULKE",         "KEFILKODU", "KEFILUNVANI",
                   "KEFILADRESI", "KEFILSEHIR", "KEFILTELEFON", "KEFILTELEFON1"};
    list.keyColumns = {QStringLiteral("FIRKOD")};
    list.columns = {{"FIRKOD", "Cari Kodu", {}},
                    {"FIRMAADI", "Cari Hesap Ünvanı", {}},
                    {"ADRES1", "Adres", {}},
                    {"TELEFON2", "Telefon ", {}},
                    {"TELEFON1", "Telefon", {}},
                    {"SEMT", "Semt", {}},
                    {"ILCE", "İlçe", {}},
                    {"SEHIR", "Şehir", {}},
                    {"YETKILI", "Yetkili", {}},
                    {"EMAIL", "E-Mail", {}},
                    {"WEB", "Web", {}},
                    {"FAX", "Fax", {}},
                    {"VDAIRE", "Vergi Dairesi", {}},
                    {"VNO", "Vergi No", {}},
                    {"ULKE", "Ülke", {}},
                    {"KEFILUNVANI", "Kefil Adı", {}},
                    {"KEFILADRESI", "Kefil Adres", {}},
                    {"KEFILSEHIR", "Kefil Şehir", {}}};
    // Applies to the rows shown on opening, sorted by title through openingOrder.
    list.openingCondition = QStringLiteral("`DURUMU` = 'Aktif'");
    list.openingOrder = QStringLiteral("FIRMAADI");
    // Searches find passive accounts too.
    list.searchKeys = accountSearchKeys();
    list.searchKinds = {{QStringLiteral("Cari  Ünvana Göre"), QStringLiteral("FIRMAADI"), {}},
                        {QStringLiteral("Cari  Koduna Göre"), QStringLiteral("FIRKOD"), {}, true},
                        {QStringLiteral("Cari  Adrese  Göre"), QStringLiteral("ADRES1"), {}},
                        {QStringLiteral("Cari  Şehir'e   Göre"), QStringLiteral("SEHIR"), {}},
                        {QStringLiteral("Cari  Yetkili Adına Göre"), QStringLiteral("YETKILI"), {}},
                        {QStringLiteral("Cari  Tel No'ya Göre"), QStringLiteral("TELEFON1"), {}}};
    return list;
}

// The window works on live data: it keeps no copy of the chosen account, and its models hold the
// rows of the last read. Whatever changes the account must therefore end in list() or
// clearLower(), or the lower grids would show figures that belong to another account.
class TrackingWindow : public browse::KeyedWindow, public report::HandsTemplates {
  public:
    // Both are held by reference, so the context and its database must outlive the window.
    // ctx.database() is dereferenced at once and must not be null here.
    explicit TrackingWindow(session::FormContext& ctx) : ctx_(ctx), db_(*ctx.database()) {
        setObjectName(QString::fromLatin1(kTrackingClass));
        setWindowTitle(QStringLiteral("Cari Hesap Takip"));
        // Closing destroys the window, so a pointer to it must not be used after close().
        setAttribute(Qt::WA_DeleteOnClose);
        // The actions added to the window further down double as its right-click menu.
        setContextMenuPolicy(Qt::ActionsContextMenu);

        accounts_ = new browse::BrowserWidget(accountList(), db_, company(), this);
        accounts_->setTypingPause(ctx.clock().typingPause());
        accounts_->grid()->setObjectName(QStringLiteral("DBGrid2"));
        accounts_->searchEdit()->setObjectName(QStringLiteral("Edit4"));
        // The mouse is served by the clicked signal, the arrow keys by eventFilter(); both end in
        // list().
        accounts_->grid()->installEventFilter(this);
        ui::connect(accounts_->grid(), &QTableView::clicked, this, [this] { list(); });
        // A new search text can put another account on the current row. Emptying the lower part at
        // once keeps the old account's lines and totals from standing under it.
        ui::connect(accounts_->searchEdit(), &QLineEdit::textChanged, this, [this] { clearLower(); });

        lines_ = new ListingModel({{"TARIH", "Tarih"},
                                   {"BELGENO", "Belge No"},
                                   {"FISNO", "Fiş No"},
                                   {"VADETARIHI", "Vade Tarihi"},
                                   {"ISLEMTURU", "İşlem"},
                                   {"ACIKLAMA", "Açıklama"},
                                   {"BORC", "Borç", true},
                                   {"ALACAK", "Alacak", true},
                                   {"BAKIYE", "Bakiye", true},
                                   {"DURUM", "(B/A)"},
                                   {"DBORC", "Döv.Borç", true, true},
                                   {"DALACAK", "Döv.Alacak", true, true},
                                   {"DBAKIYE", "Döv.Bakiye", true, true},
                                   {"DTURU", "Döv.Türü", false, true},
                                   {"TURU", "Türü", false, true},
                                   {"BNO", "Belge", false, true},
                                   {"SIRA", "Sıra", false, true},
                                   {"SAAT", "Saat", false, true},
                                   {"DNO", "Belge 1", false, true},
                                   {"ISARET", "İşaret", false, true}},
                                  true, this);
        linesGrid_ = makeListingGrid(QStringLiteral("DBGrid1"), lines_, this);
        linesGrid_->installEventFilter(this);
        ui::connect(linesGrid_, &QTableView::doubleClicked, this, [this] { openLineDocument(); });

        // Has to run before the layout below, which places instalmentPanel_ in its second tab.
        buildInstalmentPanel();

        auto* print = new QPushButton(QStringLiteral("Detaylı Ekstre Yazdır"));
        print->setObjectName(QStringLiteral("yazdir"));
        ui::connect(print, &QPushButton::clicked, this, [this] { printStatement(); });
        auto* sale = new QPushButton(QStringLiteral("Satış-Tahsilat Girişi"));
        sale->setObjectName(QStringLiteral("suiButton2"));
        // startInstalmentSale() opens the form without asking whether it is registered. The test
        // is made here for the button and again for the Insert action, so both entries need it.
        sale->setEnabled(ctx_.forms().isRegistered(QString::fromLatin1(kInstalmentSaleClass)));
        ui::connect(sale, &QPushButton::clicked, this, [this] { startInstalmentSale(); });
        auto* closeButton = new QPushButton(QStringLiteral("Çıkış"));
        closeButton->setObjectName(QStringLiteral("kapat"));
        ui::connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

        ui::Column{
            accounts_,
            ui::Tabs{ui::Tab{"Cari Hesap Ekstresi", {linesGrid_}},
                     ui::Tab{"Kalan Taksitler", {instalmentPanel_}}}
                .named(QStringLiteral("sayfalar")),
            ui::Row{print, sale, ui::st, closeButton},
        }
            .attachTo(this);

        browse::addKeyedAction(
            this, QStringLiteral("Taksitli Satış--Tahsilat Girişi"), QStringLiteral("FormDizayn1"),
            Qt::Key_Insert, [this] { startInstalmentSale(); },
            ctx_.forms().isRegistered(QString::fromLatin1(kInstalmentSaleClass)));
        browse::addKeyedAction(
            this, QStringLiteral("Cari Hesap Kartı  Tanımı"), QStringLiteral("CariHesapKartTanm1"), {},
            [this] { ctx_.forms().open(QString::fromLatin1(kAccountCardClass)); },
            ctx_.forms().isRegistered(QString::fromLatin1(kAccountCardClass)));
        browse::addKeyedAction(this, QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape,
                               [this] { close(); });

        // Only the accounts are loaded on opening. The constructor does not call list(), which
        // would also write the recomputed remaining amounts to the database.
        accounts_->showOpeningRows();
        accounts_->searchEdit()->setFocus();
    }

    // Hands over the statement template with no lines and an empty header, through the same
    // function the print uses, so dataset and field names cannot drift apart between the two.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        return {report::handingOf(kStatementTemplate, statementSources({}, {}))};
    }

  protected:
    bool event(QEvent* event) override try {
        // The first activation is skipped because the constructor has just loaded the rows. This
        // handler refreshes the account list and does not itself read the movement lines or the
        // instalments again.
        if (event->type() == QEvent::WindowActivate) {
            // Back from a document opened from here: the list shows what was saved meanwhile.
            if (shownOnce_)
                accounts_->refresh();
            shownOnce_ = true;
        }
        return browse::KeyedWindow::event(event);
    } catch (...) {
        // Qt does not support exceptions passing through its event dispatch, so whatever is thrown
        // during handling ends here and the caller still gets a bool.
        return ui::toldHandlerError(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        // The release is used, not the press: by then the grid has handled the key and moved its
        // current row, so list() reads the account the user arrived at. On the press it would
        // still read the previous one.
        if (watched == accounts_->grid() && ui::isOwnKeyRelease(watched, event)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                list();
        } else if (watched == linesGrid_ && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                openLineDocument();
                // Returning true consumes the key, so the grid does not act on Enter as well.
                return true;
            }
        } else if (watched == summaryGrid_ &&
                   (ui::isOwnKeyRelease(watched, event) || event->type() == QEvent::MouseButtonRelease)) {
            showChosenMonth(true);
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    // The account every command works on; an empty list gives code 0.
    QVariantMap account() const {
        // Both tests are needed: there may be no current row, and an index may remain while the
        // model has no rows. The empty map returned then reads as code 0 and empty texts, so
        // callers need no null check.
        const int row = accounts_->currentIndex();
        if (row < 0 || accounts_->grid()->model()->rowCount() == 0)
            return {};
        return accounts_->listedRow(row);
    }
    double accountCode() const { return account().value(QStringLiteral("FIRKOD")).toDouble(); }

    void buildInstalmentPanel() {
        instalmentPanel_ = new QWidget(this);
        gecmis_ = amountField(QStringLiteral("gecmis"));
        gelen_ = amountField(QStringLiteral("gelen"));
        gelmemis_ = amountField(QStringLiteral("gelmemis"));
        toplam_ = amountField(QStringLiteral("taksittoplami"));

        openOnly_ = new QRadioButton(QStringLiteral("Kalan Taksitler"));
        openOnly_->setObjectName(QStringLiteral("kalanTaksitler"));
        // The panel starts with the open instalments. refreshMonths() reads this button on each
        // run; `every` needs no member because it is simply the state where this one is unchecked.
        openOnly_->setChecked(true);
        auto* every = new QRadioButton(QStringLiteral("Tüm Taksitler"));
        every->setObjectName(QStringLiteral("tumTaksitler"));
        auto* choice = new QButtonGroup(instalmentPanel_);
        choice->setObjectName(QStringLiteral("RadioGroup1"));
        choice->addButton(openOnly_);
        choice->addButton(every);
        // buttonClicked comes from the user's click and not from setChecked(), so building the
        // panel reads nothing. The choice only narrows the months, so refreshMonths() is enough
        // and the boxes with the overdue and due sums stay as they are.
        ui::connect(choice, &QButtonGroup::buttonClicked, this, [this] { refreshMonths(); });

        summary_ = new ListingModel({{"VADETAR", "Vade"},
                                     {"YIL", "Yıl"},
                                     {"AY", "Ay"},
                                     {"SENETTUTARI", "Taksit Tutarı", true},
                                     {"ODENEN", "Tahsilat", true},
                                     {"VADEFARKI", "Vade Farkı", true},
                                     {"KALAN", "Kalan", true}},
                                    false, this);
        // showChosenMonth() also reads FISTUR, FISNO and SIRA from these rows although they are
        // not columns here. The rows must carry them, or the matching line of the full list cannot
        // be found.
        month_ = new ListingModel({{"FISTAR", "Tarih"},
                                   {"VADETAR", "Vade"},
                                   {"DURUM", "Durum"},
                                   {"SENETTUTARI", "Taksit Tutarı", true},
                                   {"ODENEN", "Tahsilat", true},
                                   {"DOVIZTUTAR", "Vade Farkı", true},
                                   {"KALAN", "Kalan", true},
                                   {"TAHSILTARIHI", "Tah.Tarihi"},
                                   {"ACIKLAMA", "Açıklama"}},
                                  false, this);
        all_ = new ListingModel({{"SIRA", "Sıra"},
                                 {"FISTAR", "Tarih"},
                                 {"VADETAR", "Vade"},
                                 {"DURUM", "Durum"},
                                 {"TAHSILTARIHI", "Tah.Tarihi"},
                                 {"SENETTUTARI", "Taksit Tutarı", true},
                                 {"ODENEN", "Tahsilat", true},
                                 {"DOVIZTUTAR", "Vade Farkı", true},
                                 {"KALAN", "Kalan", true},
                                 {"ACIKLAMA", "Açıklama"}},
                                false, this);
        summaryGrid_ = makeListingGrid(QStringLiteral("cxGrid1"), summary_, instalmentPanel_);
        summaryGrid_->installEventFilter(this);
        summaryGrid_->viewport()->installEventFilter(this);
        monthGrid_ = makeListingGrid(QStringLiteral("cxGrid2"), month_, instalmentPanel_);
        allGrid_ = makeListingGrid(QStringLiteral("cxGrid3"), all_, instalmentPanel_);
        summaryFooter_ = new QLabel;
        summaryFooter_->setObjectName(QStringLiteral("ozetToplam"));
        monthFooter_ = new QLabel;
        monthFooter_->setObjectName(QStringLiteral("ayToplam"));
        allFooter_ = new QLabel;
        allFooter_->setObjectName(QStringLiteral("tumToplam"));

        ui::Column{
            ui::Row{ui::Group{"Taksit Özet",
                              {ui::Form{"Günü Geçmiş", gecmis_, ui::br, "Günü Gelen", gelen_, ui::br,
                                        "Günü Gelmemiş", gelmemis_, ui::br, "Taksit Toplamı", toplam_}}},
                    ui::Group{"Taksit Bilgisi", {ui::Column{openOnly_, every}}}, ui::st},
            ui::Tabs{ui::Tab{"..:: Özet Ekran ::..",
                             {ui::Row{ui::Column{summaryGrid_, summaryFooter_},
                                      ui::Column{monthGrid_, monthFooter_}}}},
                     ui::Tab{"..:: Detay Ekran ::..", {ui::Column{allGrid_, allFooter_}}}}
                .named(QStringLiteral("taksitSayfalari")),
        }
            .attachTo(instalmentPanel_);
    }

    // The footers come last because they are summed from the rows the models hold at that moment.
    void clearLower() {
        lines_->setRows({});
        setSummary({});
        summary_->setRows({});
        month_->setRows({});
        all_->setRows({});
        updateFooters();
    }

    void setSummary(const InstalmentSummary& summary) {
        gecmis_->setText(format::formatMask(summary.overdue, kAmountMask));
        gelen_->setText(format::formatMask(summary.dueToday, kAmountMask));
        gelmemis_->setText(format::formatMask(summary.notYetDue, kAmountMask));
        toplam_->setText(format::formatMask(summary.total(), kAmountMask));
    }

    // Must follow every change of rows in the three instalment models, since nothing connects the
    // labels to them. refreshMonths() gets this through showChosenMonth(), which calls it on both
    // of its paths.
    void updateFooters() {
        summaryFooter_->setText(footerText(summary_->rows(), "VADEFARKI"));
        monthFooter_->setText(footerText(month_->rows(), "DOVIZTUTAR"));
        allFooter_->setText(footerText(all_->rows(), "DOVIZTUTAR"));
    }

    // The listing of the account and its instalment panel, read again from the database.
    bool list() {
        // The lines are set before the instalments are read. If the second step fails, the new
        // lines are already on screen, the error is shown and false is returned, so true means
        // that both parts were read.
        const double code = accountCode();
        try {
            std::vector<QVariantMap> rows = trackingListing(db_, company(), code);
            lines_->setRows(std::move(rows));
            refreshInstalments(code);
        } catch (const std::exception& error) {
            ctx_.prompter().error(QString::fromUtf8(error.what()));
            return false;
        }
        return true;
    }

    void refreshInstalments(double code) {
        // The remaining amounts are stored first, so the box, the months and the grids show the same figures.
        recomputeRemaining(db_, company(), code);
        // The day comes from the context's clock and decides what counts as overdue, due today or
        // not yet due. Rows are read after recomputeRemaining(), as they carry KALAN.
        setSummary(instalmentSummary(db_, company(), code, ctx_.clock().today()));
        refreshMonths();
    }

    void refreshMonths() {
        // The code is looked up here and not passed in, because the radio buttons call this method
        // directly.
        const double code = accountCode();
        summary_->setRows(monthlySummary(db_, company(), code, openOnly_->isChecked()));
        all_->setRows(allInstalments(db_, company(), code));
        // Puts the first month on the current row, so the month grid filled next belongs to the
        // row marked in the summary. The full list is not moved (false), as the user has not
        // picked a month.
        if (summary_->rowCount() > 0)
            summaryGrid_->setCurrentIndex(summary_->index(0, 0));
        showChosenMonth(false);
    }

    void showChosenMonth(bool moveAllList) {
        // Without a current row the first month is taken. The empty check must come before
        // rows().at(row), which would throw on an empty list; in that case the month grid is
        // emptied and the footers fall to zero.
        const int row = summaryGrid_->currentIndex().isValid() ? summaryGrid_->currentIndex().row() : 0;
        if (summary_->rowCount() == 0) {
            month_->setRows({});
            updateFooters();
            return;
        }
        month_->setRows(
            monthInstalments(db_, company(), accountCode(), summary_->rows().at(std::size_t(row))));
        updateFooters();
        if (!moveAllList || month_->rowCount() == 0)
            return;
        // Looks for the month's first instalment in the full list. One slip can have many
        // instalments, so all three fields must agree: for FISTUR 5, FISNO 120, SIRA 3, a row with
        // 5, 120, 2 is passed over. The search stops at the first match, and without one the
        // current row of the full list stays where it was.
        const QVariantMap& first = month_->rows().front();
        for (int i = 0; i < all_->rowCount(); ++i) {
            const QVariantMap& candidate = all_->rows().at(std::size_t(i));
            bool same = true;
            for (const char* field : {"FISTUR", "FISNO", "SIRA"})
                same = same &&
                       candidate.value(QString::fromLatin1(field)) == first.value(QString::fromLatin1(field));
            if (same) {
                allGrid_->setCurrentIndex(all_->index(i, 0));
                break;
            }
        }
    }

    void openLineDocument() {
        // The grid's row number is used directly as a position in rows(), so the grid must show
        // the lines in the model's own order. A sorting layer between them would open the wrong
        // document.
        const QModelIndex current = linesGrid_->currentIndex();
        if (!current.isValid())
            return;
        const auto target =
            drillDown(db_, company(), accountCode(), lines_->rows().at(std::size_t(current.row())));
        // An editor not built into this program opens nothing, like a line without a document.
        if (!target || !ctx_.forms().isRegistered(target->editorClass))
            return;
        ctx_.forms().open(target->editorClass, target->request);
    }

    void startInstalmentSale() {
        // Passes the chosen account's code and title on to the sale form. With no account listed
        // it still opens, with code 0 and an empty title.
        const QVariantMap current = account();
        session::DocumentOpenRequest request;
        request.FIRKOD = current.value(QStringLiteral("FIRKOD")).toDouble();
        request.FIRMAADI = current.value(QStringLiteral("FIRMAADI")).toString();
        ctx_.forms().open(QString::fromLatin1(kInstalmentSaleClass), std::any(request));
    }

    void printStatement() {
        // list() runs first, so the statement is printed from lines just read and not from what
        // was on screen. The row count is looked at only after a successful read.
        if (!list() || lines_->rowCount() == 0) {
            ctx_.prompter().information(QStringLiteral("Ekranda Yazdırılacak Bilgi Yok"));
            return;
        }
        const QVariantMap current = account();
        // The keys must match the field names given to raporozeti in statementSources(). TELEFONU
        // is filled from the account's TELEFON1.
        QVariantMap header;
        header.insert(QStringLiteral("SIRKET"), ctx_.sirketBilgileri().CompanyName);
        header.insert(QStringLiteral("CARIKODU"), current.value(QStringLiteral("FIRKOD")));
        header.insert(QStringLiteral("CARIHESAPADI"), current.value(QStringLiteral("FIRMAADI")));
        header.insert(QStringLiteral("YETKILI"), current.value(QStringLiteral("YETKILI")));
        header.insert(QStringLiteral("TELEFONU"), current.value(QStringLiteral("TELEFON1")));
        report::Report report;
        if (const report::Outcome loaded = report.load(kStatementTemplate); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        const report::DataSources data = statementSources(lines_->rows(), header);
        // The names come from `data` itself, so find() has an entry for each of them. The datasets
        // have to be in place before prepare(), which needs their rows.
        for (const QString& name : data.names()) report.setDataset(name, *data.find(name));
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    }

    session::FormContext& ctx_;
    db::Database& db_;
    // The widgets and models belong to their Qt parents, so there is no destructor to free them.
    // The null defaults let eventFilter() compare against a grid that is not built yet.
    browse::BrowserWidget* accounts_ = nullptr;
    ListingModel* lines_ = nullptr;
    QTableView* linesGrid_ = nullptr;
    QWidget* instalmentPanel_ = nullptr;
    QLineEdit* gecmis_ = nullptr;
    QLineEdit* gelen_ = nullptr;
    QLineEdit* gelmemis_ = nullptr;
    QLineEdit* toplam_ = nullptr;
    QRadioButton* openOnly_ = nullptr;
    ListingModel* summary_ = nullptr;
    ListingModel* month_ = nullptr;
    ListingModel* all_ = nullptr;
    QTableView* summaryGrid_ = nullptr;
    QTableView* monthGrid_ = nullptr;
    QTableView* allGrid_ = nullptr;
    QLabel* summaryFooter_ = nullptr;
    QLabel* monthFooter_ = nullptr;
    QLabel* allFooter_ = nullptr;
    // Turns true at the first activation and stays so; event() uses it to tell opening from coming
    // back.
    bool shownOnce_ = false;
};

}  // namespace

// The factory gives up the raw pointer it creates: the window frees itself on closing through
// WA_DeleteOnClose.
void registerTrackingWindow(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kTrackingClass),
        [](session::FormContext& ctx) { return new TrackingWindow(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::accounts
