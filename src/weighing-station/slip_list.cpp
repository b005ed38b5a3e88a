/*
 * Lists the company's weighbridge slips and hands a chosen one to the raw pallet window for
 * barcode labels. The declaration supplies columns, footer and query to the general report form,
 * and the form class adds the hand-off. Control passes through a flag in the login record:
 * `handOver` raises it, the pallet window lowers it after a save, delete or close, and then calls
 * `refreshSlips` here.
 */
#include "weighing-station/slip_list.h"

#include <QLayout>
#include <QPushButton>
#include <QTableView>

#include "browse/keyed_actions.h"
#include "report_form/report_form.h"
#include "ui/guarded.h"
#include "weighing-station/raw_pallet_form.h"
#include "weighing-station/station_forms.h"

namespace zitra::station {

namespace {

using namespace report_form;

// Used for codes and counts as well as weights, so a change here shows in all of those columns.
const QString kWholeWeightMask = QStringLiteral("###,##0");
const QString kPrice = QStringLiteral("###,##0.###0");

// `SlipListRefresh` is the side the pallet window sees; it finds the open list by form name and
// casts to this interface.
class Tfiyatonay : public ReportForm, public SlipListRefresh {
  public:
    Tfiyatonay(session::FormContext& context)
        : ReportForm(context, slipListDeclaration()), context_(context) {
        auto* handOff = new QPushButton(QStringLiteral("Barkod Etiket Yazdır"), this);
        handOff->setObjectName(QStringLiteral("handOffButton"));
        ui::connect(handOff, &QPushButton::clicked, this, [this] { handOver(); });
        browse::addKeyedAction(this, QStringLiteral("Barkod Etiket Yazdır"), QStringLiteral("handOffAction"),
                               {}, [this] { handOver(); });
        // Has to follow `addKeyedAction`, since the grid receives the actions the form holds at
        // this moment.
        grid()->addActions(actions());
        if (auto* column = layout())
            column->addWidget(handOff);
    }

    void refreshSlips() override { list(); }

  protected:
    // The list is queried again when the program shows the form, but not when the window system
    // merely restores it.
    void showEvent(QShowEvent* event) override try {
        ReportForm::showEvent(event);
        if (!event->spontaneous())
            list();
    } catch (...) {
        ui::tellCurrentException();
    }

  private:
    void handOver() {
        if (rows().empty())
            return;
        const QModelIndex index = grid()->currentIndex();
        // Without a current row the first slip is taken; the empty list has already been ruled
        // out. The slip is copied, so a refresh of the list cannot change it during the hand-off.
        const QVariantMap slip = rows()[index.isValid() ? index.row() : 0];
        // Must be raised before the window opens: its `showEvent` checks the flag and would
        // otherwise begin an empty entry and use up the first show.
        context_.sirketBilgileri().WeighbridgeSlipListRefresh = 1;
        QWidget* window = openStationForm(context_, QString::fromLatin1(forms::kRawPallets));
        // The cast gives null when no pallet window came back, and the slip is then not passed on.
        if (auto* raw = dynamic_cast<RawPalletWindow*>(window))
            raw->prepareFromSlip(slip);
    }

    session::FormContext& context_;
};

}  // namespace

// `handOver` passes on a row of this list as it is, and `prepareFromSlip` reads it by column name,
// so the query must keep delivering names such as CIKISTARIHI, FIRESIZ and CAVUSADI.
ReportDeclaration slipListDeclaration() {
    ReportDeclaration declaration;
    declaration.className = QString::fromLatin1(forms::kSlipList);
    declaration.caption = QStringLiteral("KANTAR GİRİŞ FİŞLERİ");
    declaration.columns = {{"MUHURNO", "Barkod Durumu"},
                           {"GIRISKODU", "Giris Kodu", kWholeWeightMask},
                           {"GIRISTARIHI", "Giris Tarihi"},
                           {"GIRISSAATI", "Giris Saati"},
                           {"CIKISTARIHI", "Çıkış Tarihi"},
                           {"CIKISSAATI", "Çıkış Saati"},
                           {"PLAKA", "Plaka"},
                           {"FIRKOD", "Cari Kodu", kWholeWeightMask},
                           {"FIRMAADI", "Cari Adı"},
                           {"IRSALIYETARIHI", "İrsaliye Tarihi"},
                           {"IRSALIYENO", "İrs. No"},
                           {"MALKODU", "Mal.Kodu"},
                           {"MALADI", "MalAdı"},
                           {"ADET", "Palet Adet", kWholeWeightMask},
                           {"KASAMIKTARI", "Kasa Miktarı", kWholeWeightMask},
                           {"BURUT", "Bürüt", kWholeWeightMask},
                           {"DARA", "Dara", kWholeWeightMask},
                           {"KASADARA", "Diğer Dara", kWholeWeightMask},
                           {"NET", "Net", kWholeWeightMask},
                           {"FIREORANI", "Fire Oranı", kWholeWeightMask},
                           {"FIREKG", "Fire KG", kWholeWeightMask},
                           {"FIRESIZ", "Firesiz", kWholeWeightMask},
                           {"FIYAT", "Fiyat", kPrice},
                           {"TUTAR", "Malzeme Bedeli", kPrice},
                           {"KASAADI", "Kasa Adı"},
                           {"KASAMIKTARI", "Giren Kasa", kWholeWeightMask},
                           {"CIKANKASA", "Çıkan Kasa", kWholeWeightMask},
                           {"CAVUSADI", "Kesim Çavuşu"},
                           {"BOLGEADI", "Bölge Adı"},
                           {"ACIKLAMA", "Açıklama"},
                           {"ADISOYADI", "Şoför Adı Soyadı"},
                           {"TELEFON", "Soför Telefon"},
                           {"SOZLESMENO", "Sözleşme No", kWholeWeightMask},
                           {"SOZLESMEADI", "Sözleşme Adı"},
                           {"KKULLANICI", "Kayıt Yapan Kullanıcı"},
                           {"DKULLANICI", "Değiştiren Kullanıcı"}};
    // Collects each field name once, in column order. KASAMIKTARI stands under two captions, "Kasa
    // Miktarı" and "Giren Kasa", but enters `fields` only at its first column.
    for (const auto& column : declaration.columns)
        if (!declaration.fields.contains(column.field))
            declaration.fields << column.field;
    // The first cell counts slips; the others add up their column.
    declaration.footer = {{"GIRISKODU", FooterCell::Kind::Count},
                          {"BURUT", FooterCell::Kind::Sum, kWholeWeightMask},
                          {"FIREKG", FooterCell::Kind::Sum, kWholeWeightMask},
                          {"ADET", FooterCell::Kind::Sum, kWholeWeightMask},
                          {"NET", FooterCell::Kind::Sum, kWholeWeightMask},
                          {"KASAMIKTARI", FooterCell::Kind::Sum, kWholeWeightMask}};
    declaration.iniName = QStringLiteral("Tfiyatonay_1.INI");
    // The company code is read from the request at each run and bound as a parameter, so the list
    // follows the login in that context. Slips without a positive number are left out.
    declaration.list = [](const ListRequest& request) {
        return ListResult{
            request.db.rows(QStringLiteral("SELECT * FROM kantargiris WHERE SIRKOD = ? AND FISTUR = 10 "
                                           "AND GIRISKODU > 0 ORDER BY GIRISKODU"),
                            {request.ctx.sirketBilgileri().SIRKOD}),
            {}};
    };
    return declaration;
}

void registerSlipList(session::FormContext& context) {
    context.forms().registerForm(QString::fromLatin1(forms::kSlipList), [](session::FormContext& ctx) {
        // The cast gives the factory a plain QWidget pointer as its result; the object stays a
        // `Tfiyatonay`, so the later dynamic_cast to `SlipListRefresh` still works.
        return static_cast<QWidget*>(new Tfiyatonay(ctx));
    });
}

}  // namespace zitra::station
