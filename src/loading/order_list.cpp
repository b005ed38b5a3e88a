#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "browse/memory_rows_model.h"
#include "code_forms/code_form_parts.h"
#include "db/db_error.h"
#include "loading/list_parts.h"
#include "loading/order_form.h"
#include "loading/slip_rows.h"
#include "session/prompter.h"
#include "text/source_text.h"
#include "ui/layout_builder.h"

namespace zitra::loading {

namespace {

using text::s;

QList<browse::MemoryColumn> orderColumns() {
    return listColumns({{"IDNO", "Sıra", true, ""},
                        {"FISNO", "İşlem No", true, ""},
                        {"FATNO", "Belge No", true, ""},
                        {"TARIH", "Tarih", false, ""},
                        {"PARTINO", "Parti No", false, ""},
                        {"FIRKOD", "Alıcı Kodu", false, ""},
                        {"FIRMAADI", "Alıcı Ünvanı", false, ""},
                        {"ADRESI", "Alıcı Adresi", false, ""},
                        {"SEHIR", "Şehir", false, ""},
                        {"ULKE", "Ülke", false, ""},
                        {"SATISSEKLI", "Şatış Şekli", false, ""},
                        {"NAKLIYECI", "Nakliyeci", false, ""},
                        {"DOVIZTURU", "Döv.Türü", false, ""},
                        {"ARACPLAKA", "Araç Plaka", false, ""},
                        {"SOFORADI", "Şoförün Adı", false, ""},
                        {"SOFORTELEFON", "Şoför Telefon", false, ""},
                        {"BASLAMATARIHI", "Başlama Tarihi", false, ""},
                        {"BITISTARIHI", "Bitiş Tarihi", false, ""},
                        {"ACIKLAMA", "Açıklama", false, ""}});
}

// "Araç Yükleme Emri": every loading order of the company; the way into the order window.
class OrderList : public browse::KeyedWindow {
  public:
    explicit OrderList(session::FormContext& ctx);
    void refresh();

  private:
    void openEditor(bool existing);

    session::FormContext& ctx_;
    std::vector<SlipRow> orders_;
    browse::MemoryRowsModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
};

OrderList::OrderList(session::FormContext& ctx) : ctx_(ctx) {
    setObjectName(s(kOrderListClass));
    setWindowTitle(s("Araç Yükleme Emri"));
    setContextMenuPolicy(Qt::ActionsContextMenu);
    model_ = new browse::MemoryRowsModel(orders_, orderColumns(), this);
    grid_ = listGrid(this, QStringLiteral("cxGrid1"), model_);
    browse::addKeyedAction(this, s("Ekle"), QStringLiteral("Ekle"), Qt::Key_Insert,
                           [this] { openEditor(false); });
    browse::addKeyedAction(this, s("Değiştir"), QStringLiteral("Degistir"), {}, [this] { openEditor(true); });
    browse::addKeyedAction(this, s("Güncelle"), QStringLiteral("Guncelle"), {}, [this] { refresh(); });
    browse::addKeyedAction(this, s("Excele Aktar"), QStringLiteral("ExceleAktar"), {}, [this] {
        code_forms::exportToSpreadsheet(ctx_, *grid_, s("YÜKLEME EMİRLERİ LİSTESİ"));
    });
    browse::addKeyedAction(this, s("Çıkış"), QStringLiteral("CikisMenu"), Qt::Key_Escape,
                           [this] { close(); });
    auto* exit = new QPushButton(s("Çıkış  Esc"), this);
    exit->setObjectName(QStringLiteral("Cikis"));
    connect(exit, &QPushButton::clicked, this, [this] { close(); });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { openEditor(true); });
    ui::Column{grid_, ui::Row{ui::st, exit}}.attachTo(this);
    resize(1000, 600);
    refresh();
    grid_->setFocus();
}

void OrderList::refresh() {
    try {
        orders_ =
            ctx_.database()->rows(QStringLiteral("SELECT * FROM n_umemrifis WHERE SIRKOD = ? ORDER BY IDNO"),
                                  {ctx_.sirketBilgileri().SIRKOD});
    } catch (const db::DbError& error) {
        ctx_.prompter().error(error.message());
    }
    model_->reset();
    if (!orders_.empty())
        grid_->setCurrentIndex(model_->index(int(orders_.size()) - 1, 0));
}

void OrderList::openEditor(bool existing) {
    session::UGFatura_ request;
    request.FISTUR = 150;
    const QModelIndex index = grid_->currentIndex();
    if (index.isValid() && std::size_t(index.row()) < orders_.size()) {
        const SlipRow& order = orders_[std::size_t(index.row())];
        request.FISNO = num(order, "FISNO");
        if (existing) {
            request.FATNO = num(order, "FATNO");
            request.FISTAR = order.value("TARIH").toDate();
        }
    }
    request.OpenExisting = existing;
    if (QWidget* window = ctx_.forms().open(s(kOrderEditorClass), request))
        window->show();
}

}  // namespace

void registerLoadingOrders(session::FormRegistry& registry) {
    registry.registerForm(s(kOrderListClass),
                          [](session::FormContext& ctx, const std::any&) { return new OrderList(ctx); });
    registry.registerForm(s(kOrderEditorClass), [](session::FormContext& ctx, const std::any& request) {
        session::UGFatura_ asked;
        if (const auto* given = std::any_cast<session::UGFatura_>(&request))
            asked = *given;
        return openOrderEditor(ctx, asked);
    });
}

void refreshOrderList(session::FormContext& ctx) {
    if (auto* list = dynamic_cast<OrderList*>(ctx.forms().latest(s(kOrderListClass))))
        list->refresh();
}

}  // namespace zitra::loading
