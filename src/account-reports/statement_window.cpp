/*
 * Shows one account's statement for a period, with its totals per currency and side tabs for
 * notes, cheques, transport, wages, loadings, item totals and weighbridge slips. The user types or
 * picks an account; list() then fetches the statement into `result_`, fills the models from it and
 * has fillSideLists() query the rest. Printing, design and export work on what was last listed, so
 * a listing has to come before a print. Drilling into a row and the slip buttons open other forms
 * through the context's registry, which is also how this window is opened.
 */
#include "account-reports/statement_window.h"

#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "account-reports/statement_lists.h"
#include "accounts/account_classes.h"
#include "accounts/account_statement.h"
#include "accounts/account_tracking.h"
#include "accounts/listing_model.h"
#include "accounts/tracking_drilldown.h"
#include "browse/keyed_actions.h"
#include "export/export_question.h"
#include "format/number_text.h"
#include "report/handed_sources.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/listing_guard.h"
#include "report_form/range_condition.h"
#include "report_form/rows_dataset.h"
#include "session/date_refusal.h"
#include "session/form_context.h"
#include "session/open_requests.h"
#include "shell/pick_list_classes.h"
#include "text/source_text.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/guarded.h"
#include "ui/key_release.h"
#include "ui/layout_builder.h"

namespace zitra::account_reports {

namespace {

using accounts::GridColumn;
using accounts::ListingModel;
using text::s;

const std::vector<GridColumn>& statementColumns() {
    // `true` stands on prices and money amounts, while weights and quantities go without it.
    // ISARET is the row's kind, the value markTint() chooses the colour by.
    static const std::vector<GridColumn> columns{
        {"TARIH", "Tarih"},
        {"BELGENO", "Belge No"},
        {"VADETARIHI", "Vade Tarihi"},
        {"ISLEMTURU", "İşlem Türü"},
        {"ACIKLAMA", "Açıkalama"},
        {"BORC", "Borç", true},
        {"ALACAK", "Alacak", true},
        {"BAKIYE", "Bakiye", true},
        {"DURUM", "(B/A)"},
        {"TURU", "Türü"},
        {"DBORC", "Dvz Borç", true},
        {"DALACAK", "Dvz Alacak", true},
        {"DBAKIYE", "Dvz Bakiye", true},
        {"MALADI", "Stok Adı"},
        {"PALET", "Palet"},
        {"KASA", "Kasa"},
        {"BURUT", "Brüt"},
        {"DARA", "Dara"},
        {"NET", "Net"},
        {"FIREORANI", "Fire%"},
        {"FIRE", "Fire"},
        {"MIKTAR", "Net/Miktar"},
        {"FIYAT", "Fiyat", true},
        {"TUTAR", "Tutar", true},
        {"PLAKA", "Plaka"},
        {"CAVUS", "Çavuş"},
        {"BOLGE", "Bölge"},
        {"SOFOR", "Şoför"},
        {"FISNO", "Fiş No"},
        {"BNO", "Mak.No"},
        {"DNO", "Dek.No"},
        {"SIRA", "Sıra"},
        {"SAAT", "Saat"},
        {"KKULLANICI", "Kayıt Yapan Kullanıcı"},
        {"DKULLANICI", "Değiştiren Kullanıcı"},
        {"ISARET", "ISARET"},
    };
    return columns;
}

const std::vector<GridColumn>& paperNoteColumns() {
    // The field names must be among those papers() selects for senetdetay. ALINAN, KALAN and
    // VADEGUN come only with that table, just as BANKAADI in the cheque columns comes only with
    // cekdetay.
    static const std::vector<GridColumn> columns{
        {"MAKBUZNO", "Makbuz No"},     {"SENETNO", "Senet No"},    {"FISTAR", "Giriş Tarihi"},
        {"VADETARIHI", "Vade Tarihi"}, {"FIRKOD", "Cari Kodu"},    {"FIRADI", "Cari Ünvanı"},
        {"TUTAR", "Tutar", true},      {"ALINAN", "Tahsil", true}, {"KALAN", "Kalan", true},
        {"ACIKLAMA", "Açıklama"},      {"DURUM", "Durum"},         {"VADEGUN", "Vade Gün "}};
    return columns;
}

const std::vector<GridColumn>& paperChequeColumns() {
    static const std::vector<GridColumn> columns{{"MAKBUZNO", "Makbuz No"},  {"CEKNO", "Çek No"},
                                                 {"FISTAR", "Giriş Tarihi"}, {"VADETARIHI", "Vade Tarihi"},
                                                 {"FIRKOD", "Cari Kodu"},    {"FIRADI", "Cari Ünvanı"},
                                                 {"TUTAR", "Tutar", true},   {"ACIKLAMA", "Açıklama"},
                                                 {"DURUM", "Durum "},        {"BANKAADI", "Banka Adı"}};
    return columns;
}

const std::vector<GridColumn>& itemTotalColumns() {
    // Serves the purchase tab and the sales tab alike, so a change here shows in both.
    static const std::vector<GridColumn> columns{{"MALKODU", "Kodu"},     {"MALADI", "Stok Adı"},
                                                 {"PALET", "Palet"},      {"KASA", "Kasa"},
                                                 {"BURUT", "Brüt"},       {"DARA", "Dara"},
                                                 {"FIRE", "Fire"},        {"NET", "Kg/Miktar"},
                                                 {"BIRIM", "Birim"},      {"FIYAT", "Ort Fiyat", true},
                                                 {"TUTAR", "Tutar", true}};
    return columns;
}

// The other tabs show their datasets' columns under the field names.
std::vector<GridColumn> fieldColumns(std::initializer_list<const char*> fields) {
    std::vector<GridColumn> columns;
    for (const char* field : fields) columns.push_back({field, field});
    return columns;
}

// The tabs beside the statement: what each lists and the file name its export proposes.
enum class TabData { List, Purchases, Sales };
struct SideTab {
    // Object name of the tab's grid; with "Excel" appended it also names the export button.
    const char* name;
    const char* caption;
    const char* heading;
    const char* exportName;
    TabData data;
    // Counts only when `data` is List. The purchase and sales tabs carry Loadings here merely to
    // fill the place, so code that tests `list` has to test `data` as well.
    StatementList list;
    std::vector<GridColumn> columns;
};

std::vector<SideTab> sideTabs() {
    using L = StatementList;
    // The order here is the order of the tabs, and through addSideTab() also that of
    // `sideModels_`.
    return {
        {"MSENET", "Müşteri Senetleri", "MÜŞTERİ SENETLERİ", "MÜŞTERİ SENETLERİ", TabData::List,
         L::CustomerNotes, paperNoteColumns()},
        {"Mustericek", "Müşteri Çekleri", "MÜŞTERİ ÇEKLERİ", "MÜŞTERİ ÇEKLERİ", TabData::List,
         L::CustomerCheques, paperChequeColumns()},
        {"firmasenetleri", "Kendi Senedimiz", "KENDİ SENETLERİMİZ", "FİRMA SENETLERİ", TabData::List,
         L::OwnNotes, paperNoteColumns()},
        {"Firmacek", "Kendi Çekimiz", "KENDİ ÇEKİMİZ", "FİRMA ÇEKLERİ", TabData::List, L::OwnCheques,
         paperChequeColumns()},
        {"nakliyeliste", "Nakliye", "NAKLİYE FİŞLERİ", "NAKLİYE FİŞLERİ", TabData::List, L::Transport,
         fieldColumns({"GIRISTARIHI", "GIRISKODU", "IRSALIYENO", "PLAKA", "SOFORUNADI", "MALADI", "BOLGE",
                       "NETYUK", "NAKLIYEFIYATI", "NAKLIYETUTARI", "TOPLAMNAKLIYE", "ODENENNAKLIYE",
                       "KALANNAKLIYE", "ACIKLAMA"})},
        {"yevmiye", "Yevmiye", "Yevmiye Listesi", "YEVMİYE FİŞLERİ", TabData::List, L::Wages,
         fieldColumns({"FISTAR", "FISNO", "MALADI", "MIKTAR", "FIYATI", "TUTAR", "ACIKLAMA"})},
        {"stkfist", "Yükleme Detayları", "ARAÇ  YÜKLEME  DETAYLARI", "YÜKLEME DETALARI", TabData::List,
         L::Loadings,
         fieldColumns({"FISNO", "TARIH", "PARTINO", "IRSALIYENO", "ACIKLAMA", "PALET", "BURUTKG", "KASA",
                       "TOPLAMDARA", "NETKG", "FIYAT", "SATISTUTARI", "PLAKA", "NAKLIYECI", "SOFOR",
                       "DOVIZTURU"})},
        {"ALISTOPLAM", "Alış Toplamları", "STOK BAZINDA ALIM TOPLAMLARI", "CARİ STOK ALIŞ TOPLAMLARI",
         TabData::Purchases, L::Loadings, itemTotalColumns()},
        {"SATISTOPLAM", "Satış Toplamları", "STOK BAZINDA SATIŞ TOPLAMLARI", "CARİ STOK SATIŞ TOPLAMLARI",
         TabData::Sales, L::Loadings, itemTotalColumns()},
        {"KANTARFISLERI", "Kantar Giriş Fişleri", "KANTAR GİRİŞ FİŞLERİ", "CARİ KANTAR FİŞLERİ",
         TabData::List, L::WeighbridgeSlips,
         fieldColumns({"GIRISKODU", "GIRISTARIHI", "PLAKA", "ADISOYADI", "MALKODU", "MALADI", "ADET", "BURUT",
                       "DARA", "NET", "FIREORANI", "FIREKG", "FIRESIZ", "FIYAT", "TUTAR", "KONAY"})},
    };
}

// The slips the statement starts for its account.
struct SlipButton {
    const char* caption;
    const char* name;
    const char* editor;
    // The slip type handed to the editor. Both cheque buttons open Tcekdetay, so only 27 or 26
    // tells that editor which kind is meant.
    double type;
};
// The window's layout names the buttons by index, 0 to 6. With an entry fewer, at(6) would reach
// past the end of the list; an entry more would get a button but no place in the row.
const SlipButton kSlipButtons[] = {
    {"Tahsilat", "Tahsilat", "TTahsilatGirisi", 22},
    {"KK.Tahsilat", "KKTahsilat", "Tkredikartitahsilat", 50},
    {"Ödeme", "Odeme", "TodemeGirisi", 23},
    {"KK.Ödeme", "KKOdeme", "Tkredikartiodeme", 51},
    {"Müşteri Çek Girişi", "MusteriCek", "Tcekdetay", 27},
    {"Firma Çek Girişi", "FirmaCek", "Tcekdetay", 26},
    {"Cari Hesap Virman", "CariVirman", "Tcarivirmangirisi", 30},
};

// An ISARET without a case gives an invalid QColor, which means no colour at all and differs from
// the white of an ordinary row.
QColor markTint(const QVariantMap& row) {
    switch (row.value(s("ISARET")).toInt()) {
        case accounts::kOrdinaryRow:
            return QColor(Qt::white);
        case accounts::kItemLine:
            return QColor(255, 255, 155);
        case accounts::kCollectionRow:
            return QColor(206, 255, 206);
        default:
            return {};
    }
}

QLineEdit* filterEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    ui::showFocusInNavy(edit);
    return edit;
}

// Keeps the last listing in `result_`, `account_` and the models, apart from the edits, which may
// have changed since. The detail option shapes the rows themselves, while the currency option only
// selects a print template.
class StatementWindow : public browse::KeyedWindow, public report::HandsTemplates {
  public:
    // The database pointer is dereferenced at once, so the context must have an open database
    // before this window is created. Context and database are held by reference and must outlive
    // it.
    explicit StatementWindow(session::FormContext& ctx) : ctx_(ctx), db_(*ctx.database()) {
        setObjectName(QString::fromLatin1(accounts::kStatementClass));
        setWindowTitle(s("Cari Hesap Ekstresi"));
        // The window is created without a parent, so this attribute is what frees it on closing.
        setAttribute(Qt::WA_DeleteOnClose);
        setContextMenuPolicy(Qt::ActionsContextMenu);

        code_ = filterEdit("Edit3", this);
        name_ = filterEdit("Edit4", this);
        contact_ = filterEdit("Edit5", this);
        phone_ = filterEdit("Edit6", this);
        from_ = session::dateBox(ctx_.prompter(), QStringLiteral("DateTimePicker1"), {}, this);
        to_ = session::dateBox(ctx_.prompter(), QStringLiteral("DateTimePicker2"), {}, this);
        auto* choose = new QPushButton(s("Seç"), this);
        choose->setObjectName(s("sec"));
        ui::connect(choose, &QPushButton::clicked, this, [this] { pickAccount(); });
        // Enter looks up the code from whichever of the four edits it is pressed in; name, contact
        // and telephone are not searched by. Focus then goes to the dates, and when the code edit
        // is left with an unknown code the leave handler below fetches it back.
        for (QLineEdit* edit : {code_, name_, contact_, phone_}) {
            ui::onEnter(edit, [this] {
                lookUpCode();
                from_->setFocus();
            });
            // Keys and mouse clicks go to the edits, not to the window, so F11 and the double
            // click can be caught only through a filter on each edit.
            edit->installEventFilter(this);
        }
        ui::onLeave(code_, [this] {
            // An empty code may be left, so the user is not held in an edit with nothing in it.
            // Any other text has to find an active account, or the focus returns.
            if (!lookUpCode() && !code_->text().trimmed().isEmpty())
                code_->setFocus();
        });
        ui::onEnter(from_, [this] { to_->setFocus(); });
        ui::onEnter(to_, [this] { list(); });

        // Both calls must come before the layout below, because options() also sets `detailBox_`
        // and `currencyBox_`, which the layout places. The window starts on "Genel" and "TL".
        detail_ = options("Detaylimi", {s("Detay"), s("Genel")}, 1);
        currency_ = options("dvztur", {s("TL"), s("Döviz")}, 0);
        // Only this group lists again, since its choice changes the rows. The currency choice is
        // read by templateFile() when a template is needed.
        ui::connect(detail_, &QButtonGroup::buttonClicked, this, [this] {
            if (!code_->text().trimmed().isEmpty())
                list();
        });

        auto* listButton = button("liste", "Listele", [this] { list(); });
        auto* printButton = button("yazdir", "Yazdır", [this] { print(); });
        auto* closeButton = button("kapat", "Çıkış", [this] { close(); });

        statement_ = new ListingModel(statementColumns(), false, this);
        statement_->setRowTint(markTint);
        grid_ = accounts::makeListingGrid(s("DBGrid1"), statement_, this);
        ui::connect(grid_, &QTableView::doubleClicked, this, [this] { drillDown(); });
        totals_ = new ListingModel({{"DOVIZCINSI", "Döviz Cinsi"},
                                    {"BORC", "Borç", true},
                                    {"ALACAK", "Alacak", true},
                                    {"BAKIYE", "Bakiye", true},
                                    {"DURUM", "Durum"}},
                                   false, this);
        auto* totalsGrid = accounts::makeListingGrid(s("dovlist"), totals_, this);
        totalsGrid->setMaximumHeight(120);

        tabs_ = new QTabWidget(this);
        tabs_->setObjectName(s("sayfalar"));
        auto* statementPage = new QWidget(tabs_);
        auto* heading = new QLabel(s("CARİ HESAP EKSTRESİ"), statementPage);
        // The gauge stands in the statement's place while a listing walks its rows.
        gauge_ = new QProgressBar(statementPage);
        gauge_->setObjectName(s("g1"));
        gauge_->setRange(0, 100);
        gauge_->hide();
        ui::Column{heading, grid_, gauge_, ui::Group{"Toplamlar", {totalsGrid}}}.attachTo(statementPage);
        // The statement has to be the first tab: tabShown() takes index 0 for it and maps index i
        // to `sideModels_[i - 1]`.
        tabs_->addTab(statementPage, s("Cari Hesap Ekstresi"));
        for (SideTab& tab : sideTabs()) addSideTab(std::move(tab));
        ui::connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { tabShown(index); });

        for (const SlipButton& slip : kSlipButtons) {
            auto* start = new QPushButton(QString::fromUtf8(slip.caption), this);
            start->setObjectName(QString::fromLatin1(slip.name));
            // A slip this program has no window for is shown but cannot be started.
            start->setEnabled(ctx_.forms().isRegistered(QString::fromLatin1(slip.editor)));
            ui::connect(start, &QPushButton::clicked, this, [this, slip] { startSlip(slip); });
            slipButtons_ << start;
        }

        ui::Column{
            ui::Row{ui::Group{"Filtre",
                              {ui::Form{"Cari  Kodu", ui::Row{code_, choose}, ui::br, "Cari Ünvanı", name_,
                                        ui::br, "Yetkili", contact_, ui::br, "Telefon", phone_, ui::br,
                                        "Tarih  Aralığı", ui::Row{from_, to_}}}},
                    detailBox_, currencyBox_, ui::st, ui::Column{listButton, printButton, closeButton}},
            ui::Row{slipButtons_.at(0), slipButtons_.at(1), slipButtons_.at(2), slipButtons_.at(3),
                    slipButtons_.at(4), slipButtons_.at(5), slipButtons_.at(6), ui::st},
            tabs_,
        }
            .attachTo(this);

        browse::addKeyedAction(this, s("İncele"), s("Incele"), {}, [this] { drillDown(); });
        browse::addKeyedAction(this, s("Listele"), s("Listele1"), Qt::Key_F3, [this] { list(); });
        browse::addKeyedAction(this, s("Yazdır"), s("Yazdir1"), Qt::Key_F4, [this] { print(); });
        browse::addKeyedAction(this, s("Excele Aktar"), s("ExceleAktar1"), Qt::Key_F5,
                               [this] { exportStatement(); });
        browse::addKeyedAction(this, s("Form Dizayn"), s("FormDizayn1"), {}, [this] { design(); });
        browse::addKeyedAction(this, s("Çıkış"), s("Cikis"), Qt::Key_Escape, [this] { close(); });

        const QDate today = ctx_.clock().today();
        // The period starts as 1 January of the current year up to today, by the context's clock
        // and not the system's.
        from_->setDate(QDate(today.year(), 1, 1));
        to_->setDate(today);
        code_->setFocus();
    }

    // An opener's account: code and name written in, the rest looked up; the user goes on from the date.
    void takeRequest(const QVariantMap* row) {
        // Without a request, or with one that lacks FIRKOD, the window stays empty with the cursor
        // in the code.
        if (!row || !row->contains(s("FIRKOD")))
            return;
        code_->setText(format::formatGeneral(row->value(s("FIRKOD")).toDouble()));
        name_->setText(row->value(s("FIRMAADI")).toString());
        // Should the code belong to no active account, nothing is overwritten, and the code and
        // name written above remain.
        lookUpCode();
        from_->setFocus();
    }

    // The statement's four templates, detailed or general, in the company's currency or the account's, over
    // the datasets the print hands each.
    std::vector<report::TemplateHanding> handedTemplates() const override {
        std::vector<report::TemplateHanding> handed;
        for (const bool detailed : {true, false})
            for (const bool foreign : {false, true})
                handed.push_back(report::handingOf(templateFile(detailed, foreign), datasets()));
        return handed;
    }

  private:
    QPushButton* button(const char* name, const char* caption, std::function<void()> run) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        ui::connect(b, &QPushButton::clicked, this, std::move(run));
        return b;
    }

    // Makes a group of radio buttons whose ids are the positions of their texts; list() and
    // templateFile() compare with these ids, so the order of the texts matters. The widget goes to
    // `detailBox_` for the name "Detaylimi" and to `currencyBox_` for any other, so a third group
    // would need a member of its own.
    QButtonGroup* options(const char* name, const QStringList& texts, int chosen) {
        auto* box = new QWidget(this);
        auto* group = new QButtonGroup(box);
        group->setObjectName(QString::fromLatin1(name));
        QList<ui::LayoutItem> items;
        for (int i = 0; i < texts.size(); ++i) {
            auto* option = new QRadioButton(texts.at(i), box);
            option->setObjectName(QString::fromLatin1(name) + QString::number(i));
            option->setChecked(i == chosen);
            group->addButton(option, i);
        }
        auto* layout = new QVBoxLayout(box);
        for (QAbstractButton* option : group->buttons()) layout->addWidget(option);
        (QLatin1String(name) == QLatin1String("Detaylimi") ? detailBox_ : currencyBox_) = box;
        return group;
    }

    QString company() const { return ctx_.sirketBilgileri().SIRKOD; }

    // Empty when the text is not a number. The callers differ in what they make of that: list()
    // and drillDown() tell the user, tabShown() and print() pass over their query, and startSlip()
    // goes on with 0.
    std::optional<double> typedCode() const { return format::parseNumber(code_->text().trimmed()); }

    // The active account of the typed code: its stored code, name, contact and telephone fill the edits; an
    // unknown code changes nothing. False when nothing was found.
    bool lookUpCode() {
        const auto code = typedCode();
        if (!code)
            return false;
        // Only a card with DURUMU 'Aktif' is found here; the card query in list() has no such
        // condition.
        const auto rows =
            db_.rows(s("SELECT FIRKOD, FIRMAADI, YETKILI, TELEFON1, DOVIZCINSI FROM firma WHERE "
                       "SIRKOD = ? AND FIRKOD = ? AND DURUMU = 'Aktif' LIMIT 1"),
                     {company(), *code});
        if (rows.empty())
            return false;
        fillAccount(rows.front());
        return true;
    }

    // Used for a looked-up card and for a row of the pick list, so both must carry the same five
    // fields. A text field missing from the row clears its edit. DOVIZCINSI has no edit and is
    // kept for startSlip().
    void fillAccount(const QVariantMap& account) {
        code_->setText(format::formatGeneral(account.value(s("FIRKOD")).toDouble()));
        name_->setText(account.value(s("FIRMAADI")).toString());
        contact_->setText(account.value(s("YETKILI")).toString());
        phone_->setText(account.value(s("TELEFON1")).toString());
        accountCurrency_ = account.value(s("DOVIZCINSI")).toString();
    }

    void pickAccount() {
        // When nothing is picked the edits keep their contents; the cursor returns to the code
        // either way.
        if (const auto row = ctx_.pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {}))
            fillAccount(*row);
        code_->setFocus();
    }

  protected:
    // The try encloses the whole body because Qt does not support exceptions that leave an event
    // handler. What toldHandlerError() returns then stands as the filter's answer.
    bool eventFilter(QObject* watched, QEvent* event) override try {
        // Returning true ends the event here, so the edit does not handle the key as well.
        if (ui::isOwnKeyRelease(watched, event) && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F11) {
            pickAccount();
            return true;
        }
        // Taken from the edit too, which would otherwise select the word under the pointer.
        if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit*>(watched)) {
            pickAccount();
            return true;
        }
        return browse::KeyedWindow::eventFilter(watched, event);
    } catch (...) {
        return ui::toldHandlerError(true);
    }

  private:
    // Adds the page and the `sideModels_` entry together, which is what keeps tab index and model
    // index one apart. Model and grid are children of the page and go with it.
    void addSideTab(SideTab tab) {
        auto* page = new QWidget(tabs_);
        auto* model = new ListingModel(tab.columns, false, page);
        auto* grid = accounts::makeListingGrid(QString::fromLatin1(tab.name), model, page);
        auto* heading = new QLabel(QString::fromUtf8(tab.heading), page);
        auto* exportButton = new QPushButton(s("Excel Aktar"), page);
        exportButton->setObjectName(QString::fromLatin1(tab.name) + s("Excel"));
        const QString exportName = QString::fromUtf8(tab.exportName);
        // Captures the grid and a copy of the name, not `tab`, which is a parameter of this
        // function and is moved into `sideModels_` at its end.
        ui::connect(exportButton, &QPushButton::clicked, this,
                    [this, grid, exportName] { exporting::exportGridAsked(ctx_, *grid, {exportName}); });
        // Without the test on `data`, the purchase and sales tabs would pass as well, and each
        // would build a totals grid and take over `loadingTotals_`.
        if (tab.list == StatementList::Loadings && tab.data == TabData::List) {
            loadingTotals_ = new ListingModel(
                fieldColumns({"DOVIZTURU", "PALET", "BURUTKG", "KASA", "TOPLAMDARA", "NETKG", "SATISTUTARI"}),
                false, page);
            auto* totals = accounts::makeListingGrid(s("TOPLAM"), loadingTotals_, page);
            totals->setMaximumHeight(100);
            ui::Column{ui::Row{heading, ui::st, exportButton}, grid, ui::Group{"TOPLAMLAR", {totals}}}
                .attachTo(page);
        } else {
            ui::Column{ui::Row{heading, ui::st, exportButton}, grid}.attachTo(page);
        }
        tabs_->addTab(page, QString::fromUtf8(tab.caption));
        sideModels_.push_back({std::move(tab), model});
    }

    // Purchases and sales are taken from `result_`, so accountStatement() must have filled it
    // before. Each other tab runs a query of its own with the dates in the edits.
    void fillSideLists(double account) {
        for (auto& [tab, model] : sideModels_) {
            if (tab.data == TabData::Purchases)
                model->setRows(result_.purchases);
            else if (tab.data == TabData::Sales)
                model->setRows(result_.sales);
            else
                model->setRows(statementList(db_, company(), account, from_->date(), to_->date(), tab.list));
        }
        // This model belongs to the second grid of the loadings tab and has no entry in
        // `sideModels_`, so the loop above does not reach it. It would be null had no loadings tab
        // been built.
        if (loadingTotals_)
            loadingTotals_->setRows(statementList(db_, company(), account, from_->date(), to_->date(),
                                                  StatementList::LoadingTotals));
    }

    // The note and cheque tabs list afresh whenever they are shown.
    void tabShown(int index) {
        // Index 0 is the statement and -1 means no tab. The first test must precede the cast,
        // since -1 as a size_t would be a huge number.
        if (index < 1 || std::size_t(index) > sideModels_.size())
            return;
        auto& [tab, model] = sideModels_[std::size_t(index - 1)];
        // Read from the edit at this moment, as are the dates below, and not remembered from the
        // last list().
        const auto code = typedCode();
        const bool paper = tab.list == StatementList::CustomerNotes ||
                           tab.list == StatementList::CustomerCheques ||
                           tab.list == StatementList::OwnNotes || tab.list == StatementList::OwnCheques;
        // The other tabs keep the rows of the last list(). Without a readable code there is no
        // account to ask for, and the tab stays as it is, with no message.
        if (!paper || tab.data != TabData::List || !code)
            return;
        // The tab keeps what it listed before when the server cannot be read.
        report_form::guardListing(ctx_.prompter(), [&] {
            model->setRows(statementList(db_, company(), *code, from_->date(), to_->date(), tab.list));
        });
    }

    void list() {
        // An empty code and one that is no number get different messages, so the empty case is
        // settled before the text is parsed.
        if (code_->text().trimmed().isEmpty()) {
            ctx_.prompter().information(s("Cari Kodunu Boş Geçemezsiniz!!!"));
            return;
        }
        const auto code = typedCode();
        if (!code) {
            ctx_.prompter().error(report_form::notWholeNumberMessage(code_->text()));
            return;
        }
        const auto detail = detail_->checkedId() == 0 ? accounts::StatementDetail::Detail
                                                      : accounts::StatementDetail::General;
        try {
            grid_->hide();
            gauge_->setValue(0);
            gauge_->show();
            // Runs on every way out of the try block. When a query throws, it runs before the
            // catch block, so the grid is already back when the failure is told.
            const auto shown = qScopeGuard([this] {
                gauge_->hide();
                grid_->show();
            });
            result_ = accounts::accountStatement(db_, company(), *code, from_->date(), to_->date(), detail,
                                                 [this](qsizetype position, qsizetype count) {
                                                     // Multiplied before dividing, as these are whole
                                                     // numbers: 50 of 200 gives 25, while 50 / 200 would
                                                     // already be 0.
                                                     const int percent = int(position * 100 / count);
                                                     // Draws only when the percentage has changed, so a
                                                     // walk over 10,000 rows repaints about a hundred
                                                     // times and not once per row.
                                                     if (percent == gauge_->value())
                                                         return;
                                                     gauge_->setValue(percent);
                                                     // repaint() draws at once. update() would wait for
                                                     // the event loop, which gets no turn while the rows
                                                     // are being walked.
                                                     gauge_->repaint();
                                                 });
            // `result_` is complete at this point, and the statement, the currency totals and the
            // item totals all come from that one result.
            statement_->setRows(result_.rows);
            totals_->setRows(result_.currencies);
            fillSideLists(*code);
            // Kept for the `firmabul` dataset of the templates. It holds one row at most, and none
            // when the company has no such account.
            account_ = db_.rows(s("SELECT * FROM firma WHERE SIRKOD = ? AND FIRKOD = ? LIMIT 1"),
                                {company(), *code});
        } catch (const std::exception& failure) {
            report_form::tellListingFailure(ctx_.prompter(), failure);
        }
    }

    // The template the options choose.
    QString templateFile() const {
        return templateFile(detail_->checkedId() == 0, currency_->checkedId() == 1);
    }

    // Two choices make four names: detailed and foreign gives carihesapekstresidetayd.prt, general
    // and local gives carihesapekstresigenel.prt. It takes the choices as arguments and does not
    // read the buttons, so handedTemplates() can name all four.
    static QString templateFile(bool detailed, bool foreign) {
        return s("WRAPOR\\carihesapekstresi") + (detailed ? s("detay") : s("genel")) +
               (foreign ? s("d") : QString()) + s(".prt");
    }

    // The datasets the templates read, copies of what the window holds now.
    std::vector<std::pair<QString, std::shared_ptr<report_form::RowsDataset>>> offered() const {
        using report_form::RowsDataset;
        // `raporozeti` has one row even before the first print, but print() alone fills `header_`,
        // so until then its fields are without values. The statement rows come from the model, the
        // totals from `result_`.
        return {
            {s("DETAY"), std::make_shared<RowsDataset>(accounts::statementFields(), statement_->rows())},
            {s("dovlist"),
             std::make_shared<RowsDataset>(accounts::currencyTotalFields(), result_.currencies)},
            {s("firmabul"),
             std::make_shared<RowsDataset>(QStringList{"FIRKOD", "FIRMAADI", "DOVIZCINSI"}, account_)},
            {s("raporozeti"), std::make_shared<RowsDataset>(
                                  QStringList{"SIRKET", "BASLANGICTARIHI", "BITISTARIHI", "CARIHESAPADI",
                                              "CARIKODU", "YETKILI", "TELEFONU", "TEKDOVIZ"},
                                  std::vector<QVariantMap>{header_})},
            {s("ALISTOPLAM"), std::make_shared<RowsDataset>(accounts::itemTotalFields(), result_.purchases)},
            {s("SATISTOPLAM"), std::make_shared<RowsDataset>(accounts::itemTotalFields(), result_.sales)},
        };
    }

    // Wraps the same list that print() hands over one by one, so the designer and the printed
    // report know the same dataset names.
    report::DataSources datasets() const {
        report::DataSources data;
        for (const auto& [name, dataset] : offered()) data.add(name, dataset);
        return data;
    }

    void print() {
        if (statement_->rows().empty()) {
            ctx_.prompter().information(s("Ekranda Yazdırılacak Bilgi Yok"));
            return;
        }
        // The item totals come fresh from the database; the statement rows are those last listed.
        if (const auto code = typedCode())
            accounts::addItemTotals(db_, company(), *code, from_->date(), to_->date(), result_);
        // Must be filled before offered() is called below, which copies it into `raporozeti`. Its
        // texts come from the edits as they read now.
        header_ = {{s("SIRKET"), ctx_.sirketBilgileri().CompanyName},
                   {s("BASLANGICTARIHI"), from_->text()},
                   {s("BITISTARIHI"), to_->text()},
                   {s("CARIKODU"), code_->text()},
                   {s("CARIHESAPADI"), name_->text()},
                   {s("YETKILI"), contact_->text()},
                   {s("TELEFONU"), phone_->text()},
                   // The currency statement sums its currency columns only over rows of one currency.
                   {s("TEKDOVIZ"), accounts::singleCurrency(statement_->rows()) ? s("E") : QString()}};
        report::Report report;
        if (const report::Outcome loaded = report.load(templateFile()); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        for (const auto& [name, dataset] : offered()) report.setDataset(name, dataset);
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    }

    void design() {
        // Opens the template that the two options select now, over the data currently held; unlike
        // print(), it does not ask for listed rows.
        report_designer::openReportDesigner(ctx_, templateFile(), datasets(), this,
                                            report_designer::DesignerMode::Modeless);
    }

    void exportStatement() {
        const QString written = exporting::exportGridAsked(
            ctx_, *grid_,
            {s("CARİHESAP EKSTRESİ"), QString::fromUtf8(exporting::kWorkbookFilter),
             exporting::documentOpener(ctx_)});
        // Only a non-empty result is announced; an empty one ends the export without a word.
        if (!written.isEmpty())
            ctx_.prompter().information(s("Excell Formatında Kayıt Tamamlandı"));
    }

    // Reached by double click and from the action "İncele". It ends in one of three ways: the
    // refusal is told, the row's document opens in its editor, or nothing happens.
    void drillDown() {
        const QModelIndex current = grid_->currentIndex();
        // The action can be chosen while no row is current, and then there is no row to look up.
        if (!current.isValid())
            return;
        const auto code = typedCode();
        if (!code) {
            ctx_.prompter().error(report_form::notWholeNumberMessage(code_->text()));
            return;
        }
        // The grid's row number is used directly as an index into the model's rows, so the grid
        // has to show them in the model's own order. A sorting proxy between the two would open
        // the wrong document.
        const auto found = accounts::statementDrillDown(db_, company(), *code,
                                                        statement_->rows().at(std::size_t(current.row())));
        if (!found.refusal.isEmpty()) {
            ctx_.prompter().error(found.refusal);
            return;
        }
        // An editor not built into this program opens nothing, like a row without a document.
        if (!found.target || !ctx_.forms().isRegistered(found.target->editorClass))
            return;
        ctx_.forms().open(found.target->editorClass, found.target->request);
    }

    // A new slip of the button's kind whose first line is the account in the edits.
    void startSlip(const SlipButton& slip) {
        session::PaymentHandOff handed;
        handed.slip.FISTUR = slip.type;
        // A code that cannot be read does not stop the slip: it opens with FIRKOD 0 and whatever
        // name stands in the edit.
        handed.FIRKOD = typedCode().value_or(0);
        handed.FIRADI = name_->text();
        // The currency of the account last looked up or picked, and empty before the first one. It
        // is not read again for the code typed now.
        handed.DOVIZTURU = accountCurrency_;
        // std::any gives its content back only under the exact type stored, so the editors have to
        // ask for PaymentHandOff itself. For the buttons, an editor that is not registered has
        // already been ruled out by disabling them.
        ctx_.forms().open(QString::fromLatin1(slip.editor), std::any(handed));
    }

    session::FormContext& ctx_;
    db::Database& db_;
    QLineEdit* code_;
    QLineEdit* name_;
    QLineEdit* contact_;
    QLineEdit* phone_;
    ui::DateBox* from_;
    ui::DateBox* to_;
    // Null until options() sets it while the constructor runs.
    QWidget* detailBox_ = nullptr;
    QWidget* currencyBox_ = nullptr;
    QButtonGroup* detail_;
    QButtonGroup* currency_;
    ListingModel* statement_;
    ListingModel* totals_;
    ListingModel* loadingTotals_ = nullptr;
    QTableView* grid_;
    QProgressBar* gauge_ = nullptr;
    QTabWidget* tabs_;
    QList<QPushButton*> slipButtons_;
    // Entry i belongs to tab i + 1. Tabs are added only in the constructor, so the pairing holds
    // for the window's life.
    std::vector<std::pair<SideTab, ListingModel*>> sideModels_;
    // Replaced as a whole by list(); print() passes it to addItemTotals() to bring its item totals
    // up to date.
    accounts::AccountStatement result_;
    std::vector<QVariantMap> account_;
    QVariantMap header_;
    // Not shown anywhere in the window; fillAccount() sets it and startSlip() hands it on.
    QString accountCurrency_;
};

}  // namespace

void registerStatementWindow(session::FormRegistry& registry) {
    // Other forms open the window under this class name with a QVariantMap as request. The request
    // arrives as a pointer that may be null, a case takeRequest() handles, so the window can also
    // be opened without an account.
    registry.registerForm<QVariantMap>(
        QString::fromLatin1(accounts::kStatementClass),
        [](session::FormContext& ctx, const QVariantMap* request) -> QWidget* {
            auto* window = new StatementWindow(ctx);
            window->takeRequest(request);
            return window;
        },
        session::Opening::Maximised);
}

}  // namespace zitra::account_reports
