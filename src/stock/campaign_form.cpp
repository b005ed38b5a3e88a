#include "stock/campaign_form.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "browse/browse_declaration.h"
#include "browse/rows_model.h"
#include "card_form/card_editor_form.h"
#include "card_form/number_keys.h"
#include "session/form_context.h"
#include "shell/pick_list_classes.h"
#include "stock/campaigns.h"
#include "stock/stock_pick_list.h"
#include "ui/date_box.h"
#include "ui/field_keys.h"
#include "ui/grid_setup.h"
#include "ui/guarded.h"
#include "ui/layout_builder.h"

namespace zitra::stock {

namespace {

using card_form::FieldKind;

browse::BrowseDeclaration listColumns() {
    const QString price = QStringLiteral("###,##0.#0");
    browse::BrowseDeclaration list;
    list.columns = {{"TARIH", QStringLiteral("Tarih"), {}},
                    {"MALKODU", QStringLiteral("Stok Kodu"), {}},
                    {"BARKODU", QStringLiteral("Barkodu"), {}},
                    {"MALADI", QStringLiteral("Stok Adı"), {}},
                    {"FIYATI", QStringLiteral("Fiyatı"), price},
                    {"ISK", QStringLiteral("İnd.% Oranı"), {}},
                    {"BASLANGICTARIHI", QStringLiteral("Başlangıç Tarihi"), {}},
                    {"BITISTARIHI", QStringLiteral("Bitiş Tarihi"), {}},
                    {"BSAAT", QStringLiteral("Başlangıç Saati"), {}},
                    {"SSAAT", QStringLiteral("Bitiş  Saati"), {}},
                    {"FIRKOD", QStringLiteral("Cari Kodu"), {}},
                    {"FIRMAADI", QStringLiteral("Cari Ünvanı"), {}}};
    return list;
}

// "KAMPANYA TANITIM KARTI": one campaign in the entry area, the company's campaigns listed below it. The
// campaign number is the store's, so the code field only shows it.
class CampaignForm : public card_form::CardEditorForm {
  public:
    explicit CampaignForm(session::FormContext& ctx);
    ~CampaignForm() override { delete grid_; }

  protected:
    QString proposedCode() override { return {}; }
    void loadCode(const QString&) override {}
    void saveCard() override;
    void deleteCard() override;
    void startEmpty() override;

  private:
    db::Database& db() const { return *ctx().database(); }
    QString company() const { return ctx().sirketBilgileri().SIRKOD; }
    QLineEdit* makeField(const QString& column, FieldKind kind);
    QLineEdit* field(const char* column) const {
        return static_cast<QLineEdit*>(fieldOf(QString::fromLatin1(column)));
    }
    void chainEnter();
    void takeItem(const std::optional<QVariantMap>& item);
    void pickItem();
    void pickAccount();
    void takeListedRow();
    void readList();

    browse::BrowseDeclaration columns_ = listColumns();
    browse::RowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
};

QLineEdit* CampaignForm::makeField(const QString& column, FieldKind kind) {
    if (kind == FieldKind::Date)
        return dateField(column);
    auto* edit = new QLineEdit(this);
    bind(column, edit, kind);
    return edit;
}

CampaignForm::CampaignForm(session::FormContext& ctx)
    : CardEditorForm(ctx, QStringLiteral("KAMPANYA TANITIM KARTI")) {
    setObjectName(QString::fromLatin1(kCampaignCardClass));
    setRecordTable(QStringLiteral("kampanya"));
    codeField()->setReadOnly(true);
    codeField()->setFocusPolicy(Qt::NoFocus);
    proposalLabel()->hide();

    QLineEdit* date = makeField(QStringLiteral("TARIH"), FieldKind::Date);
    QLineEdit* code = makeField(QStringLiteral("MALKODU"), FieldKind::Text);
    QLineEdit* barcode = makeField(QStringLiteral("BARKODU"), FieldKind::Number);
    card_form::installNumberKeys(barcode, ctx.prompter());
    QLineEdit* name = makeField(QStringLiteral("MALADI"), FieldKind::Text);
    name->setReadOnly(true);
    QLineEdit* price = makeField(QStringLiteral("FIYATI"), FieldKind::Number);
    card_form::installNumberKeys(price, ctx.prompter());
    setDisplayMask(QStringLiteral("FIYATI"), QStringLiteral("###,##0.#0"));
    QLineEdit* discount = makeField(QStringLiteral("ISK"), FieldKind::Number);
    discount->setValidator(new QIntValidator(0, 999, discount));
    QLineEdit* from = makeField(QStringLiteral("BASLANGICTARIHI"), FieldKind::Date);
    QLineEdit* to = makeField(QStringLiteral("BITISTARIHI"), FieldKind::Date);
    QLineEdit* fromTime = makeField(QStringLiteral("BSAAT"), FieldKind::Text);
    QLineEdit* toTime = makeField(QStringLiteral("SSAAT"), FieldKind::Text);
    for (QLineEdit* time : {fromTime, toTime}) {
        time->setInputMask(QStringLiteral("90:00:00;_"));
        time->setFocusPolicy(Qt::StrongFocus);
    }
    QLineEdit* account = makeField(QStringLiteral("FIRKOD"), FieldKind::Number);
    card_form::installNumberKeys(account, ctx.prompter());
    QLineEdit* accountName = makeField(QStringLiteral("FIRMAADI"), FieldKind::Text);
    accountName->setReadOnly(true);

    for (QLineEdit* item : {code, barcode, name}) ui::onKey(item, Qt::Key_F11, [this] { pickItem(); });
    ui::onKey(account, Qt::Key_F11, [this] { pickAccount(); });
    ui::onLeave(code, [this, code] {
        takeItem(campaignItem(db(), company(), QStringLiteral("KODU"), code->text()));
    });
    ui::onLeave(barcode, [this] {
        takeItem(campaignItem(db(), company(), QStringLiteral("BARKODU"), value(QStringLiteral("BARKODU"))));
    });
    ui::onLeave(account, [this] {
        if (const auto found = campaignAccount(db(), company(), value(QStringLiteral("FIRKOD")).toDouble()))
            for (auto it = found->cbegin(); it != found->cend(); ++it) setValue(it.key(), it.value());
    });
    chainEnter();

    model_ = new browse::RowsModel(columns_, this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(model_);
    ui::makeReadOnlyRowGrid(grid_);
    ui::onEnter(grid_, [this] { takeListedRow(); });
    ui::connect(grid_, &QTableView::doubleClicked, this, [this] { takeListedRow(); });

    addCommand(
        QStringLiteral("Kaydet"), QStringLiteral("Kaydet"), {}, [this] { save(); }, true);
    addCommand(
        QStringLiteral("Sil"), QStringLiteral("Sil"), {}, [this] { remove(); }, true);
    addCommand(
        QStringLiteral("Çıkış"), QStringLiteral("Cikis"), Qt::Key_Escape, [this] { close(); }, true);

    ui::Form entry{QStringLiteral("Tarih"),
                   date,
                   QStringLiteral("Kampanya No"),
                   codeField(),
                   ui::br,
                   QStringLiteral("Stok Kodu"),
                   code,
                   QStringLiteral("Barkodu"),
                   barcode,
                   ui::br,
                   QStringLiteral("Stok Adı"),
                   name,
                   ui::br,
                   QStringLiteral("Fiyatı"),
                   price,
                   QStringLiteral("İnd. %"),
                   discount,
                   ui::br,
                   QStringLiteral("Başlangıç"),
                   from,
                   QStringLiteral("Bitiş"),
                   to,
                   ui::br,
                   QStringLiteral("Başlangıç Saati"),
                   fromTime,
                   QStringLiteral("Bitiş  Saati"),
                   toTime,
                   ui::br,
                   QStringLiteral("Cari Kodu"),
                   account,
                   QStringLiteral("Cari Adı"),
                   accountName};
    const QList<QPushButton*> commands = buttons();
    ui::Column{entry, ui::Row{commands.at(0), commands.at(1), ui::st, commands.at(2)}, grid_}.attachTo(this);
    readList();
    startEmpty();
}

// Enter walks the entry area; the item fields and the price hold the focus until they are filled, and the
// times are left to the mouse and Tab.
void CampaignForm::chainEnter() {
    const auto step = [this](const char* from, const char* to, bool onlyFilled) {
        QLineEdit* source = field(from);
        QLineEdit* target = field(to);
        ui::onEnter(source, [source, target, onlyFilled] {
            if (!onlyFilled || !source->text().trimmed().isEmpty())
                target->setFocus();
        });
    };
    step("TARIH", "MALKODU", true);
    step("MALKODU", "BARKODU", true);
    step("BARKODU", "MALADI", true);
    step("MALADI", "FIYATI", true);
    step("FIYATI", "ISK", true);
    step("ISK", "BASLANGICTARIHI", false);
    step("BSAAT", "BASLANGICTARIHI", false);
    step("SSAAT", "BASLANGICTARIHI", false);
    step("BASLANGICTARIHI", "BITISTARIHI", false);
    step("BITISTARIHI", "FIRKOD", false);
    step("FIRKOD", "FIRMAADI", false);
    step("FIRMAADI", "TARIH", false);
}

void CampaignForm::takeItem(const std::optional<QVariantMap>& item) {
    if (!item)
        return;
    for (auto it = item->cbegin(); it != item->cend(); ++it) setValue(it.key(), it.value());
}

void CampaignForm::pickItem() {
    if (const auto card = ctx().pickers().pick(QString::fromLatin1(kStockPickListClass), {}))
        takeItem(campaignItemOf(*card));
}

void CampaignForm::pickAccount() {
    if (const auto row = ctx().pickers().pick(QString::fromLatin1(shell::kAccountPickListClass), {})) {
        setValue(QStringLiteral("FIRKOD"), row->value(QStringLiteral("FIRKOD")));
        setValue(QStringLiteral("FIRMAADI"), row->value(QStringLiteral("FIRMAADI")));
    }
}

void CampaignForm::takeListedRow() {
    const int row = grid_->currentIndex().row();
    if (row < 0 || row >= static_cast<int>(model_->rows().size()))
        return;
    const QVariantMap listed = model_->rows().at(static_cast<std::size_t>(row));
    showRecord(listed);
    codeField()->setText(listed.value(QStringLiteral("KODU")).toString());
}

void CampaignForm::readList() {
    model_->setRows(companyCampaigns(db(), company()));
}

void CampaignForm::startEmpty() {
    const QDate today = ctx().clock().today();
    showRecord({{QStringLiteral("TARIH"), today},
                {QStringLiteral("BASLANGICTARIHI"), today},
                {QStringLiteral("BITISTARIHI"), today},
                {QStringLiteral("BSAAT"), QStringLiteral("00:01:00")},
                {QStringLiteral("SSAAT"), QStringLiteral("23:59:59")}});
    codeField()->clear();
    focusColumn(QStringLiteral("TARIH"));
}

void CampaignForm::saveCard() {
    QVariantMap campaign = record();
    const std::optional<double> code = typedCode();
    if (!code)
        return;
    campaign.insert(QStringLiteral("KODU"), *code);
    if (const auto refusal = campaignRefusal(campaign)) {
        ctx().prompter().error(refusal->message);
        focusColumn(refusal->column);
        return;
    }
    saveCampaign(db(), company(), campaign);
    readList();
    startEmpty();
}

void CampaignForm::deleteCard() {
    if (!ctx().prompter().confirm(QStringLiteral("Satırı Silmek İstiyormusunuz ?"), QStringLiteral("Dikkat")))
        return;
    const std::optional<double> code = typedCode();
    if (!code)
        return;
    deleteCampaign(db(), company(), *code, loadedChangeCounter());
    startEmpty();
    readList();
}

}  // namespace

void registerCampaignForm(session::FormRegistry& registry) {
    registry.registerForm(
        QString::fromLatin1(kCampaignCardClass),
        [](session::FormContext& ctx) { return new CampaignForm(ctx); }, session::Opening::Maximised);
}

}  // namespace zitra::stock
