/*
 * Lists the accounts of a company and opens cards, statements and new documents for the current
 * one. The browser widget holds the list and the current row; the status panel, the movements page
 * and the analysis page read their figures from the database for that row when asked. Menu actions
 * pass a request to the form registry and do not wait for a result: the list is refreshed when the
 * window becomes active again. accountCardStatus() computes the balance and risk figures and needs
 * no window.
 */
#include "accounts/account_cards_browser.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include "accounts/account_classes.h"
#include "accounts/account_document_commands.h"
#include "accounts/account_movements.h"
#include "accounts/account_pick_list.h"
#include "accounts/account_search_keys.h"
#include "accounts/amount_field.h"
#include "accounts/grid_file_export.h"
#include "accounts/listing_model.h"
#include "browse/browser_widget.h"
#include "browse/keyed_actions.h"
#include "code_forms/code_form_parts.h"
#include "export/grid_export.h"
#include "format/display_mask.h"
#include "format/masks.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "ui/bar_chart.h"
#include "ui/date_box.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::accounts {

namespace {

using format::kAmountMask;
// Shared by the spreadsheet, text and HTML exports, so the three carry the same name.
const QString kExportName = QStringLiteral("CARİ HESAPLAR");

// Describes the list to the browser widget: what is read, what is shown, how it opens and how it
// can be searched.
browse::BrowseDeclaration cardsList(db::Database& db) {
    browse::BrowseDeclaration list;
    list.table = QStringLiteral("firma");
    // Wider than the visible columns: the status panel reads RISKLIMITI from the current row
    // although the grid has no column for it. Dropping a field here can therefore break code that
    // looks it up by name.
    list.fields = accountListColumns(db);
    list.keyColumns = {QStringLiteral("FIRKOD")};
    list.columns = {{"FIRKOD", "Cari Kodu", {}},
                    {"HESAPTURADI", "Hesap Türü", {}},
                    {"FIRMAADI", "Cari Ünvanı", {}},
                    {"ADRES1", "Adres", {}},
                    {"SEMT", "Semt", {}},
                    {"BELDE", "Belde", {}},
                    {"ILCE", "İlçe", {}},
                    {"SEHIR", "Şehir", {}},
                    {"ULKE", "Ülke", {}},
                    {"VDAIRE", "Vergi Dairesi", {}},
                    {"VNO", "Vergi No", {}},
                    {"DURUMU", "Durumu", {}},
                    {"YETKILI", "Yetkili", {}},
                    {"TELEFON1", "Telefon", {}},
                    {"TELEFON2", "Telefon", {}},
                    {"FAX", "Fax", {}},
                    {"EMAIL", "E-Mail", {}},
                    {"WEB", "Web", {}},
                    {"DOVIZCINSI", "Döviz Cinsi", {}}};
    // Applies to the rows shown when the window opens, so passive accounts are absent until the
    // user searches.
    list.openingCondition = QStringLiteral("`DURUMU` = 'Aktif'");
    list.openingOrder = QStringLiteral("FIRKOD");
    // No status condition: a search finds passive accounts too.
    list.searchKeys = accountSearchKeys();
    list.searchKinds = {{QStringLiteral("Cari  Ünvanı"), QStringLiteral("FIRMAADI"), {}},
                        {QStringLiteral("Cari  Kodun"), QStringLiteral("FIRKOD"), {}, true},
                        {QStringLiteral("Cari  Adres"), QStringLiteral("ADRES1"), {}},
                        {QStringLiteral("Cari  Şehir"), QStringLiteral("SEHIR"), {}},
                        {QStringLiteral("Cari  Yetkili "), QStringLiteral("YETKILI"), {}},
                        {QStringLiteral("Cari  Telefon"), QStringLiteral("TELEFON1"), {}}};
    return list;
}

// The window deletes itself on closing, and its child widgets go with it. The context and the
// database are references and have to outlive it.
class AccountCardsBrowser : public browse::KeyedWindow {
  public:
    // The database is dereferenced here, so the context must already have one when the window is
    // created.
    explicit AccountCardsBrowser(session::FormContext& ctx) : ctx_(ctx), db_(*ctx.database()) {
        setObjectName(QString::fromLatin1(kAccountCardsClass));
        setWindowTitle(QStringLiteral("Cari Hesap  Kartları"));
        setAttribute(Qt::WA_DeleteOnClose);
        // The context menu is made of the actions added to the window, so the order of the calls
        // in buildMenu() is the order the user sees.
        setContextMenuPolicy(Qt::ActionsContextMenu);

        browser_ = new browse::BrowserWidget(cardsList(db_), db_, ctx.sirketBilgileri().SIRKOD, this);
        browser_->setTypingPause(ctx.clock().typingPause());
        // The grid and the search field are both watched by eventFilter(): the grid to update the
        // status panel, the search field to pass the arrow keys on.
        browser_->grid()->installEventFilter(this);
        browser_->searchEdit()->installEventFilter(this);
        // Covers selection by mouse; selection by arrow key reaches showStatus() through
        // eventFilter().
        ui::connect(browser_->grid(), &QTableView::clicked, this, [this] { showStatus(); });

        nameBar_ = new QLabel;
        nameBar_->setObjectName(QStringLiteral("cariAdi"));
        riskLimit_ = amountField(QStringLiteral("RiskLimiti"));
        balance_ = amountField(QStringLiteral("CariBakiyesi"));
        side_ = new QLabel;
        side_->setObjectName(QStringLiteral("bakiyeDurumu"));
        notes_ = amountField(QStringLiteral("SenetBakiye"));
        cheques_ = amountField(QStringLiteral("CekBakiyesi"));
        risk_ = amountField(QStringLiteral("RiskBakiyesi"));

        // Has to run before the tabs are put together, because they take analysisPage_ as it is at
        // that moment.
        buildAnalysisPage();
        movements_ = new ListingModel({{"TARIH", "Tarih"},
                                       {"BELGENO", "Belge No"},
                                       {"ISLEMTURU", "İşlem Türü"},
                                       {"BNO", "Mak.No"},
                                       {"BORC", "Borc", true},
                                       {"ALACAK", "Alacak", true},
                                       {"DBORC", "Döv.Borç", true},
                                       {"DALACAK", "Döv.Alacak", true},
                                       {"DTURU", "Döv.Türü"},
                                       {"ACIKLAMA", "Açıklama"},
                                       {"TURU", "Türü"},
                                       {"VADETARIHI", "Vade Tarihi"},
                                       {"USER", "Kullanıcı"}},
                                      false, this);
        movementsGrid_ = makeListingGrid(QStringLiteral("hareketler"), movements_, this);

        // The order of the tabs is fixed by their use: showAnalysis() switches to index 1 and
        // showMovements() to index 2. A tab inserted before them means changing both numbers.
        ui::Column{
            ui::Tabs{
                ui::Tab{
                    "Cari Hesap Kartları",
                    {ui::Column{nameBar_,
                                ui::Row{browser_,
                                        ui::Group{"Cari Bakiye ve Risk",
                                                  {ui::Group{"Cari Hesap Durumu",
                                                             {ui::Form{"Risk Limiti", riskLimit_, ui::br,
                                                                       "Cari Bakiyesi", balance_, side_,
                                                                       ui::br, "Senet Bakiye", notes_, ui::br,
                                                                       "Çek Bakiyesi", cheques_, ui::br,
                                                                       "Rirsk Bakiyesi", risk_}}}}}}}}},
                ui::Tab{"Analizler", {analysisPage_}}, ui::Tab{"Cari Hesap Hareketleri", {movementsGrid_}}}
                .named(QStringLiteral("sayfalar")),
        }
            .attachTo(this);
        // The tab widget is created inside the layout and becomes a child of the window with
        // attachTo(), so it can be found by name only after that.
        pages_ = findChild<QTabWidget*>(QStringLiteral("sayfalar"));

        buildMenu();
        browser_->showOpeningRows();
        browser_->searchEdit()->setFocus();
    }

  protected:
    // The whole body is inside the try because an exception must not travel through Qt's event
    // loop. An error while refreshing is reported and the event counts as handled.
    bool event(QEvent* event) override try {
        if (event->type() == QEvent::WindowActivate) {
            // Back from a card or a document: the list shows what they saved, keeping search and filter.
            if (shownOnce_)
                browser_->refresh();
            // The first activation comes right after the constructor has loaded the opening rows,
            // so a refresh then would read the same rows twice.
            shownOnce_ = true;
        }
        return browse::KeyedWindow::event(event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override try {
        // Waits for the release because at the press the grid has not yet moved: the status would
        // be that of the row being left.
        if (ui::isOwnKeyRelease(watched, event) && watched == browser_->grid()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down)
                showStatus();
        } else if (event->type() == QEvent::KeyPress && watched == browser_->searchEdit()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Lets the user type a search and go straight into the results. Returning true
            // swallows this key press, so it moves the focus but not the current row.
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                browser_->grid()->setFocus();
                return true;
            }
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    std::optional<QVariantMap> current() const { return browser_->currentRow(); }

    // Adds the actions in menu order. Those that depend on another form are enabled only if that
    // form is registered; movements and analysis are shown in this window and need no such check.
    void buildMenu() {
        // Evaluated while the menu is being built: a form registered afterwards does not enable
        // its action in a window that is already open.
        const auto registered = [this](const char* name) {
            return ctx_.forms().isRegistered(QString::fromLatin1(name));
        };
        browse::addKeyedAction(
            this, QStringLiteral("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
            [this] {
                // A refresh keeps the local filter, so with a type filter left on, a new account
                // of another type would be missing from the list when the user returns.
                browser_->setLocalFilter(std::nullopt);
                ctx_.forms().open(QString::fromLatin1(kAccountCardClass));
            },
            registered(kAccountCardClass));
        browse::addKeyedAction(
            this, QStringLiteral("Değiştir"), QStringLiteral("Degistir"), Qt::CTRL | Qt::Key_D,
            [this] { openCard(QStringLiteral("change")); }, registered(kAccountCardClass));
        browse::addKeyedAction(
            this, QStringLiteral("İncele"), QStringLiteral("Incele"), Qt::CTRL | Qt::Key_I,
            [this] { openCard(QStringLiteral("view")); }, registered(kAccountCardClass));

        // The exports take the grid as it stands, so search and filter decide which rows go out.
        auto* exports = new QMenu(QStringLiteral("Aktar"), this);
        exports->setObjectName(QStringLiteral("Aktar"));
        exports->addAction(QStringLiteral("Excele Aktar"), this,
                           [this] { code_forms::exportToSpreadsheet(ctx_, *browser_->grid(), kExportName); });
        exports->addAction(QStringLiteral("TXT Aktar"), this, [this] {
            exportGridToFile(ctx_, *browser_->grid(), kExportName, GridFileKind::Text);
        });
        exports->addAction(QStringLiteral("HTML Aktar"), this, [this] {
            exportGridToFile(ctx_, *browser_->grid(), kExportName, GridFileKind::Html);
        });
        addAction(exports->menuAction());

        browse::addKeyedAction(
            this, QStringLiteral("Cari  Hesap Ekstresi"), QStringLiteral("Ekstre"), Qt::CTRL | Qt::Key_H,
            [this] { openWithAccount(kStatementClass); }, registered(kStatementClass));
        browse::addKeyedAction(this, QStringLiteral("Cari Hareketleri"), QStringLiteral("Hareketler"),
                               Qt::CTRL | Qt::Key_C, [this] { showMovements(); });
        browse::addKeyedAction(this, QStringLiteral("Cari Kart İçin Analiz  Oluştur"),
                               QStringLiteral("Analiz"), Qt::CTRL | Qt::Key_F11, [this] { showAnalysis(); });
        // A heading inside the menu: it has no key, does nothing and is disabled.
        browse::addKeyedAction(
            this, QStringLiteral("----- Cari Hesap İşlemleri----"), QStringLiteral("Baslik"), {}, [] {},
            false);

        for (int i = 0; i < documentCommands().size(); ++i) {
            const DocumentCommand& command = documentCommands().at(i);
            // The name comes from the position in documentCommands(), so moving a command there
            // changes the object names of those after it.
            const QString name = QStringLiteral("belge%1").arg(i);
            // The branch comes before the general case, so this command opens a list of notes
            // instead of a new document, and uses Ctrl+B in place of the key it declares.
            if (command.family == QLatin1String("UGBorc") && command.type == 25) {
                // Here the notes open their lists; "Alış  Faturası" keeps Ctrl+A.
                browse::addKeyedAction(
                    this, command.caption, name, Qt::CTRL | Qt::Key_B,
                    [this] { ctx_.forms().open(QString::fromLatin1(kDebitNoteListClass)); },
                    registered(kDebitNoteListClass));
                continue;
            }
            // Matches the family whatever the type, and gives the action no key.
            if (command.family == QLatin1String("UGAlacak")) {
                browse::addKeyedAction(
                    this, command.caption, name, {},
                    [this] { ctx_.forms().open(QString::fromLatin1(kCreditNoteListClass)); },
                    registered(kCreditNoteListClass));
                continue;
            }
            addNewDocument(command, name);
        }

        // The window has no close button: Esc closes it, wherever the focus is.
        browse::addKeyOnly(this, Qt::Key_Escape, [this] { close(); });

        // Narrows the rows by account type. The entries are read once while the menu is being
        // built, so a type added later appears the next time the window is opened.
        auto* menu = new QMenu(QStringLiteral("[Account Type Filter]"), this);
        menu->setObjectName(QStringLiteral("typeFilter"));
        menu->addAction(QStringLiteral("[Filter cancelled]"), this,
                        [this] { browser_->setLocalFilter(std::nullopt); });
        for (const QVariantMap& type :
             db_.rows(QStringLiteral("SELECT KODU, ADI FROM hesapturu WHERE SIRKOD = ? ORDER BY ADI"),
                      {ctx_.sirketBilgileri().SIRKOD})) {
            const QVariant code = type.value(QStringLiteral("KODU"));
            // The code is captured by value because the loop's row is gone by the time the user
            // picks an entry. A new choice replaces the filter set before it.
            menu->addAction(type.value(QStringLiteral("ADI")).toString(), this, [this, code] {
                browser_->setLocalFilter(std::make_pair(QStringLiteral("HESAPTURU"), code));
            });
        }
        addAction(menu->menuAction());
    }

    // Adds an action that opens the command's editor on a new document. The command is copied into
    // the action, so the handler does not depend on the caller's reference.
    void addNewDocument(const DocumentCommand& command, const QString& name) {
        browse::addKeyedAction(
            this, command.caption, name, command.key,
            [this, command] {
                // Built at each click, so a request changed for one document does not carry over
                // to the next.
                session::DocumentOpenRequest request = newDocumentRequest(command);
                // A purchase invoice started here takes purchase dispatch notes as its sources.
                if (command.family == QLatin1String("UGFatura") && command.type == 10)
                    request.SourceFISTUR = 220;
                // The receiver has to take out of the std::any exactly the type that was put in,
                // here a DocumentOpenRequest and not a map as for the cards.
                ctx_.forms().open(command.editorClass, std::any(request));
            },
            ctx_.forms().isRegistered(command.editorClass));
    }

    void openCard(const QString& mode) {
        const QString role = ctx_.sirketBilgileri().YETKI;
        // Changing needs role S or A; viewing passes for every role. The check comes before the
        // request is built, so a refused user gets the message and no form opens.
        if (mode == QLatin1String("change") && role != QLatin1String("S") && role != QLatin1String("A")) {
            ctx_.prompter().information(QStringLiteral("Değiştirme Yetkiniz Yok"));
            return;
        }
        QVariantMap request{{QStringLiteral("mode"), mode}};
        // The code is passed as text here, the form in which the card's code field holds it.
        if (const auto row = current())
            request.insert(QStringLiteral("FIRKOD"), row->value(QStringLiteral("FIRKOD")).toString());
        ctx_.forms().open(QString::fromLatin1(kAccountCardClass), std::any(request));
    }

    // Opens a form that makes sense only for a given account, so without a current row nothing
    // happens. Unlike openCard(), it passes the values as they stand in the row, and adds the
    // name.
    void openWithAccount(const char* className) {
        const auto row = current();
        if (!row)
            return;
        QVariantMap request;
        for (const char* field : {"FIRKOD", "FIRMAADI"})
            request.insert(QString::fromLatin1(field), row->value(QString::fromLatin1(field)));
        ctx_.forms().open(QString::fromLatin1(className), std::any(request));
    }

    // Gives 0 when no row is current. The callers test current() first, so the 0 is not used for a
    // query.
    double currentCode() const {
        const auto row = current();
        return row ? row->value(QStringLiteral("FIRKOD")).toDouble() : 0;
    }

    void buildAnalysisPage() {
        analysisPage_ = new QWidget(this);
        const QDate today = ctx_.clock().today();
        // The period starts on 1 January and ends today: on 15 March it covers 1 January to 15
        // March. The day comes from the context's clock, not from the system directly.
        from_ = new ui::DateBox(QDate(today.year(), 1, 1));
        from_->setObjectName(QStringLiteral("tarih1"));
        to_ = new ui::DateBox(today);
        to_->setObjectName(QStringLiteral("tarih2"));
        session::tellRefusedDates(ctx_.prompter(), {from_, to_});
        analysisTabs_ = new QTabWidget(analysisPage_);
        analysisTabs_->setObjectName(QStringLiteral("analizSayfalari"));
        // Twelve months and the total, in the order of analysisColumns(). The loop below indexes
        // this array by the number of those columns, so a fourteenth column without a caption here
        // would read past its end.
        static const char* const captions[] = {"Ocak",    "Şubat",  "Mart",    "Nisan", "Mayıs",
                                               "Haziran", "Temmuz", "Ağustos", "Eylül", "Ekim",
                                               "Kasım",   "Aralık", "Toplam"};
        // The grid columns get bare pointers into these byte arrays. Being static, the arrays stay
        // alive after the function returns; pointers into a temporary toLatin1() result would
        // dangle.
        static const std::vector<QByteArray> fields = [] {
            std::vector<QByteArray> names;
            for (const QString& column : analysisColumns()) names.push_back(column.toLatin1());
            return names;
        }();
        std::vector<GridColumn> columns;
        for (std::size_t i = 0; i < fields.size(); ++i)
            columns.push_back({fields[i].constData(), captions[i], true});
        for (const QString& caption : analysisCaptions()) {
            auto* tab = new QWidget;
            auto* model = new ListingModel(columns, false, this);
            // Taken before the model is added, so the first tab gets 0 and its widgets are named
            // analiz0 and grafik0. The same number later finds the model, the chart and the page
            // of results.
            const int index = int(analysisModels_.size());
            auto* grid = makeListingGrid(QStringLiteral("analiz%1").arg(index), model, tab);
            // The grid holds a single row of sums, so the remaining height is left to the chart.
            grid->setMaximumHeight(90);
            auto* chart = new ui::BarChart(tab);
            chart->setObjectName(QStringLiteral("grafik%1").arg(index));
            ui::Column{grid, chart}.attachTo(tab);
            analysisTabs_->addTab(tab, caption);
            analysisModels_.push_back(model);
            charts_.push_back(chart);
        }
        ui::Column{ui::Row{"Başlangıç Tarihi", from_, "Bitiş Tarihi", to_, ui::st}, analysisTabs_}.attachTo(
            analysisPage_);
    }

    // Without a current row the grid is emptied, so the movements of an account shown earlier do
    // not stay on screen. The page is brought to the front in either case.
    void showMovements() {
        movements_->setRows(current() ? accountMovements(db_, ctx_.sirketBilgileri().SIRKOD, currentCode())
                                      : std::vector<QVariantMap>{});
        pages_->setCurrentIndex(2);
        // Moves to the last row, which also scrolls it into view. The check matters for an account
        // without movements, where the index would be -1.
        if (movements_->rowCount() > 0)
            movementsGrid_->setCurrentIndex(movements_->index(movements_->rowCount() - 1, 0));
    }

    // Computes the sums for the chosen period and fills the tabs prepared by buildAnalysisPage().
    void showAnalysis() {
        std::vector<AnalysisPage> pages;
        if (current())
            pages = monthlyAnalysis(db_, ctx_.sirketBilgileri().SIRKOD, currentCode(), from_->date(),
                                    to_->date());
        // Runs over the tabs and not over the results, so tabs without a result are cleared. With
        // no current row there are no pages, and each grid becomes empty and each bar zero.
        for (std::size_t i = 0; i < analysisModels_.size(); ++i) {
            const QVariantMap sums = i < pages.size() ? pages[i].sums : QVariantMap{};
            analysisModels_[i]->setRows(i < pages.size() ? std::vector<QVariantMap>{sums}
                                                         : std::vector<QVariantMap>{});
            QList<ui::BarChart::Bar> bars;
            // Stops at twelve and leaves out the total, whose bar would dwarf the months. Caption
            // and value are both looked up by position, so the model's columns and
            // analysisColumns() have to keep the same order.
            for (int month = 0; month < 12; ++month)
                bars.append(
                    {analysisModels_[i]->headerData(month, Qt::Horizontal, Qt::DisplayRole).toString(),
                     sums.value(analysisColumns().at(month)).toDouble()});
            charts_[i]->setBars(bars);
        }
        pages_->setCurrentIndex(1);
        analysisTabs_->setCurrentIndex(0);
    }

    // Queries the database for the current row and fills the panel. Without a current row it
    // returns early and leaves the panel as it is.
    void showStatus() {
        const auto row = current();
        if (!row)
            return;
        const AccountStatus status = accountCardStatus(db_, ctx_.sirketBilgileri().SIRKOD,
                                                       row->value(QStringLiteral("FIRKOD")).toDouble(),
                                                       row->value(QStringLiteral("RISKLIMITI")).toDouble());
        nameBar_->setText(row->value(QStringLiteral("FIRMAADI")).toString());
        riskLimit_->setText(format::formatMask(status.riskLimit, kAmountMask));
        balance_->setText(format::formatMask(status.balance, kAmountMask));
        side_->setText(status.side);
        notes_->setText(format::formatMask(status.notes, kAmountMask));
        cheques_->setText(format::formatMask(status.cheques, kAmountMask));
        risk_->setText(format::formatMask(status.risk, kAmountMask));
    }

    session::FormContext& ctx_;
    db::Database& db_;
    browse::BrowserWidget* browser_ = nullptr;
    QLabel* nameBar_ = nullptr;
    QLineEdit* riskLimit_ = nullptr;
    QLineEdit* balance_ = nullptr;
    QLabel* side_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* cheques_ = nullptr;
    QLineEdit* risk_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QWidget* analysisPage_ = nullptr;
    ui::DateBox* from_ = nullptr;
    ui::DateBox* to_ = nullptr;
    QTabWidget* analysisTabs_ = nullptr;
    // Filled side by side with charts_: the entries at the same index belong to the same tab, so
    // neither may be changed alone.
    std::vector<ListingModel*> analysisModels_;
    std::vector<ui::BarChart*> charts_;
    ListingModel* movements_ = nullptr;
    QTableView* movementsGrid_ = nullptr;
    // Set by the first activation; from then on, activating the window refreshes the list.
    bool shownOnce_ = false;
};

}  // namespace

// Collects the ledger balance, open notes and open cheques of one account and leaves the combining
// to accountStatus(). The limit is a parameter because the caller already has it in its row, which
// saves a query.
AccountStatus accountCardStatus(db::Database& db, const QString& company, double code, double riskLimit) {
    const LedgerBalance ledger = ledgerBalance(db, company, code);
    AccountFigures figures;
    figures.debit = ledger.debit;
    figures.credit = ledger.credit;
    // Adds up what remains on the notes: remainders of 100, 40 and 0 give 140, and negative ones
    // are left out. SUM over no rows is null in SQL, and COALESCE turns that into 0.
    figures.openNotes =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(KALAN), 0) FROM senetdetay WHERE SIRKOD = ? "
                                 "AND FIRKOD = ? AND KALAN > 0 AND TIP = 'B'"),
                  {company, code})
            .toDouble();
    // Cheques count with their full amount, since no remainder is looked at as it is for the
    // notes.
    figures.openCheques =
        db.scalar(QStringLiteral("SELECT COALESCE(SUM(TUTAR), 0) FROM cekdetay WHERE SIRKOD = ? "
                                 "AND FIRKOD = ? AND TIP = 'B'"),
                  {company, code})
            .toDouble();
    return accountStatus(figures, riskLimit);
}

// Registers a function that creates the window, so nothing is built or read until the form is
// opened. It opens maximised.
void registerAccountCardsBrowser(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kAccountCardsClass),
        [](session::FormContext& ctx) { return new AccountCardsBrowser(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::accounts
