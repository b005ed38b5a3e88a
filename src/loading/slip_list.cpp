#include "loading/slip_list.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "browse/grid_summary.h"
#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "format/masks.h"
#include "loading/list_parts.h"
#include "loading/slip_form.h"
#include "loading/slip_list_store.h"
#include "loading/slip_print.h"
#include "loading/slip_store.h"
#include "report/report.h"
#include "report_designer/report_designer.h"
#include "report_form/grid_layout_store.h"
#include "report_form/rows_dataset.h"
#include "session/open_requests.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/layout_builder.h"

namespace zitra::loading {

namespace {

using text::s;

QList<browse::MemoryColumn> slipColumns() {
    return listColumns({{"FISNO", "İşlem No", true, ""},
                        {"TARIH", "Tarih", false, ""},
                        {"PARTINO", "Parti No", false, ""},
                        {"IRSALIYENO", "İrsaliye No", false, ""},
                        {"FIRKOD", "Alıcı Kodu", true, ""},
                        {"FIRMAADI", "Alıcı Ünvanı", false, ""},
                        {"PALET", "Palet Sayısı", true, ""},
                        {"BURUTKG", "Bürüt KG", true, ""},
                        {"KASA", "Kasa Sayısı", true, ""},
                        {"TOPLAMDARA", "Toplam Dara", true, ""},
                        {"NETKG", "Net KG", true, ""},
                        {"ORTAFIYAT", "Ort.Fiyat", true, "###,##0.##0"},
                        {"SATISTUTARI", "Tutarı", true, "###,##0.##0"},
                        {"DOVIZTURU", "Döviz Türü", false, ""},
                        {"PLAKA", "Plaka", false, ""},
                        {"NAKLIYECI", "Nakliyeci", false, ""},
                        {"SOFOR", "Şoför Adı", false, ""},
                        {"SOFORTELEFON", "Şoför Telefon", false, ""},
                        {"ACIKLAMA", "Açıklama", false, ""},
                        {"AFIRMAADI", "Alt Alıcı Ünvanı", false, ""},
                        {"KKULLANICI", "Kayıt Yapan Kullanıcı", false, ""},
                        {"DKULLANICI", "Değiştiren Kullanıcı", false, ""}});
}

QList<browse::MemoryColumn> totalColumns() {
    return listColumns({{"DOVIZTURU", "Döviz Türü", false, ""},
                        {"PALET", "Palet", true, ""},
                        {"BURUTKG", "Bürüt KG", true, ""},
                        {"KASA", "Kasa", true, ""},
                        {"TOPLAMDARA", "Toplam Dara", true, ""},
                        {"NETKG", "Net KG", true, ""},
                        {"SATISTUTARI", "Satış Bedeli", true, "###,##0.#0"}});
}

QList<browse::MemoryColumn> palletColumns() {
    return listColumns({{"GIRISKODU", "Rizuv Kodu", true, ""},
                        {"KALITE", "Kalite", false, ""},
                        {"YUKLEMETARIHI", "Yükleme Tarihi", false, ""},
                        {"YUKLEMEFISNO", "Yükleme Fiş No", true, ""},
                        {"DEPOADI", "Depo Adı", false, ""},
                        {"DEPOGIRISTARIHI", "Depo Giriş Tarihi", false, ""},
                        {"DEPOGIRISSAATI", "D.G.Saat", false, ""},
                        {"KALANGUN", "Depo Gün", true, ""},
                        {"PALETNO", "Palet No", false, ""},
                        {"PARTNO", "Parti No", false, ""},
                        {"GIRISTARIHI", "Tarih", false, ""},
                        {"GIRISSAATI", "Saat", false, ""},
                        {"BARKODU", "Barkodu", false, ""},
                        {"FIRMAADI", "İhracatçı", false, ""},
                        {"UFIRMAADI", "Üretici / Müstahsil", false, ""},
                        {"SERTIFIKA", "ÇKS Bilgisi", false, ""},
                        {"BELGENO", "ÇKS No", false, ""},
                        {"BOY", "Boy", false, ""},
                        {"MALKODU", "Stok Kodu", false, ""},
                        {"MALADI", "Stok Adi", false, ""},
                        {"CESIT", "Cesit", false, ""},
                        {"ADET", "Kasa Sayisi", true, ""},
                        {"BURUT", "Bürüt KG", true, ""},
                        {"PALETDARA", "Palet Dara", true, ""},
                        {"KASADARA", "Kasa Dara", true, ""},
                        {"DARA", "Dara KG", true, ""},
                        {"NET", "1.TARTIM NET KG", true, ""},
                        {"NET2", "2.TARTIM NET KG", true, ""},
                        {"FARK", "Fire / Fark", true, ""},
                        {"ACIKLAMA", "Aciklama", false, ""}});
}

class SlipList : public browse::KeyedWindow {
  public:
    explicit SlipList(session::FormContext& ctx);
    // The slips again with the dates shown.
    void refresh();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void list();
    void openNew(const char* className);
    void openCurrent();
    // The current slip's dispatch note: its summary rows and, with `withBuyer`, its buyer's card read again
    // (without, the buyer last read stays).
    void printDispatchNote(bool withBuyer);
    void design(const QString& templateFile);
    const SlipRow* current() const;
    QString layoutFile() const { return QStringLiteral("TARACYUKLEME.INI"); }

    session::FormContext& ctx_;
    std::vector<SlipRow> slips_;
    std::vector<SlipRow> totals_;
    std::vector<SlipRow> pallets_;
    browse::MemoryRowsModel* slipModel_ = nullptr;
    browse::MemoryRowsModel* totalModel_ = nullptr;
    browse::MemoryRowsModel* palletModel_ = nullptr;
    QTableView* slipGrid_ = nullptr;
    QTableView* palletGrid_ = nullptr;
    browse::GridSummary* slipFooter_ = nullptr;
    browse::GridSummary* palletFooter_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    std::optional<QVariantMap> buyer_;
};

SlipList::SlipList(session::FormContext& ctx) : ctx_(ctx) {
    setObjectName(s(kSlipListClass));
    setWindowTitle(s("Araç  Yükleme Fişleri"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    from_ = new QDateEdit(this);
    from_->setObjectName(QStringLiteral("DateEdit1"));
    to_ = new QDateEdit(this);
    to_->setObjectName(QStringLiteral("DateEdit2"));
    for (QDateEdit* date : {from_, to_}) date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    const QDate today = ctx_.clock().today();
    from_->setDate(QDate(today.year(), today.month(), 1));
    to_->setDate(today);

    slipModel_ = new browse::MemoryRowsModel(slips_, slipColumns(), this);
    totalModel_ = new browse::MemoryRowsModel(totals_, totalColumns(), this);
    palletModel_ = new browse::MemoryRowsModel(pallets_, palletColumns(), this);
    slipGrid_ = listGrid(this, QStringLiteral("cxGrid1"), slipModel_);
    auto* totalGrid = listGrid(this, QStringLiteral("TOPLAMLAR"), totalModel_);
    palletGrid_ = listGrid(this, QStringLiteral("RAPOR"), palletModel_);
    report_form::restoreGridLayout(*slipGrid_, layoutFile());
    using Cell = browse::SummaryCell;
    slipFooter_ =
        new browse::GridSummary({{"PARTINO", Cell::Kind::Count, {}},
                                 {"PALET", Cell::Kind::Sum, {}},
                                 {"BURUTKG", Cell::Kind::Sum, {}},
                                 {"KASA", Cell::Kind::Sum, {}},
                                 {"TOPLAMDARA", Cell::Kind::Sum, {}},
                                 {"NETKG", Cell::Kind::Sum, {}},
                                 {"SATISTUTARI", Cell::Kind::Sum, format::kAmountMask}},
                                footerColumns(slipColumns()), browse::GridSummary::Grouping::ByColumn, this);
    slipFooter_->setObjectName(QStringLiteral("slipFooter"));
    palletFooter_ =
        new browse::GridSummary({{"PALETNO", Cell::Kind::Count, {}},
                                 {"ADET", Cell::Kind::Sum, {}},
                                 {"BURUT", Cell::Kind::Sum, {}},
                                 {"DARA", Cell::Kind::Sum, {}},
                                 {"NET", Cell::Kind::Sum, {}},
                                 {"PALETDARA", Cell::Kind::Sum, {}},
                                 {"KASADARA", Cell::Kind::Sum, {}},
                                 {"NET2", Cell::Kind::Sum, {}},
                                 {"FARK", Cell::Kind::Sum, {}}},
                                footerColumns(palletColumns()), browse::GridSummary::Grouping::Off, this);
    palletFooter_->setObjectName(QStringLiteral("palletFooter"));

    const auto button = [this](const char* name, const char* caption, std::function<void()> run) {
        auto* b = new QPushButton(s(caption), this);
        b->setObjectName(s(name));
        connect(b, &QPushButton::clicked, this, std::move(run));
        return b;
    };
    auto* listButton = button("Listele", "Listele", [this] { list(); });
    auto* two = button("iki", "2", [this] { openNew(kTwoPalletSlipClass); });
    auto* three = button("uc", "3", [this] { openNew(kThreePalletSlipClass); });
    auto* change = button("Degistir", "Değiştir", [this] { openCurrent(); });
    auto* exit = button("Cikis", "Çıkış  Esc", [this] { close(); });
    const auto action = [this](const char* caption, const char* name, std::function<void()> run) {
        browse::addKeyedAction(this, s(caption), s(name), {}, std::move(run));
    };
    action("Araç Yükleme Fişi 2' li", "Ekle2", [this] { openNew(kTwoPalletSlipClass); });
    action("Araç Yükleme Fişi 3' li", "Ekle3", [this] { openNew(kThreePalletSlipClass); });
    action("Değiştir", "DegistirMenu", [this] { openCurrent(); });
    action("Excel Aktar", "ExcelAktar",
           [this] { code_forms::exportToSpreadsheet(ctx_, *slipGrid_, s("ARAÇ YÜKLEME PLANI")); });
    action("Güncelle", "Guncelle", [this] { refresh(); });
    action("İrsaliye Yazdır", "IrsaliyeYazdir", [this] { printDispatchNote(true); });
    action("Yazdır", "Yazdir", [this] { printDispatchNote(false); });
    action("İrsaliye Dizayn", "IrsaliyeDizayn", [this] { design(s(kDispatchNoteTemplate)); });
    action("Form Dizayn", "FormDizayn", [this] { design(s(kSlipListTemplate)); });
    browse::addKeyedAction(this, s("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });
    connect(slipGrid_, &QAbstractItemView::doubleClicked, this, [this] { openCurrent(); });

    auto* title = new QLabel(s("ARAÇ YÜKLEME FİŞLERİ"), this);
    auto* palletTitle = new QLabel(s("HAZIR PAKETLENMİŞ PALETLER ( MEVCUT STOK)"), this);
    ui::Column{ui::Tabs{ui::Tab{s("ARAÇ YÜKLEME FİŞLERİ"),
                                {title,
                                 ui::Row{ui::Group{s("Tarih Aralığı"), {ui::Row{from_, to_}}}, listButton,
                                         two, three, change, ui::st, exit},
                                 slipGrid_, slipFooter_, ui::Group{s("TOPLAMLAR"), {totalGrid}}}},
                        ui::Tab{s("HAZIR PAKETLENMİŞ PALETLER"), {palletTitle, palletGrid_, palletFooter_}}}
                   .named(QStringLiteral("pages"))}
        .attachTo(this);
    resize(1100, 700);
    list();
    slipGrid_->setFocus();
}

void SlipList::list() {
    const QString company = ctx_.sirketBilgileri().SIRKOD;
    try {
        totals_ = slipTotalsByCurrency(*ctx_.database(), company, from_->date(), to_->date());
        totalModel_->reset();
        refresh();
        pallets_ = packedPalletsInRange(*ctx_.database(), company, from_->date(), to_->date());
        palletModel_->reset();
        palletFooter_->setRows(pallets_);
        if (!pallets_.empty())
            palletGrid_->setCurrentIndex(palletModel_->index(int(pallets_.size()) - 1, 0));
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void SlipList::refresh() {
    slips_ = slipsInRange(*ctx_.database(), ctx_.sirketBilgileri().SIRKOD, from_->date(), to_->date());
    slipModel_->reset();
    slipFooter_->setRows(slips_);
    if (!slips_.empty())
        slipGrid_->setCurrentIndex(slipModel_->index(int(slips_.size()) - 1, 0));
}

const SlipRow* SlipList::current() const {
    const QModelIndex index = slipGrid_->currentIndex();
    if (!index.isValid() || std::size_t(index.row()) >= slips_.size())
        return nullptr;
    return &slips_[std::size_t(index.row())];
}

void SlipList::openNew(const char* className) {
    session::UGFatura_ request;
    request.FISTUR = 400;
    if (const SlipRow* slip = current()) {
        request.FISNO = num(*slip, "FISNO");
        request.FATNO = num(*slip, "FISNO");
    }
    if (QWidget* window = ctx_.forms().open(s(className), request))
        window->show();
}

void SlipList::openCurrent() {
    session::UGFatura_ request;
    request.OpenExisting = true;
    request.FISTUR = 400;
    const SlipRow* slip = current();
    if (slip) {
        request.FISNO = num(*slip, "FISNO");
        request.FISTAR = slip->value("TARIH").toDate();
    }
    const bool three = slip && num(*slip, "GUMRUKFIRKOD") == 3;
    if (QWidget* window = ctx_.forms().open(s(three ? kThreePalletSlipClass : kTwoPalletSlipClass), request))
        window->show();
}

void SlipList::printDispatchNote(bool withBuyer) {
    const SlipRow* slip = current();
    const double number = slip ? num(*slip, "FISNO") : 0;
    try {
        db::Database& db = *ctx_.database();
        const QString company = ctx_.sirketBilgileri().SIRKOD;
        if (withBuyer)
            buyer_ = accountCard(db, company, slip ? num(*slip, "FIRKOD") : 0);
        report::Report report;
        if (const report::Outcome loaded = report.load(s(kDispatchNoteTemplate)); !loaded) {
            ctx_.prompter().error(loaded.message);
            return;
        }
        const std::optional<StoredSlip> stored = loadSlip(db, company, number, 2);
        addDispatchNoteDatasets(db, report, stored ? stored->summary : std::vector<SlipRow>{}, buyer_);
        report.prepare();
        report.showPreview(ctx_, this, report::Report::PreviewMode::Modeless);
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
}

void SlipList::design(const QString& templateFile) {
    report::DataSources data;
    auto slips = std::make_shared<report_form::RowsDataset>(
        slips_.empty() ? QStringList{} : QStringList(slips_.front().keys()), slips_);
    data.add(QStringLiteral("stkfist"), slips);
    report_designer::openReportDesigner(ctx_, templateFile, data, this,
                                        report_designer::DesignerMode::Modeless);
}

void SlipList::closeEvent(QCloseEvent* event) {
    report_form::saveGridLayout(*slipGrid_, layoutFile());
    QWidget::closeEvent(event);  // the window only hides: the slip windows refresh it meanwhile
}

}  // namespace

void registerSlipList(session::FormRegistry& registry) {
    registry.registerForm(s(kSlipListClass),
                          [](session::FormContext& ctx, const std::any&) { return new SlipList(ctx); });
}

void refreshSlipList(session::FormContext& ctx) {
    if (auto* list = dynamic_cast<SlipList*>(ctx.forms().latest(s(kSlipListClass))))
        list->refresh();
}

}  // namespace zitra::loading
