#include "weighing/slip_lists.h"

#include <QApplication>
#include <QProgressBar>

#include "db/db_error.h"
#include "format/masks.h"
#include "text/source_text.h"
#include "weighing/bulk_pricing.h"
#include "weighing/crate_slip_window.h"
#include "weighing/fruit_report_forms.h"
#include "weighing/slip_list_classes.h"
#include "weighing/slip_list_form.h"
#include "weighing/slip_tables.h"
#include "weighing/slip_ticket_form.h"

namespace zitra::weighing {

namespace {

using browse::BrowseColumn;
using browse::SummaryCell;
using text::s;

BrowseColumn col(const char* field, const char* caption, const QString& mask = {}) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), mask};
}

SummaryCell sum(const char* field, const QString& mask) {
    return {QString::fromLatin1(field), SummaryCell::Kind::Sum, mask};
}

QList<BrowseColumn> approvalColumns() {
    return {col("GIRISKODU", "Giris Kodu"),
            col("GIRISTARIHI", "Giris Tarihi"),
            col("GIRISSAATI", "Giris Saati"),
            col("CIKISTARIHI", "Çıkış Tarihi"),
            col("CIKISSAATI", "Çıkış Saati"),
            col("PLAKA", "Plaka"),
            col("FIRKOD", "Cari Kodu"),
            col("FIRMAADI", "Cari Adı"),
            col("MALKODU", "Mal.Kodu"),
            col("MALADI", "MalAdı"),
            col("ADET", "Palet Adet", kSlipWeightMask),
            col("KASAMIKTARI", "Kasa Miktarı", kSlipWeightMask),
            col("BURUT", "Bürüt", kSlipWeightMask),
            col("DARA", "Dara", kSlipWeightMask),
            col("KASADARA", "Diğer Dara", kSlipWeightMask),
            col("NET", "Net", kSlipWeightMask),
            col("FIREORANI", "Fire Oranı"),
            col("FIREKG", "Fire KG", kSlipWeightMask),
            col("FIRESIZ", "Firesiz", kSlipWeightMask),
            col("FIYAT", "Fiyat", kSlipFigureMask),
            col("TUTAR", "Tutar", kSlipFigureMask),
            col("CAVUSADI", "Kesim Çavuşu"),
            col("BOLGEADI", "Bölge Adı"),
            col("ACIKLAMA", "Açıklama"),
            col("ADISOYADI", "Şoför Adı Soyadı"),
            col("TELEFON", "Şoför Telefonu"),
            col("KKULLANICI", "Kayıt Yapan Kullanıcı"),
            col("DKULLANICI", "Değiştiren Kullanıcı")};
}

QList<BrowseColumn> pricingColumns() {
    return {col("GIRISKODU", "Giris Kodu"),
            col("GIRISTARIHI", "Giris Tarihi"),
            col("PLAKA", "Plaka"),
            col("FIRKOD", "Cari Kodu"),
            col("FIRMAADI", "Cari Adı"),
            col("BOLGEADI", "Bölge Adı"),
            col("MALKODU", "Mal.Kodu"),
            col("MALADI", "MalAdı"),
            col("FIREORANI", "Fire Oranı"),
            col("ADET", "Palet Adet", kSlipWeightMask),
            col("KASAMIKTARI", "Kasa Miktarı", kSlipWeightMask),
            col("BURUT", "Bürüt", kSlipWeightMask),
            col("DARA", "Dara", kSlipWeightMask),
            col("KASADARA", "Diğer Dara", kSlipWeightMask),
            col("NET", "Net", kSlipWeightMask),
            col("FIREKG", "Fire KG", kSlipWeightMask),
            col("FIRESIZ", "Firesiz", kSlipWeightMask),
            col("FIYAT", "Fiyat", kSlipFigureMask),
            col("TUTAR", "Tutar", kSlipFigureMask),
            col("GIRISSAATI", "Giris Saati"),
            col("CIKISTARIHI", "Çıkış Tarihi"),
            col("CIKISSAATI", "Çıkış Saati"),
            col("IRSALIYETARIHI", "İrsaliye Tarihi"),
            col("IRSALIYENO", "İrs. No"),
            col("KASAADI", "Kasa Adı"),
            col("CAVUSADI", "Kesim Çavuşu"),
            col("ACIKLAMA", "Açıklama"),
            col("ADISOYADI", "Şoför Adı Soyadı"),
            col("TELEFON", "Şoför Telefonu"),
            col("KKULLANICI", "Kayıt Yapan  Kullanıcı"),
            col("DKULLANICI", "Değiştiren Kullanıcı")};
}

QList<BrowseColumn> intakeTableColumns() {
    return {col("GIRISKODU", "Giris Kodu"),
            col("GIRISTARIHI", "Giris Tarihi"),
            col("GIRISSAATI", "Giris Saati"),
            col("CIKISTARIHI", "Çıkış Tarihi"),
            col("CIKISSAATI", "Çıkış Saati"),
            col("PLAKA", "Plaka"),
            col("FIRKOD", "Cari Kodu"),
            col("FIRMAADI", "Cari Adı"),
            col("IRSALIYETARIHI", "İrsaliye Tarihi"),
            col("IRSALIYENO", "İrs. No"),
            col("MALKODU", "Mal.Kodu"),
            col("MALADI", "MalAdı"),
            col("ADET", "Palet Adet", kSlipWeightMask),
            col("KASAMIKTARI", "Kasa Miktarı", kSlipWeightMask),
            col("BURUT", "Bürüt", kSlipWeightMask),
            col("DARA", "Dara", kSlipWeightMask),
            col("KASADARA", "Diğer Dara", kSlipWeightMask),
            col("NET", "Net", kSlipWeightMask),
            col("FIREORANI", "Fire Oranı"),
            col("FIREKG", "Fire KG", kSlipWeightMask),
            col("FIRESIZ", "Firesiz", kSlipWeightMask),
            col("FIYAT", "Fiyat", kSlipFigureMask),
            col("TUTAR", "Malzeme Bedeli", kSlipFigureMask),
            col("KASAADI", "Kasa Adı"),
            col("KASAMIKTARI", "Giren Kasa", kSlipWeightMask),
            col("CIKANKASA", "Çıkan Kasa", kSlipWeightMask),
            col("CAVUSADI", "Kesim Çavuşu"),
            col("BOLGEADI", "Bölge Adı"),
            col("ACIKLAMA", "Açıklama"),
            col("ADISOYADI", "Şoför Adı Soyadı"),
            col("TELEFON", "Soför Telefon"),
            col("SOZLESMENO", "Sözleşme No"),
            col("SOZLESMEADI", "Sözleşme Adı"),
            col("KKULLANICI", "Kayıt Yapan Kullanıcı"),
            col("DKULLANICI", "Değiştiren Kullanıcı")};
}

SlipListDeclaration approvalList() {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kApprovalListClass);
    list.caption = s("Onay Bekleyen Kantar  Fişler");
    list.rows = slipsAwaitingApproval;
    list.columns = approvalColumns();
    list.sums = {sum("BURUT", kSlipWeightMask), sum("NET", kSlipWeightMask), sum("FIREKG", kSlipWeightMask),
                 sum("ADET", kSlipWeightMask)};
    list.layoutFile = s("kantaronay.INI");
    list.openCaption = s("Onay");
    list.openMenuCaption = s("Onay");
    list.flag = &session::TSirketBilgileri::WeighbridgeApprovalRefresh;
    list.rereadAfterOpenMenu = true;
    return list;
}

SlipListDeclaration pricingList() {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kPricingListClass);
    list.caption = s("Genel Meyve Giriş  Fiyatlandırma");
    list.rows = approvedSlipsWithoutPrice;
    list.columns = pricingColumns();
    const QString& total = format::kAmountMask;
    list.sums = {sum("NET", total), sum("FIRESIZ", total), sum("TUTAR", total), sum("FIREKG", total)};
    list.layoutFile = s("fiyatonay.INI");
    list.openCaption = s("Değiştir Fiyat Girişi");
    list.openMenuCaption = s("Değiştir Fiyat Giriş");
    list.flag = &session::TSirketBilgileri::PriceApprovalRefresh;
    list.rereadAfterOpenButton = true;
    list.recalc = ListRecalc::MarkChanged;
    return list;
}

// Runs a bulk pricing with the header's progress bar shown, one transaction; an error leaves every slip as
// it was and is shown.
bool runPricing(SlipListForm& list, int (*apply)(db::Database&, const QString&, const PricingProgress&)) {
    session::FormContext& ctx = list.context();
    QProgressBar* bar = list.progressBar();
    bar->setValue(0);
    bar->show();
    bool done = true;
    try {
        apply(*ctx.database(), ctx.sirketBilgileri().SIRKOD, [bar](int percent) {
            bar->setValue(percent);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const db::DbError& error) {
        ctx.prompter().error(error.message());
        done = false;
    }
    bar->hide();
    return done;
}

SlipListDeclaration intakeTable() {
    SlipListDeclaration list;
    list.className = QString::fromLatin1(kIntakeTableClass);
    list.caption = s("Genel Meyve Giriş Tablosu");
    list.rows = approvedFruitSlips;
    list.columns = intakeTableColumns();
    list.sums = {{s("GIRISKODU"), SummaryCell::Kind::Count, {}},
                 sum("BURUT", kSlipWeightMask),
                 sum("FIREKG", kSlipWeightMask),
                 sum("ADET", kSlipWeightMask),
                 sum("NET", kSlipWeightMask),
                 sum("KASAMIKTARI", kSlipWeightMask)};
    list.layoutFile = s("genelmeyve.INI");
    list.openCaption = s("Kayıt İncele");
    list.openMenuCaption = s("Kayıt incele");
    list.flag = &session::TSirketBilgileri::IntakeTableRefresh;
    list.rereadAfterOpenButton = true;
    list.rereadAfterOpenMenu = true;
    list.recalc = ListRecalc::MarkAndTakeStock;
    list.commands = {
        {s("Bölge Nakliye Fiyatlarını Yansıt"), s("BolgeNakliye"),
         [](SlipListForm& form) {
             if (runPricing(form, applyRegionTransportPrices))
                 form.context().prompter().information(
                     s("Bölge Nakliye Fiyatları Kantar Fişlerine Yansıtıldı"));
         }},
        {s("Sözleşme Fiyatlarını Fişlere Yansıt"), s("SozlesmeFiyat"),
         [](SlipListForm& form) {
             const bool done = runPricing(form, applyContractPrices);
             form.reloadToLastRow();
             if (done)
                 form.context().prompter().information(s("Sözleşme Fiyatları Kantar Fişlerine Yansıtıldı"));
         }},
    };
    list.progress = true;
    return list;
}

void registerList(session::FormRegistry& registry, SlipListDeclaration (*declare)()) {
    const SlipListDeclaration declared = declare();
    registry.registerForm(declared.className,
                          [declare](session::FormContext& ctx, const std::any&) -> QWidget* {
                              auto* form = new SlipListForm(ctx, declare());
                              form->setAttribute(Qt::WA_DeleteOnClose);
                              form->setWindowState(Qt::WindowMaximized);
                              return form;
                          });
}

}  // namespace

void registerWeighbridgeSlipForms(session::FormRegistry& registry) {
    registerSlipTicketForm(registry);
    registerList(registry, approvalList);
    registerList(registry, pricingList);
    registerList(registry, intakeTable);
    registerSlipTables(registry);
    registerCrateSlipWindow(registry);
    registerFruitReportForms(registry);
}

}  // namespace zitra::weighing
